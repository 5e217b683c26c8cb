#pragma once
// A picture in memory (RGBA, 8 bits a channel, rows top to bottom). The
// renderer uploads it on first use and again whenever its version changes,
// so game code and the text system can edit pictures without touching GL.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace lex {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    std::uint64_t version = 0;       // bump after editing pixels
    // In the scene: filter this picture finely (blended mip levels, sharper
    // at a slant). For small pictures with fine detail, such as dial faces
    // and letters; the large surfaces keep the cheaper filter. Set it before
    // the picture is first drawn.
    bool fineFiltering = false;
    const std::uint64_t id = NextId();

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    Image(const Image& other)
        : width(other.width), height(other.height), rgba(other.rgba), version(other.version),
          fineFiltering(other.fineFiltering) {}
    Image& operator=(const Image&) = delete;

    void Touch() { ++version; }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace lex
