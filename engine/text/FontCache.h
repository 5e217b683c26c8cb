#pragma once
// Opens each font file once per pixel size and keeps its glyph atlas, so every
// text in the game that uses the same font and size shares one atlas.
//
// Texts ask for any size; ForSize rounds it up to the nearest of a fixed set of
// sizes and the layout scales the glyphs down to the size asked for (by at
// most about a fifth). Glyphs stay close to crisp, and auto-sized or animated
// texts, which pass through many sizes, share a handful of atlases instead of
// making one per size.
#include "engine/text/GlyphAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace lex {

class FontCache {
public:
    // The atlas of the font at exactly this pixel size.
    std::shared_ptr<GlyphAtlas> Get(const std::string& path, int pixelSize);
    // The atlas to draw the font at any size with: the size is rounded up to SizeFor(pixelSize).
    std::shared_ptr<GlyphAtlas> ForSize(const std::string& path, float pixelSize);
    // The rasterised size that serves a requested size.
    static int SizeFor(float pixelSize);

    int Count() const { return static_cast<int>(_atlases.size()); }
    void Clear() { _atlases.clear(); }

private:
    std::map<std::pair<std::string, int>, std::shared_ptr<GlyphAtlas>> _atlases;
};

}  // namespace lex
