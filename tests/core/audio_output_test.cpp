// SPDX-License-Identifier: Zlib
// The audio stream of a game run on SDL's dummy audio driver: opening with its log line, the
// silent game run when no device can be opened, appending samples and closing.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <array>
#include <string>

#include "core/machine.h"
#include "core/sdl/audio_output.h"
#include "core/sdl/sdl_host.h"
#include "core/sound.h"

namespace zelvik::test {
namespace {

class AudioOutputTest : public ::testing::Test {
  protected:
    void TearDown() override {
        close_audio();
        SDL_Quit();
    }

    // Runs `f` and returns what it printed.
    template <typename F>
    static std::string printed(F f) {
        ::testing::internal::CaptureStdout();
        f();
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(AudioOutputTest, OpensOnceAndAcceptsFramesOfSound) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    machine.sound_enabled = 1;
    EXPECT_EQ(printed(open_audio), "SDL3 audio initialized: 44100 Hz, mono, 8-bit\n");
    ASSERT_NE(audio_stream(), nullptr);
    SDL_AudioSpec format{};
    ASSERT_TRUE(SDL_GetAudioStreamFormat(audio_stream(), &format, nullptr));
    EXPECT_EQ(format.format, SDL_AUDIO_U8);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.freq, 44100);

    SDL_AudioStream* first = audio_stream();
    EXPECT_EQ(printed(open_audio), "");  // a stream exists already
    EXPECT_EQ(audio_stream(), first);

    SdlHost host;
    EXPECT_TRUE(host.has_audio_stream());
    const std::array<uint8_t, kSamplesPerFrame> samples{};
    EXPECT_EQ(printed([&] { host.append_audio(samples.data(), samples.size()); }), "");
    EXPECT_GE(host.audio_queued_bytes(), 0);

    close_audio();
    EXPECT_EQ(audio_stream(), nullptr);
    EXPECT_EQ(machine.sound_enabled, 0);
    EXPECT_FALSE(host.has_audio_stream());
    EXPECT_LT(host.audio_queued_bytes(), 0);
}

TEST_F(AudioOutputTest, PrimingTopsTheQueueUpAndRepriming) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    machine.sound_enabled = 1;
    printed(open_audio);
    ASSERT_NE(audio_stream(), nullptr);
    // The device stands still, so the queue holds exactly what was put in.
    ASSERT_TRUE(SDL_PauseAudioStreamDevice(audio_stream()));
    ASSERT_TRUE(SDL_ClearAudioStream(audio_stream()));

    prime_audio();
    EXPECT_EQ(audio_queued_bytes(), kAudioPrimeBytes);
    prime_audio();
    EXPECT_EQ(audio_queued_bytes(), kAudioPrimeBytes) << "a full queue gets nothing more";

    // Topped up, not added to: what is queued stays and silence fills the rest.
    ASSERT_TRUE(SDL_ClearAudioStream(audio_stream()));
    const std::array<uint8_t, kSamplesPerFrame> samples{};
    ASSERT_TRUE(append_audio_samples(samples.data(), kSamplesPerFrame));
    prime_audio();
    EXPECT_EQ(audio_queued_bytes(), kAudioPrimeBytes);

    // After a pause or a state load the queued sound is stale: it is dropped, then primed.
    for (int i = 0; i < 5; ++i) append_audio_samples(samples.data(), kSamplesPerFrame);
    EXPECT_GT(audio_queued_bytes(), kAudioPrimeBytes);
    reprime_audio();
    EXPECT_EQ(audio_queued_bytes(), kAudioPrimeBytes);

    // The prime never passes the feed threshold, so the next vertical blank adds its frame.
    EXPECT_LE(kAudioPrimeBytes, kAudioFeedThreshold);

    close_audio();
    prime_audio();  // without a stream: nothing, and no message
    reprime_audio();
    EXPECT_LT(audio_queued_bytes(), 0);
}

TEST_F(AudioOutputTest, WithoutADeviceTheGameRunStaysSilent) {
    // The audio subsystem is not started, so no device can be opened.
    machine.sound_enabled = 1;
    const std::string first = printed(open_audio);
    EXPECT_EQ(first.rfind("SDL audio stream creation failed: ", 0), 0u) << first;
    EXPECT_EQ(audio_stream(), nullptr);
    EXPECT_EQ(machine.sound_enabled, 0);
    EXPECT_EQ(printed(open_audio), "");  // said once; no further attempt
}

TEST_F(AudioOutputTest, SoundDisabledOpensNothing) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    machine.sound_enabled = 0;
    EXPECT_EQ(printed(open_audio), "");
    EXPECT_EQ(audio_stream(), nullptr);
}

TEST_F(AudioOutputTest, FailedAppendIsReported) {
    const std::array<uint8_t, kSamplesPerFrame> samples{};
    bool ok = true;
    const std::string out =
        printed([&] { ok = append_audio_samples(samples.data(), kSamplesPerFrame); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(out.rfind("SDL_PutAudioStreamData failed: ", 0), 0u) << out;
}

}  // namespace
}  // namespace zelvik::test
