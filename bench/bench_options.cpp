// SPDX-License-Identifier: Zlib
// Argument parsing of zelvik-bench.
#include "bench/bench_options.h"

#include <cstdlib>

namespace zelvik::bench {

bool parse_bench_options(int argc, char** argv, BenchOptions& options, std::string& error) {
    options = BenchOptions{};
    if (argc < 2) {
        error = "missing figure: emulation, snapshot, present, render, startup, game or fixture";
        return false;
    }
    options.figure = argv[1];
    if (options.figure != "emulation" && options.figure != "snapshot" &&
        options.figure != "present" && options.figure != "render" && options.figure != "startup" &&
        options.figure != "game" && options.figure != "fixture") {
        error = "unknown figure '" + options.figure + "'";
        return false;
    }
    int first_option = 2;
    if (options.figure == "fixture") {
        if (argc < 3) {
            error = "fixture needs a folder";
            return false;
        }
        options.folder = argv[2];
        first_option = 3;
    }
    for (int i = first_option; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            error = "missing value after " + arg;
            return false;
        }
        const std::string value = argv[++i];
        auto number = [&](int& out) {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || n < 1 || n > 100000) {
                error = arg + " needs a whole number from 1, not '" + value + "'";
                return false;
            }
            out = static_cast<int>(n);
            return true;
        };
        if (arg == "--runs") {
            if (!number(options.runs)) return false;
        } else if (arg == "--seconds") {
            if (!number(options.seconds)) return false;
        } else if (arg == "--program") {
            options.program = value;
        } else if (arg == "--probe") {
            options.probe = value;
        } else if (arg == "--bios") {
            options.bios = value;
        } else if (arg == "--rom") {
            options.rom = value;
        } else if (arg == "--probe-log") {
            options.probe_log = value;
        } else if (arg == "--region") {
            if (value != "ntsc" && value != "pal") {
                error = "--region needs ntsc or pal, not '" + value + "'";
                return false;
            }
            options.region = value;
        } else if (arg == "--run-ahead") {
            if (value != "0" && value != "1" && value != "2") {
                error = "--run-ahead needs 0, 1 or 2, not '" + value + "'";
                return false;
            }
            options.run_ahead = value[0] - '0';
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    const bool spawns = options.figure == "startup" || options.figure == "game";
    if (spawns && (options.program.empty() || options.probe.empty())) {
        error = options.figure + " needs --program and --probe";
        return false;
    }
    if ((options.figure == "game" || options.figure == "emulation" ||
         options.figure == "snapshot") &&
        (options.bios.empty() || options.rom.empty())) {
        error = options.figure + " needs --bios and --rom";
        return false;
    }
    return true;
}

std::string command_line(int argc, char** argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace zelvik::bench
