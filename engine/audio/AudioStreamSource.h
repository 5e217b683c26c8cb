#pragma once
// Where a streamed clip's frames come from while it plays: 16-bit interleaved
// frames read on demand (WavStream reads them from a WAV file), so that a long
// piece of music is never held in memory whole. Reads may come from any thread.
#include <cstddef>
#include <cstdint>

namespace lex {

class AudioStreamSource {
public:
    virtual ~AudioStreamSource() = default;
    // Up to count frames from frame first into out; returns how many were read.
    virtual std::size_t Read(std::size_t first, std::size_t count, std::int16_t* out) const = 0;
};

}  // namespace lex
