/*
 * Serves ranges of 16-bit frames straight from an open file descriptor. Open hands the descriptor
 * to the stream, whose destructor closes it, and Read turns frame numbers into byte offsets past
 * the header. Each read names its own position, so ranges may be asked for in any order.
 */
#include "engine/audio/WavStream.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace lex {

std::shared_ptr<WavStream> WavStream::Open(const std::string& path, std::uint64_t dataOffset, std::size_t frames,
                                           int channels) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_shared<WavStream>(Key{}, fd, dataOffset, frames, channels);
}

WavStream::~WavStream() { ::close(_fd); }

std::size_t WavStream::Read(std::size_t first, std::size_t count, std::int16_t* out) const {
    if (first >= _frames) return 0;
    // Trims the request to what is left; first + count might overflow, while this subtraction
    // cannot wrap after the check above.
    count = std::min(count, _frames - first);
    const std::size_t frameBytes = static_cast<std::size_t>(_channels) * sizeof(std::int16_t);
    auto* bytes = reinterpret_cast<char*>(out);
    std::size_t want = count * frameBytes, got = 0;
    const auto at = static_cast<off_t>(_dataOffset + first * frameBytes);
    while (got < want) {
        const ssize_t n = ::pread(_fd, bytes + got, want - got, at + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file was cut short under us: what is there plays
        got += static_cast<std::size_t>(n);
    }
    // Only whole frames count: 10 bytes of stereo, at 4 bytes a frame, make 2 frames.
    const std::size_t frames = got / frameBytes;
    // WAV samples are little-endian.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < frames * static_cast<std::size_t>(_channels); ++i)
        {
            const auto u = static_cast<std::uint16_t>(out[i]);
            out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>((u >> 8) | (u << 8)));
        }
    }
    return frames;
}

}  // namespace lex
