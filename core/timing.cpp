// SPDX-License-Identifier: Zlib
// Vertical-blank start, frame end and pacing.
#include "core/timing.h"

#include <algorithm>
#include <cstring>

#include "core/cpu.h"
#include "core/host.h"
#include "core/machine.h"
#include "core/sound.h"
#include "core/vdc.h"

namespace zelvik {

Pacing frame_pacing;
Pacing late_frame_pacing;

namespace {

uint8_t sound_frame[kSamplesPerFrame];
bool fast_forward_on = false;

// A split frame end re-seeds lines 0-139 in end_frame and lines 150-499 in end_frame_late;
// lines 140-149 keep what the frame wrote.
constexpr int kSplitEarlyReseedEnd = 140;
constexpr int kSplitLateReseedStart = 150;

// One SDL_Delay(1) every max(speed x 15 / 100, 5) frames, so that a run without pacing still
// leaves the CPU now and then. Paced frames sleep until their deadline anyway; a millisecond
// slept before the picture is shown would only make every fifteenth frame late.
void yield_step(Pacing& p) {
    if (machine.limit_speed) return;
    const int period = std::max(machine.speed_percent * 15 / 100, 5);
    p.yield_count = (p.yield_count + 1) % period;
    if (p.yield_count == 0) host().delay_ms(1);
}

// Re-seeds lines [first, last) of the per-line tables with the values in force now.
void reseed_line_tables(int first, int last) {
    const uint8_t colour = (machine.vdc_regs[kVdcColour] & 0x7F) | (machine.p1 & 0x80);
    std::memset(machine.colour_lines + first, colour, static_cast<size_t>(last - first));
    std::memset(machine.sound_lines + first, machine.vdc_regs[kVdcSoundControl],
                static_cast<size_t>(last - first));
}

}  // namespace

int pacing_period(int frame_rate, int speed_percent) {
    const int divisor = frame_rate * speed_percent;
    return divisor > 0 ? 1000000 / divisor : 0;
}

void start_vblank() {
    Host& h = host();
    h.poll_events();
    if (machine.sound_enabled && h.has_audio_stream()) {
        const int queued = h.audio_queued_bytes();
        if (queued >= 0 && queued <= kAudioFeedThreshold) {
            generate_sound(sound_frame);
            h.append_audio(sound_frame, kSamplesPerFrame);
        }
    }
    draw_band();
    external_interrupt();
    machine.in_vblank = 1;
}

int64_t current_pacing_period() {
    const int64_t period = pacing_period(machine.frame_rate, machine.speed_percent);
    return fast_forward_on ? (period + kFastForwardFactor - 1) / kFastForwardFactor : period;
}

void pace(Pacing& p) {
    Host& h = host();
    const int64_t period = current_pacing_period();
    const int64_t deadline = p.last_tick + period;
    const int64_t now = h.ticks_tenths_ms();
    // Kept in 64 bits: after minutes of running a 32-bit difference of these ticks would wrap.
    if (now - deadline >= period) {
        p.last_tick = now;
        return;
    }
    if (deadline - now > kPacingWatchTenths) {
        h.sleep_ns(static_cast<uint64_t>(deadline - now - kPacingWatchTenths) * 100000);
    }
    while (h.ticks_tenths_ms() < deadline) {
    }
    p.last_tick = deadline;
}

void restart_pacing() {
    const int64_t now = host().ticks_tenths_ms();
    frame_pacing.last_tick = now;
    late_frame_pacing.last_tick = now;
}

void set_fast_forward(bool on) {
    if (fast_forward_on == on) return;
    fast_forward_on = on;
    if (!on) restart_pacing();
}

bool fast_forward() {
    return fast_forward_on;
}

void end_frame() {
    Host& h = host();
    h.delay_ms(0);
    yield_step(frame_pacing);
    machine.frame_clock -= machine.frame_end_clock;
    machine.last_line = 0;
    h.present_frame();
    reseed_line_tables(0, machine.quirks.split_frame_end ? kSplitEarlyReseedEnd : kLineTableSize);
    if (machine.limit_speed) pace(frame_pacing);
    machine.in_vblank = 0;
}

void end_frame_late() {
    host().delay_ms(0);
    yield_step(late_frame_pacing);
    reseed_line_tables(kSplitLateReseedStart, kLineTableSize);
    if (machine.limit_speed) pace(late_frame_pacing);
    machine.in_vblank = 0;
}

}  // namespace zelvik
