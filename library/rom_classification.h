// SPDX-License-Identifier: Zlib
// The family of a ROM file name. The name alone tells an official Videopac cartridge
// (vp_01 to vp_60, optionally _12 or _16) from BIOS images, homebrew, prototypes and the
// other families; the Videopac number is read from "vp_" names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelvik {

enum RomKind : std::int32_t {
    ROM_KIND_OFFICIAL = 0,
    ROM_KIND_BRAZILIAN = 1,
    ROM_KIND_IMAGIC = 2,
    ROM_KIND_JOPAC = 3,
    ROM_KIND_MODIFIED = 4,
    ROM_KIND_HOMEBREW = 5,
    ROM_KIND_NTSC = 6,
    ROM_KIND_ODYSSEY2 = 7,
    ROM_KIND_PAL = 8,
    ROM_KIND_PARKER_BROTHERS = 9,
    ROM_KIND_PROTOTYPE = 10,
    ROM_KIND_BIOS = 11,
    ROM_KIND_OTHER = 12,
};

struct RomClassification {
    std::int32_t kind = ROM_KIND_OTHER;
    std::string key;             // the stem, ASCII letters lower-cased
    std::string category;        // the kind's name, "Official Videopac" .. "Other"
    bool official = false;       // kind is 0
    bool videopac_plus = false;  // key contains "pl"
};

// The category name of a kind ("Other" for anything outside 0..12).
const char* rom_kind_category(std::int32_t kind);

// Classifies a path or a bare file name; only its stem counts.
RomClassification classify_rom_name(const std::filesystem::path& path);

// The Videopac number 1..99 of a name that starts with "vp_" and two digits (any letter
// case, anything may follow), else 0.
std::int32_t videopac_id_from_name(std::string_view name);

}  // namespace zelvik
