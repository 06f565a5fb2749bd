// SPDX-License-Identifier: Zlib
// Rewind and run-ahead around the core's frames.
#include "core/sdl/play_timeline.h"

#include <algorithm>
#include <cstring>

#include "core/cpu.h"
#include "core/machine.h"
#include "core/sdl/audio_output.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "core/snapshot.h"
#include "core/timing.h"

namespace zelvik {
namespace {

TimeControls& controls_in_force() {
    static TimeControls controls;
    return controls;
}

}  // namespace

void set_time_controls(const TimeControls& controls) {
    TimeControls c = controls;
    c.rewind_seconds = std::clamp(c.rewind_seconds, kRewindSecondsMin, kRewindSecondsMax);
    c.run_ahead = std::clamp(c.run_ahead, 0, kRunAheadMax);
    controls_in_force() = c;
}

const TimeControls& time_controls() {
    return controls_in_force();
}

namespace {
bool timeline_broken = false;
}  // namespace

void break_timeline() {
    timeline_broken = true;
}

std::size_t rewind_memory(int seconds) {
    return static_cast<std::size_t>(seconds) * 60 * kRewindBytesPerFrame;
}

PlayTimeline::PlayTimeline(SdlHost& h) : host(h), controls(time_controls()) {
    timeline_broken = false;
    snapshot.assign(snapshot_max_size(), 0);
    if (controls.rewind) {
        buffer.reserve(rewind_memory(controls.rewind_seconds), controls.rewind_seconds * 60);
    }
}

void PlayTimeline::keep_state() {
    if (!controls.rewind) return;
    const std::size_t size = save_snapshot(machine, snapshot);
    buffer.push({snapshot.data(), size});
}

void PlayTimeline::run_frame() {
    if (timeline_broken) {
        timeline_broken = false;
        buffer.clear();
    }
    if (controls.rewind && rewind_held()) {
        rewind_frame();
        return;
    }
    if (is_rewinding) {
        // Played on from here: this state follows the one the buffer now ends with.
        is_rewinding = false;
        CoreVideo& video = core_video();
        if (std::strcmp(video.overlay_text, kRewindText) == 0) video.overlay_text[0] = '\0';
        keep_state();
        prime_audio();
    }
    if (controls.run_ahead > 0 && !fast_forward()) {
        ahead_frames(controls.run_ahead);
        return;
    }
    zelvik::run_frame();
    keep_state();
}

void PlayTimeline::rewind_frame() {
    is_rewinding = true;
    show_overlay_message(kRewindText);
    // The newest state is the machine as it is now; the frame shown comes from the one before.
    // At the oldest state kept, the game stands still there.
    buffer.step_back();
    const std::span<const uint8_t> state = buffer.newest();
    if (!state.empty()) load_snapshot(machine, state);
    host.sounds = false;
    zelvik::run_frame();
    host.sounds = true;
}

void PlayTimeline::ahead_frames(int frames) {
    Machine& m = machine;
    const int pacing = m.limit_speed;
    // The real frame: heard, not seen, not paced.
    host.presents = false;
    host.sleeps = false;
    m.limit_speed = 0;
    zelvik::run_frame();
    const std::size_t size = save_snapshot(m, snapshot);
    if (controls.rewind) buffer.push({snapshot.data(), size});
    // The frames ahead: the events stay for the next real frame, and the sound is dropped.
    host.polls = false;
    host.sounds = false;
    for (int i = 1; i <= frames; ++i) {
        if (i == frames) {
            host.presents = true;
            host.sleeps = true;
            m.limit_speed = pacing;
        }
        zelvik::run_frame();
    }
    host.polls = true;
    host.sounds = true;
    load_snapshot(m, {snapshot.data(), size});
    m.limit_speed = pacing;
}

}  // namespace zelvik
