// SPDX-License-Identifier: Zlib
// Console key presses of the on-screen keyboard and the mapped gamepad buttons.
#include "core/console_key_presses.h"

namespace zelvik {
namespace {

bool valid(int code, int source) {
    return code >= 1 && code <= kConsoleKeyCount && source >= 0 && source < kPressSourceCount;
}

}  // namespace

void ConsoleKeyPresses::press(int code, int source) {
    if (!valid(code, source)) return;
    Press& p = presses[code];
    if (p.sources == 0 && p.frames_left == 0) p.frames_left = kMinimumPressFrames;
    p.sources = static_cast<uint16_t>(p.sources | (1u << source));
}

void ConsoleKeyPresses::release(int code, int source) {
    if (!valid(code, source)) return;
    Press& p = presses[code];
    p.sources = static_cast<uint16_t>(p.sources & ~(1u << source));
}

void ConsoleKeyPresses::release_source(int source) {
    if (source < 0 || source >= kPressSourceCount) return;
    for (int code = 1; code <= kConsoleKeyCount; ++code) release(code, source);
}

void ConsoleKeyPresses::end_frame() {
    for (Press& p : presses) {
        if (p.frames_left > 0) --p.frames_left;
    }
}

bool ConsoleKeyPresses::held(int code) const {
    if (code < 1 || code > kConsoleKeyCount) return false;
    const Press& p = presses[code];
    return p.sources != 0 || p.frames_left > 0;
}

void ConsoleKeyPresses::clear() {
    presses = {};
}

ConsoleKeyPresses& console_key_presses() {
    static ConsoleKeyPresses presses;
    return presses;
}

}  // namespace zelvik
