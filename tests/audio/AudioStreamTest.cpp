// Streamed clips on OpenAL's null device (which plays in real time): the
// queue holds a second and a half, so a long piece keeps sounding only
// because it is refilled once a frame, loops through its end without a gap,
// and a one-shot stream stops at its end.
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace lex {
namespace {

const bool NULL_AUDIO_DRIVER = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

constexpr int RATE = 8000;

// One second of a ramp, counting the frames the player asks for.
class CountingSource : public AudioStreamSource {
public:
    std::size_t Read(std::size_t first, std::size_t count, std::int16_t* out) const override {
        count = std::min(count, static_cast<std::size_t>(RATE) - std::min(first, static_cast<std::size_t>(RATE)));
        for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>((first + i) % 2000);
        read += count;
        return count;
    }
    mutable std::atomic<std::size_t> read{0};
};

// Sleeps for seconds of real time, servicing the streams every 20 ms when asked to.
bool SoundingThroughout(OpenAlBackend& backend, int source, float seconds, bool service) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    bool sounding = true;
    while (std::chrono::steady_clock::now() < end) {
        if (service) backend.ServiceStreams();
        sounding = sounding && backend.IsSounding(source);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return sounding;
}

TEST(AudioStream, ALongLoopSoundsOnlyWhileItIsRefilled) {
    ASSERT_TRUE(NULL_AUDIO_DRIVER);
    auto backend = OpenAlBackend::Open("", 2, 10.0f);
    ASSERT_NE(backend, nullptr) << "OpenAL's null device did not open";
    auto source = std::make_shared<CountingSource>();
    const auto clip = AudioClip::Streamed("loop", 1, RATE, RATE, source);
    ASSERT_NE(clip, nullptr);

    // Left alone, the queue runs out after a second and a half.
    backend->Start(0, clip, true, 0.0f);
    EXPECT_TRUE(backend->IsSounding(0));
    SoundingThroughout(*backend, 0, 2.0f, false);
    EXPECT_FALSE(backend->IsSounding(0));

    // Refilled, it plays on round the loop for as long as it is wanted.
    backend->Start(0, clip, true, 0.0f);
    source->read = 0;
    EXPECT_TRUE(SoundingThroughout(*backend, 0, 2.5f, true));
    EXPECT_GT(source->read.load(), static_cast<std::size_t>(RATE));  // the refills alone went round the one-second loop

    // A one-shot from the middle has half a second left.
    backend->Start(1, clip, false, 0.5f);
    EXPECT_TRUE(backend->IsSounding(1));
    SoundingThroughout(*backend, 1, 1.2f, true);
    EXPECT_FALSE(backend->IsSounding(1));
    EXPECT_TRUE(backend->IsSounding(0));
    backend->Release(0);
    EXPECT_FALSE(backend->IsSounding(0));
}

}  // namespace
}  // namespace lex
