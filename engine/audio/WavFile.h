#pragma once
// RIFF/WAV reading and writing for audio clips. Reading treats the file as
// untrusted: every size is checked against what is really there, and a
// malformed or unsupported file is refused with a message saying why.
//
// Read: PCM 8/16/24/32-bit and IEEE float 32/64-bit, plain or
// WAVE_FORMAT_EXTENSIBLE, mono or stereo. 8- and 16-bit data become 16-bit
// clips, the rest float clips. Write: 16-bit PCM or 32-bit float, as the clip
// is stored (a streamed clip is copied through in pieces), so a written clip
// reads back sample for sample.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lex {

class WavFile {
public:
    // Files larger than this are refused before anything is allocated.
    static constexpr std::size_t MAX_FILE_BYTES = 256u * 1024u * 1024u;

    // Open reads this much of a file to find its chunks.
    static constexpr std::size_t HEAD_BYTES = 64u * 1024u;

    static AudioClipLoad Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    static AudioClipLoad Read(const std::string& path);
    // A 16-bit PCM file as a streamed clip: only its head is read now, its
    // frames as they are played. Other encodings are read whole, as by Read.
    // The clip is named name, or the path when name is empty.
    static AudioClipLoad Open(const std::string& path, const std::string& name = {});

    // Empty when the clip is longer than MAX_FILE_BYTES of samples.
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);
    // Returns false and fills error (when given) if the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path, std::string* error = nullptr);
};

}  // namespace lex
