// SPDX-License-Identifier: Zlib
// Saved states: the machine's whole running state as bytes, and back. A state is a versioned
// binary record. Its header names the format, the BIOS and the cartridge it was made with
// (their CRC-32s) and the region setting; its payload is the machine's snapshot
// (core/snapshot.h), which holds everything that decides what the machine does next; a CRC-32
// closes it. Reading and writing files is the caller's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zelvik {

// Format of the states this program writes. It also reads version 1; a state of any other
// version is refused.
inline constexpr uint32_t kSaveStateVersion = 2;

// A state is a few kilobytes (one of format version 1 about 210 KB); a file is read no further
// than this, so that anything far larger (or without end) is refused instead of filling the
// memory.
inline constexpr std::size_t kMaxStateFileBytes = std::size_t{16} << 20;

// The machine as a state record, made with the BIOS and cartridge now in the program banks.
std::vector<uint8_t> save_state();

enum class LoadStateResult {
    kLoaded,
    kEmpty,           // no bytes at all
    kNotAState,       // does not begin as a state does
    kCutShort,        // ends before the record does
    kOtherVersion,    // a format this program does not read
    kDamaged,         // checksum wrong, or a value no machine can hold
    kOtherBios,       // made with another BIOS
    kOtherCartridge,  // made with another cartridge
};

// Restores the machine from `bytes`. Anything but kLoaded leaves the machine exactly as it
// was. The state must have been made with the BIOS and cartridge loaded now. Settings of the
// run (the region setting, sound, pacing, scan lines, the joysticks) are not part of a state.
LoadStateResult load_state(std::span<const uint8_t> bytes);

// Why a state was refused, to follow "the state " or a slot name: "is damaged", ...
const char* load_state_refusal(LoadStateResult result);

// CRC-32 of the BIOS in the program banks, as a state's header records it.
uint32_t loaded_bios_crc();

}  // namespace zelvik
