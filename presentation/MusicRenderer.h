#pragma once
// Plays a composed score into a seamless stereo loop: each note is
// synthesised with a soft timbre (triangle pads, a sine-and-triangle bass,
// a plucked lute string, glass bells, a frame drum, a shaker), placed on a
// circular timeline so that notes ringing past the end come back in at the
// start, then reverberated and filtered as a loop (the effects run over the
// loop twice and keep the second pass, so their tails also wrap). The result
// is lowered to SAMPLE_RATE, which the warm mix does not need more than, and
// halves the memory the music takes. While it works it holds the dry loop and
// little else: the finished channels are written over it.
#include "engine/audio/AudioClip.h"
#include "presentation/MusicComposer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace lex {

class MusicRenderer {
public:
    static constexpr int SAMPLE_RATE = 22050;
    // Music sits well under the effects: its loudest sample is at -6 dBFS.
    static constexpr float PEAK = 0.5f;

    // Null when cancel (if given) is raised before the loop is done: a
    // worker asked to stop lets go within a few milliseconds.
    static std::shared_ptr<const AudioClip> Render(const MusicComposer::Score& score, std::string name,
                                                   std::uint64_t seed, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace lex
