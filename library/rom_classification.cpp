// SPDX-License-Identifier: Zlib
// File-name classification of ROM images and the Videopac number of "vp_" names.
#include "library/rom_classification.h"

#include <regex>

#include "library/ascii_text.h"

namespace zelvik {
namespace {

// The official cartridge names: vp_01 .. vp_60, optionally followed by _12 or _16.
const std::regex& official_pattern() {
    static const std::regex pattern("^vp_(0[1-9]|[1-5][0-9]|60)(?:_12|_16)?$",
                                    std::regex::ECMAScript);
    return pattern;
}

struct PrefixRule {
    const char* prefix;
    std::int32_t kind;
};

// Tried in this order after the official pattern; the first match wins.
constexpr PrefixRule kPrefixRules[] = {
    {"bios_", kRomKindBios},         {"br_", kRomKindBrazilian}, {"im_", kRomKindImagic},
    {"jo_", kRomKindJopac},          {"mod_", kRomKindModified}, {"new_", kRomKindHomebrew},
    {"ntsc_", kRomKindNtsc},         {"o2_", kRomKindOdyssey2},  {"pal_", kRomKindPal},
    {"pb_", kRomKindParkerBrothers}, {"pr_", kRomKindPrototype},
};

}  // namespace

const char* rom_kind_category(std::int32_t kind) {
    switch (kind) {
        case kRomKindOfficial:
            return "Official Videopac";
        case kRomKindBrazilian:
            return "Brazilian";
        case kRomKindImagic:
            return "Imagic";
        case kRomKindJopac:
            return "Jopac";
        case kRomKindModified:
            return "Modified";
        case kRomKindHomebrew:
            return "Homebrew";
        case kRomKindNtsc:
            return "NTSC";
        case kRomKindOdyssey2:
            return "Odyssey2";
        case kRomKindPal:
            return "PAL";
        case kRomKindParkerBrothers:
            return "Parker Brothers";
        case kRomKindPrototype:
            return "Prototype";
        case kRomKindBios:
            return "BIOS";
        default:
            return "Other";
    }
}

RomClassification classify_rom_name(const std::filesystem::path& path) {
    RomClassification result;
    result.key = ascii_lower(path.stem().string());
    result.kind = kRomKindOther;
    if (std::regex_match(result.key, official_pattern())) {
        result.kind = kRomKindOfficial;
    } else {
        for (const PrefixRule& rule : kPrefixRules) {
            if (result.key.starts_with(rule.prefix)) {
                result.kind = rule.kind;
                break;
            }
        }
    }
    result.category = rom_kind_category(result.kind);
    result.official = result.kind == kRomKindOfficial;
    result.videopac_plus = result.key.find("pl") != std::string::npos;
    return result;
}

std::int32_t videopac_id_from_name(std::string_view name) {
    if (name.size() < 5) return 0;
    const std::string lower = ascii_lower(name);
    if (!lower.starts_with("vp_")) return 0;
    const char tens = lower[3];
    const char ones = lower[4];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    const std::int32_t number = (tens - '0') * 10 + (ones - '0');
    return number >= 1 && number <= 99 ? number : 0;
}

}  // namespace zelvik
