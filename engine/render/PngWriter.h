#pragma once
// Writes pictures to PNG files (screenshots, test output).
#include "engine/render/Image.h"

#include <string>

namespace lex {

class PngWriter {
public:
    // Rows top to bottom, as Image holds them. Logs and returns false on failure.
    static bool Write(const Image& image, const std::string& path);
};

}  // namespace lex
