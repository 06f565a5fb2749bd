// SPDX-License-Identifier: Zlib
// Option definitions and their values.
#include "libretro/core_options.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/controls.h"

namespace zelvik::libretro {
namespace {

constexpr const char* kRegionOption = "zelvik_region";
constexpr const char* kBiosOption = "zelvik_bios";
constexpr const char* kScanlinesOption = "zelvik_scanlines";
constexpr const char* kSwapPortsOption = "zelvik_swap_ports";

// The console keys a button may press, with their menu labels ("none" first).
struct KeyChoices {
    std::vector<std::string> values;
    std::vector<std::string> labels;
};

const KeyChoices& key_choices() {
    static const KeyChoices choices = [] {
        KeyChoices c;
        c.values.push_back("none");
        c.labels.push_back("None");
        for (int code = 1; code <= kConsoleKeyCount; ++code) {
            const std::string_view name = console_key_name(code);
            if (name.empty()) continue;
            std::string label(name);
            label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
            c.values.emplace_back(name);
            c.labels.push_back(label.size() == 1 ? "Key " + label : label);
        }
        return c;
    }();
    return choices;
}

// Every definition, made once: the button options list the key names of the core's table.
struct Definitions {
    std::vector<retro_core_option_v2_definition> v2;
    std::vector<std::string> variable_texts;  // "Description; value1|value2" of each option
    std::vector<retro_variable> variables;
};

void add(Definitions& d, const char* key, const char* desc, const char* desc_categorized,
         const char* info, const char* category,
         const std::vector<std::pair<const char*, const char*>>& values,
         const char* default_value) {
    retro_core_option_v2_definition def{};
    def.key = key;
    def.desc = desc;
    def.desc_categorized = desc_categorized;
    def.info = info;
    def.category_key = category;
    for (std::size_t i = 0; i < values.size() && i + 1 < RETRO_NUM_CORE_OPTION_VALUES_MAX; ++i) {
        def.values[i] = {values[i].first, values[i].second};
    }
    def.default_value = default_value;
    d.v2.push_back(def);
    // The plain form lists the default first.
    std::string text = std::string(desc) + "; " + default_value;
    for (const auto& value : values) {
        if (std::strcmp(value.first, default_value) != 0) text += std::string("|") + value.first;
    }
    d.variable_texts.push_back(text);
}

const Definitions& definitions() {
    static const Definitions defs = [] {
        Definitions d;
        add(d, kRegionOption, "Region", nullptr,
            "The television standard: Auto takes PAL for the games known to need it, NTSC "
            "otherwise.",
            "system", {{"auto", "Auto"}, {"pal", "PAL (50 Hz)"}, {"ntsc", "NTSC (60 Hz)"}}, "auto");
        std::vector<std::pair<const char*, const char*>> bios;
        for (const char* file : kBiosFiles) bios.emplace_back(file, nullptr);
        add(d, kBiosOption, "BIOS file", nullptr,
            "The BIOS image in the front-end's system folder. Takes effect when a game starts.",
            "system", bios, kBiosFiles[0]);
        add(d, kScanlinesOption, "Scanlines", nullptr,
            "Every console line drawn twice, the second darkened (340 x 500 picture).", "video",
            {{"disabled", "Off"}, {"enabled", "On"}}, "disabled");
        add(d, kSwapPortsOption, "Swap joysticks", nullptr,
            "Gamepad 1 plays the console's second joystick and gamepad 2 the first.", "input",
            {{"disabled", "Off"}, {"enabled", "On"}}, "disabled");
        const KeyChoices& keys = key_choices();
        std::vector<std::pair<const char*, const char*>> key_values;
        for (std::size_t i = 0; i < keys.values.size(); ++i) {
            key_values.emplace_back(keys.values[i].c_str(), keys.labels[i].c_str());
        }
        static std::array<std::string, kMappedButtons.size()> descs;
        static std::array<std::string, kMappedButtons.size()> short_descs;
        for (std::size_t i = 0; i < kMappedButtons.size(); ++i) {
            const MappedButton& b = kMappedButtons[i];
            descs[i] = std::string("Gamepad ") + b.name + " presses";
            short_descs[i] = std::string("Button ") + b.name;
            add(d, b.option, descs[i].c_str(), short_descs[i].c_str(),
                "The console key this button of either gamepad holds down.", "input", key_values,
                b.default_key);
        }
        d.v2.push_back(retro_core_option_v2_definition{});
        for (std::size_t i = 0; i + 1 < d.v2.size(); ++i) {
            d.variables.push_back({d.v2[i].key, d.variable_texts[i].c_str()});
        }
        d.variables.push_back({nullptr, nullptr});
        return d;
    }();
    return defs;
}

retro_core_option_v2_category kCategories[] = {
    {"system", "System", "Region and BIOS."},
    {"video", "Video", "The picture."},
    {"input", "Controls", "Joysticks and the gamepad buttons that press console keys."},
    {nullptr, nullptr, nullptr},
};

const char* option_value(retro_environment_t environment, const char* key) {
    retro_variable var{key, nullptr};
    if (!environment(RETRO_ENVIRONMENT_GET_VARIABLE, &var)) return nullptr;
    return var.value;
}

}  // namespace

void declare_core_options(retro_environment_t environment) {
    const Definitions& d = definitions();
    unsigned version = 0;
    if (!environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version)) version = 0;
    if (version >= 2) {
        static retro_core_options_v2 options{};
        options.categories = kCategories;
        options.definitions = const_cast<retro_core_option_v2_definition*>(d.v2.data());
        if (environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2, &options)) return;
    }
    environment(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(d.variables.data()));
}

CoreSettings read_core_settings(retro_environment_t environment) {
    CoreSettings s;
    if (const char* v = option_value(environment, kRegionOption)) {
        const std::string_view value(v);
        s.region = value == "pal" ? Region::kPal : value == "ntsc" ? Region::kNtsc : Region::kAuto;
    }
    if (const char* v = option_value(environment, kBiosOption)) {
        for (const char* file : kBiosFiles) {
            if (std::strcmp(v, file) == 0) s.bios_file = file;
        }
    }
    if (const char* v = option_value(environment, kScanlinesOption)) {
        s.scanlines = std::strcmp(v, "enabled") == 0;
    }
    if (const char* v = option_value(environment, kSwapPortsOption)) {
        s.swap_ports = std::strcmp(v, "enabled") == 0;
    }
    for (std::size_t i = 0; i < kMappedButtons.size(); ++i) {
        const char* v = option_value(environment, kMappedButtons[i].option);
        s.button_keys[i] = console_key_code(v ? v : kMappedButtons[i].default_key);
    }
    return s;
}

}  // namespace zelvik::libretro
