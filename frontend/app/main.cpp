// SPDX-License-Identifier: Zlib
// Zelvik: plays and keeps the cartridge games of the Videopac G7000 / Odyssey2.
#include <string>
#include <vector>

#include "frontend/app/command_line.h"
#include "platform/base/program_io.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = zelvik::utf8_arguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    return zelvik::run_from_command_line(static_cast<int>(pointers.size()), pointers.data());
}
