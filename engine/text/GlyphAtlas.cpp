#include "engine/text/GlyphAtlas.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace lex {
namespace {

// Transparent pixels around each glyph, so filtering a scaled glyph never
// picks up its neighbour.
constexpr int MARGIN = 1;
constexpr int MIN_PAGE = 128;
constexpr int MAX_PAGE = 2048;
constexpr int GLYPHS_PER_PAGE = 100;

int NextPowerOfTwo(int value) {
    int side = 1;
    while (side < value) side *= 2;
    return side;
}

int PageSideFor(int pixelSize) {
    const float cellWidth = pixelSize * 0.7f + 2 * MARGIN;
    const float cellHeight = pixelSize * 1.3f + 2 * MARGIN;
    const int side = static_cast<int>(std::ceil(std::sqrt(cellWidth * cellHeight * GLYPHS_PER_PAGE)));
    return std::clamp(NextPowerOfTwo(side), MIN_PAGE, MAX_PAGE);
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<Font> font, int pageSize)
    : _font(std::move(font)),
      _pageSize(pageSize > 0 ? pageSize : PageSideFor(_font->PixelSize())),
      // Most texts of one size need a few dozen glyphs (a word's capitals, a
      // score's digits): a first page a quarter of the others holds them, at a
      // quarter of the memory here and in the renderer's copy.
      _firstPageSize(pageSize > 0 ? pageSize : std::max(MIN_PAGE, _pageSize / 2)) {}

const Glyph& GlyphAtlas::Get(char32_t codepoint) {
    auto found = _glyphs.find(codepoint);
    if (found == _glyphs.end()) found = _glyphs.emplace(codepoint, Rasterise(codepoint)).first;
    return found->second;
}

void GlyphAtlas::Prepare(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) Get(Utf8::Next(utf8, i));
}

ImagePtr GlyphAtlas::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    return _pages[static_cast<std::size_t>(index)].image;
}

Glyph GlyphAtlas::Rasterise(char32_t codepoint) {
    const GlyphBitmap bitmap = _font->Rasterise(codepoint);
    Glyph glyph;
    glyph.codepoint = codepoint;
    glyph.advance = static_cast<float>(_font->Metrics(codepoint).advance);
    glyph.bearing = Vec2(bitmap.left, bitmap.top);
    if (bitmap.width <= 0 || bitmap.height <= 0) return glyph;

    const Slot slot = Allocate(bitmap.width + 2 * MARGIN, bitmap.height + 2 * MARGIN);
    Blit(bitmap, slot);
    const Image& page = *_pages[static_cast<std::size_t>(slot.page)].image;
    const float x0 = static_cast<float>(slot.x + MARGIN), y0 = static_cast<float>(slot.y + MARGIN);
    glyph.page = slot.page;
    glyph.size = Vec2(bitmap.width, bitmap.height);
    glyph.uv = Vec4(x0 / page.width, y0 / page.height, (x0 + bitmap.width) / page.width,
                    (y0 + bitmap.height) / page.height);
    return glyph;
}

GlyphAtlas::Slot GlyphAtlas::Allocate(int width, int height) {
    Slot slot;
    for (int i = 0; i < PageCount(); ++i)
        if (AllocateIn(i, width, height, slot)) return slot;
    // A glyph bigger than a whole page gets a page of its own size.
    AddPage(std::max(PageCount() == 0 ? _firstPageSize : _pageSize, NextPowerOfTwo(std::max(width, height))));
    AllocateIn(PageCount() - 1, width, height, slot);
    return slot;
}

bool GlyphAtlas::AllocateIn(int pageIndex, int width, int height, Slot& slot) {
    PageState& page = _pages[static_cast<std::size_t>(pageIndex)];
    const int side = page.image->width;
    if (width > side) return false;
    // Best shelf: the lowest one tall enough with room left, unless it wastes
    // more than half its height on this glyph.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        const bool fits = shelf.height >= height && shelf.x + width <= side && shelf.height <= height * 3 / 2 + 2;
        if (fits && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best) {
        if (page.nextShelfY + height > page.image->height) return false;
        page.shelves.push_back({page.nextShelfY, height, 0});
        page.nextShelfY += height;
        best = &page.shelves.back();
    }
    slot = {pageIndex, best->x, best->y};
    best->x += width;
    return true;
}

void GlyphAtlas::AddPage(int side) {
    auto image = std::make_shared<Image>(side, side);
    // White everywhere so that filtering at glyph edges never darkens the tint.
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
    // Letters in the world are small and often seen at a slant (runes on the
    // desk, tiles in their rack): filtered finely they stay legible.
    image->fineFiltering = true;
    _pages.push_back({std::move(image), {}, 0});
}

void GlyphAtlas::Blit(const GlyphBitmap& bitmap, const Slot& slot) {
    Image& image = *_pages[static_cast<std::size_t>(slot.page)].image;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const std::size_t pixel =
                (static_cast<std::size_t>(slot.y + MARGIN + y) * image.width + slot.x + MARGIN + x) * 4;
            image.rgba[pixel + 3] = bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x];
        }
    image.Touch();
}

}  // namespace lex
