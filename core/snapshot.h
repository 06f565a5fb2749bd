// SPDX-License-Identifier: Zlib
// The machine's running state in a few kilobytes, quick enough to take every frame (rewind,
// run-ahead, the libretro core's serialization) and the payload of the saved-state files.
// It holds what decides what the machine does next: the CPU, internal and external RAM, the
// VDC registers and per-line tables, the snap table's entries, the collision latches and
// whatever of the collision buffer is set, the clocks, the banks and the noise generator. It
// leaves out the frame buffer, which the next frame paints again, and everything the game
// run sets up itself (program banks, cartridge layout, per-game rules, region, settings,
// joysticks). A snapshot is only meaningful on a machine with the same BIOS and cartridge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/machine.h"

namespace zelvik {

// Bytes a snapshot can take at most (about 126 KiB): every snap-table entry set and every
// collision byte different from its neighbours. Real programs need a few kilobytes
// (snapshot_size).
size_t snapshot_max_size();

// Bytes the snapshot of `m` takes now.
size_t snapshot_size(const Machine& m);

// Writes the snapshot of `m` to the start of `out` and returns its length, or 0 (writing
// nothing) when `out` is shorter than snapshot_size(m).
size_t save_snapshot(const Machine& m, std::span<uint8_t> out);

enum class SnapshotLoad {
    kLoaded,
    kNotASnapshot,  // does not begin as a snapshot of this program's format does
    kCutShort,      // ends before the snapshot does
    kDamaged,       // inconsistent, or a value no machine can hold
};

// Restores `m` from a snapshot at the start of `in` (bytes after its end are ignored). A
// snapshot whose timing or bank does not fit the cartridge `m` runs is damaged. Anything but
// kLoaded leaves `m` exactly as it was.
SnapshotLoad load_snapshot(Machine& m, std::span<const uint8_t> in);

// Whether a machine could have been in this state: every flag, index and clock in its range.
// A loaded state must pass it, since the core indexes its tables with these values.
bool machine_state_possible(const Machine& m);

// Whether a machine running the cartridge of `running` can be in the timing and bank of
// `state`: the NTSC or the PAL frame, or the frame the per-game table gives this cartridge
// (kPalCycles at the PAL rate, kCyclesOnly at either), and a bank its layout selects.
bool state_fits_cartridge(const Machine& state, const Machine& running);

}  // namespace zelvik
