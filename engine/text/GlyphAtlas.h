#pragma once
// Glyphs of one Font rasterised on first use into atlas pages: pictures whose
// alpha holds coverage and whose colour is white, so a tint colours the text.
// Glyphs are packed on shelves. A full page is never resized: a new page is
// started, so every glyph's page and UV rectangle stay valid for the life of
// the atlas. Each page's version goes up when glyphs are added to it.
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/text/Font.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lex {

struct Glyph {
    char32_t codepoint = 0;
    float advance = 0;     // pixels at the atlas's size
    Vec2 bearing{0, 0};    // bitmap's top-left from the pen: x right, y up from the baseline
    Vec2 size{0, 0};       // bitmap size in pixels (0 for spaces)
    Vec4 uv{0, 0, 0, 0};   // u0, v0 (top-left), u1, v1 (bottom-right) within the page
    int page = -1;         // -1 when the glyph has no pixels
};

class GlyphAtlas {
public:
    // pageSize 0 picks a page side from the font size (about a hundred glyphs
    // a page) and starts with a page of half that side.
    explicit GlyphAtlas(std::shared_ptr<Font> font, int pageSize = 0);

    const Font& GetFont() const { return *_font; }
    int PixelSize() const { return _font->PixelSize(); }

    // The glyph for a code point, rasterised on first use. The reference
    // stays valid as long as the atlas.
    const Glyph& Get(char32_t codepoint);
    // Rasterises every glyph of a UTF-8 string now (warm-up before play).
    void Prepare(std::string_view utf8);

    int PageCount() const { return static_cast<int>(_pages.size()); }
    ImagePtr Page(int index) const;
    int PageSize() const { return _pageSize; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct PageState {
        std::shared_ptr<Image> image;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };
    struct Slot {
        int page = -1;
        int x = 0;
        int y = 0;
    };

    Glyph Rasterise(char32_t codepoint);
    Slot Allocate(int width, int height);
    bool AllocateIn(int pageIndex, int width, int height, Slot& slot);
    void AddPage(int side);
    void Blit(const GlyphBitmap& bitmap, const Slot& slot);

    std::shared_ptr<Font> _font;
    int _pageSize;
    int _firstPageSize;
    std::vector<PageState> _pages;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace lex
