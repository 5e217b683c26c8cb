#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"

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
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        Log::Error("PNG '{}': cannot write the file", path);
        return false;
    }
    return true;
}

}  // namespace lex
