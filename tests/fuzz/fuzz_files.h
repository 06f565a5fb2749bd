// SPDX-License-Identifier: Zlib
// Files for the harnesses: one scratch folder per process (in memory-backed /dev/shm when the
// system has it, so each case costs no disk writes), removed when the process ends, and
// whole-file writes into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelvik::fuzz {

// The process's scratch folder; made on first use.
const std::filesystem::path& scratch_folder();

// Writes the bytes as the whole file, creating its folder; aborts the run when it cannot, since
// a harness that cannot write its input tests nothing.
void write_bytes(const std::filesystem::path& path, const void* data, size_t size);
void write_bytes(const std::filesystem::path& path, const std::string& bytes);
void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Stops the run with a message naming the broken expectation, so that the fuzzer records the
// input as a finding.
[[noreturn]] void fail(const char* what);
#define ZELVIK_FUZZ_EXPECT(condition)                       \
    do {                                                    \
        if (!(condition)) ::zelvik::fuzz::fail(#condition); \
    } while (0)

}  // namespace zelvik::fuzz
