#pragma once
// Plays a composed score into a seamless stereo loop: each note is
// synthesised with a soft timbre (triangle pads, a sine-and-triangle bass,
// a plucked lute string, glass bells, a frame drum, a shaker) and mixed a
// block at a time on a timeline two loops long, where each note sounds once
// in each loop; the room and the filters play the end of the first loop to
// settle, and the second loop is the piece, with the first loop's ringing
// notes coming back in at its start. The result is lowered to SAMPLE_RATE,
// which the warm mix does not need more than, and halves the memory the
// music takes. While it works it holds the finished piece in 16 bits, the
// few blocks notes still ring into and a few MB of voices it will use again,
// never the whole loop in floats.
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
