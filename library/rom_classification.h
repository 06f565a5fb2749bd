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
    kRomKindOfficial = 0,
    kRomKindBrazilian = 1,
    kRomKindImagic = 2,
    kRomKindJopac = 3,
    kRomKindModified = 4,
    kRomKindHomebrew = 5,
    kRomKindNtsc = 6,
    kRomKindOdyssey2 = 7,
    kRomKindPal = 8,
    kRomKindParkerBrothers = 9,
    kRomKindPrototype = 10,
    kRomKindBios = 11,
    kRomKindOther = 12,
};

struct RomClassification {
    std::int32_t kind = kRomKindOther;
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
