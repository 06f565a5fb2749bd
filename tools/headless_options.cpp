// SPDX-License-Identifier: Zlib
// Argument parsing of zelvik-headless.
#include "tools/headless_options.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/controls.h"

namespace zelvik {

bool parse_held_input(const std::string& name, HeldInput& input) {
    input = HeldInput{};
    input.key_code = console_key_code(name);
    if (input.key_code != 0) return true;
    if (name.size() > 5 && name.compare(0, 3, "joy") == 0 && (name[3] == '0' || name[3] == '1') &&
        name[4] == '.') {
        static const char* const controls[] = {"up", "down", "left", "right", "fire"};
        const std::string control = name.substr(5);
        for (int i = 0; i < 5; ++i) {
            if (control == controls[i]) {
                input.joystick = name[3] - '0';
                input.control = i;
                return true;
            }
        }
    }
    return false;
}

bool parse_headless_options(int argc, char** argv, HeadlessOptions& options, std::string& error) {
    options = HeadlessOptions{};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "missing value after " + arg;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--bios") {
            if (!value(options.bios_path)) return false;
        } else if (arg == "--rom") {
            if (!value(options.rom_path)) return false;
        } else if (arg == "--region") {
            if (!value(text)) return false;
            if (text == "auto") {
                options.region = Region::kAuto;
            } else if (text == "pal") {
                options.region = Region::kPal;
            } else if (text == "ntsc") {
                options.region = Region::kNtsc;
            } else {
                error = "--region must be auto, pal or ntsc, not '" + text + "'";
                return false;
            }
        } else if (arg == "--frames" || arg == "--change-inputs") {
            if (!value(text)) return false;
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || errno != 0 || n < 0 || text[0] == '-' ||
                text[0] == '+' || text[0] == ' ') {
                error = arg + " needs a whole number of 0 or more, not '" + text + "'";
                return false;
            }
            (arg == "--frames" ? options.frames : options.change_inputs) = n;
        } else if (arg == "--hold") {
            if (!value(text)) return false;
            std::istringstream list(text);
            std::string name;
            while (std::getline(list, name, ',')) {
                HeldInput input;
                if (!parse_held_input(name, input)) {
                    error = "--hold: unknown input '" + name + "'";
                    return false;
                }
                options.held.push_back(input);
            }
        } else if (arg == "--state") {
            options.state = true;
        } else if (arg == "--frame-out") {
            if (!value(options.frame_out)) return false;
        } else if (arg == "--audio-out") {
            if (!value(options.audio_out)) return false;
        } else if (arg == "--load-state") {
            if (!value(options.load_state)) return false;
        } else if (arg == "--save-state") {
            if (!value(options.save_state)) return false;
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    if (options.bios_path.empty()) {
        error = "--bios PATH is required";
        return false;
    }
    if (options.rom_path.empty()) {
        error = "--rom PATH is required";
        return false;
    }
    if (!options.audio_out.empty() && options.frames > kMaxAudioOutFrames) {
        error = "--audio-out keeps the sound of at most " + std::to_string(kMaxAudioOutFrames) +
                " frames, not " + std::to_string(options.frames);
        return false;
    }
    return true;
}

}  // namespace zelvik
