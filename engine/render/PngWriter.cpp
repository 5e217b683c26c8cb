/*
 * Encodes an RGBA picture to PNG bytes in memory with stb_image_write, then puts them on disk with
 * stdio. A failure at any step is logged with the path and returned as false.
 */
#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace lex {

bool PngWriter::Write(const Image& image, const std::string& path) {
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::Error("PNG '{}': the picture is empty or malformed ({}x{}, {} bytes)", path, image.width, image.height,
                   image.rgba.size());
        return false;
    }
    // Encoded in memory and written here, so that a short write (a full
    // disk) fails too: the library's own file writing does not check it.
    std::string png;
    // stb hands back the context pointer it was given, here `&png`, so the encoded bytes collect
    // in that string.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        Log::Error("PNG '{}': cannot encode the picture", path);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("PNG '{}': cannot write the file ({})", path, std::strerror(errno));
        return false;
    }
    // The flush pushes stdio's buffer out now, so an error that would otherwise wait for the close
    // shows here.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Saved before fclose, which may overwrite errno; the message below picks whichever call
    // failed first.
    const int error = errno;
    // fclose stands first in the test so that the file is closed even after a failed write.
    if (std::fclose(file) != 0 || !written) {
        Log::Error("PNG '{}': cannot write the file ({})", path, std::strerror(written ? errno : error));
        return false;
    }
    return true;
}

}  // namespace lex
