// SPDX-License-Identifier: Zlib
// Runs the built zelvik-headless as a separate program with shell-quoted arguments and collects
// its exit status, standard output, standard error and the key=value lines of its report.
#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace zelvik::test {

struct HeadlessResult {
    int status = -1;
    std::string out;
    std::string err;
    std::map<std::string, std::string> values;  // key=value lines of the report
};

#ifdef _WIN32
// cmd.exe quoting: the paths of the tests hold no double quote.
inline std::string shell_quote(const std::string& s) {
    return "\"" + s + "\"";
}

// `args` are already quoted; standard error goes through `err_path`.
inline HeadlessResult run_headless_program(const std::string& args,
                                           const std::filesystem::path& err_path) {
    HeadlessResult r;
    const std::filesystem::path program =
        std::filesystem::path(ZELVIK_BUILD_DIR "/zelvik-headless.exe").make_preferred();
    // cmd.exe /c keeps the line as it is when the whole of it is quoted once more.
    std::string command = "\"";
    command += shell_quote(program.string());
    command += ' ';
    command += args;
    command += " 2>";
    command += shell_quote(err_path.string());
    command += '"';
    FILE* pipe = _popen(command.c_str(), "rb");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    r.status = _pclose(pipe);
#else
inline std::string shell_quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `args` are already quoted; standard error goes through `err_path`.
inline HeadlessResult run_headless_program(const std::string& args,
                                           const std::filesystem::path& err_path) {
    HeadlessResult r;
    const std::string command = std::string("timeout 60 ") + ZELVIK_BUILD_DIR +
                                "/zelvik-headless " + args + " 2>" + shell_quote(err_path.string());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    r.err = read_file(err_path);
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && line.find(' ') == std::string::npos) {
            r.values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return r;
}

}  // namespace zelvik::test
