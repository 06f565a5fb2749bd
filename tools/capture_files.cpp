// SPDX-License-Identifier: Zlib
// PPM and WAVE writers.
#include "tools/capture_files.h"

#include <cstdio>
#include <memory>

#include "core/machine.h"
#include "core/utf8_file.h"
#include "core/vdc.h"

namespace zelvik {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put_tag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Writes the whole buffer and closes the file; false on any failure.
bool write_all(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* raw = open_utf8_file(path.c_str(), "wb");
    if (!raw) return false;
    std::unique_ptr<std::FILE, FileCloser> f(raw);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        return false;
    }
    return std::fclose(f.release()) == 0;
}

}  // namespace

bool write_frame_ppm(const std::string& path, const uint8_t* frame_buffer) {
    char header[32];
    const int n =
        std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", kFrameWidth, kFrameHeight);
    std::vector<uint8_t> bytes(header, header + n);
    bytes.reserve(bytes.size() + kFrameBytes * 3);
    for (int i = 0; i < kFrameBytes; ++i) {
        const uint32_t rgb = palette[frame_buffer[i] & 0x0F];
        bytes.push_back(static_cast<uint8_t>(rgb >> 16));
        bytes.push_back(static_cast<uint8_t>(rgb >> 8));
        bytes.push_back(static_cast<uint8_t>(rgb));
    }
    return write_all(path, bytes);
}

bool write_wav(const std::string& path, const std::vector<uint8_t>& samples) {
    constexpr uint32_t kRate = 44100;
    const uint32_t data_size = static_cast<uint32_t>(samples.size());
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + samples.size() + 1);
    put_tag(bytes, "RIFF");
    put_u32(bytes, 36 + data_size + (data_size & 1));
    put_tag(bytes, "WAVE");
    put_tag(bytes, "fmt ");
    put_u32(bytes, 16);
    put_u16(bytes, 1);      // PCM
    put_u16(bytes, 1);      // mono
    put_u32(bytes, kRate);  // samples per second
    put_u32(bytes, kRate);  // bytes per second
    put_u16(bytes, 1);      // block align
    put_u16(bytes, 8);      // bits per sample
    put_tag(bytes, "data");
    put_u32(bytes, data_size);
    bytes.insert(bytes.end(), samples.begin(), samples.end());
    if (data_size & 1) bytes.push_back(0);  // chunks are padded to an even length
    return write_all(path, bytes);
}

}  // namespace zelvik
