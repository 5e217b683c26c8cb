#pragma once
// The frames of a 16-bit PCM WAV file, read from the file as they are asked
// for (WavFile::Open makes the clip). The file stays open for the stream's
// life, so a cache file replaced or removed meanwhile still plays to the end.
#include "engine/audio/AudioStreamSource.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lex {

class WavStream : public AudioStreamSource {
public:
    // Null when the file cannot be opened.
    static std::shared_ptr<WavStream> Open(const std::string& path, std::uint64_t dataOffset, std::size_t frames,
                                           int channels);
    ~WavStream() override;
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    std::size_t Read(std::size_t first, std::size_t count, std::int16_t* out) const override;

private:
    struct Key {
        explicit Key() = default;
    };

public:
    WavStream(Key, int fd, std::uint64_t dataOffset, std::size_t frames, int channels)
        : _fd(fd), _dataOffset(dataOffset), _frames(frames), _channels(channels) {}

private:
    int _fd;
    std::uint64_t _dataOffset;
    std::size_t _frames;
    int _channels;
};

}  // namespace lex
