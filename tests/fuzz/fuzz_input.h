// SPDX-License-Identifier: Zlib
// Reading a fuzzer's input as the pieces a harness needs: single bytes, fixed-size blocks and
// text fields. Reading past the end gives zeros and empty texts, so every input, however short,
// makes a complete case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelvik::fuzz {

class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool empty() const { return pos >= size; }

    uint8_t byte() { return pos < size ? data[pos++] : 0; }

    // Exactly `count` bytes; the part past the end of the input is zero.
    std::vector<uint8_t> block(size_t count) {
        std::vector<uint8_t> out(count, 0);
        const size_t n = std::min(count, size - pos);
        std::copy(data + pos, data + pos + n, out.begin());
        pos += n;
        return out;
    }

    // The bytes up to the next field separator (0x1E) or the end; the separator is consumed.
    std::string field() {
        std::string out;
        while (pos < size && data[pos] != kSeparator) out.push_back(static_cast<char>(data[pos++]));
        if (pos < size) ++pos;
        return out;
    }

    // Everything not read yet.
    std::vector<uint8_t> rest() {
        std::vector<uint8_t> out(data + pos, data + size);
        pos = size;
        return out;
    }

    static constexpr uint8_t kSeparator = 0x1E;

  private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

}  // namespace zelvik::fuzz
