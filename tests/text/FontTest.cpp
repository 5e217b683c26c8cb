#include "engine/core/Log.h"
#include "engine/text/FontCache.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "tests/text/TextTestFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lex {
namespace {

using test::GARAMOND;

// Every Latin-1 letter and sign, and the punctuation the game writes.
std::u32string PrintableLatin1() {
    std::u32string text;
    for (char32_t c = 0x21; c < 0x7F; ++c) text += c;
    for (char32_t c = 0xA1; c <= 0xFF; ++c) text += c;
    text += U"\u2014\u2013\u2018\u2019\u201C\u201D\u2026";
    return text;
}

// Alpha of a page under a glyph's rectangle, rows top to bottom.
std::vector<std::uint8_t> PixelsUnder(const GlyphAtlas& atlas, const Glyph& glyph) {
    const ImagePtr page = atlas.Page(glyph.page);
    const int x0 = static_cast<int>(std::lround(glyph.uv.x * page->width));
    const int y0 = static_cast<int>(std::lround(glyph.uv.y * page->height));
    std::vector<std::uint8_t> alpha;
    for (int y = 0; y < static_cast<int>(glyph.size.y); ++y)
        for (int x = 0; x < static_cast<int>(glyph.size.x); ++x)
            alpha.push_back(page->rgba[(static_cast<std::size_t>(y0 + y) * page->width + x0 + x) * 4 + 3]);
    return alpha;
}

TEST(Font, OpensTheGameFontWithItsMetrics) {
    const auto font = Font::Open(GARAMOND, 32);
    ASSERT_FALSE(font->IsFallback());
    EXPECT_EQ(font->PixelSize(), 32);
    EXPECT_GT(font->Ascent(), 16);
    EXPECT_GT(font->Descent(), 2);
    EXPECT_GE(font->LineHeight(), font->Ascent() + font->Descent() - 1);
    EXPECT_TRUE(font->HasGlyph(U'\u00E9'));
    EXPECT_GT(font->Metrics(U'W').advance, font->Metrics(U'i').advance);
}

TEST(Font, KernsPairsThroughTheShaper) {
    const auto font = Font::Open(GARAMOND, 32);
    EXPECT_LT(font->Kerning(U'A', U'V'), 0);
    EXPECT_LT(font->Kerning(U'T', U'o'), 0);
    EXPECT_EQ(font->Kerning(U'A', U'A'), 0);
}

// The bitmap is cut from SDL_ttf's glyph picture by the glyph's metrics; a
// wrong offset clips the ink or leaves empty rows and columns.
TEST(Font, GlyphBitmapsHoldTheWholeInkTightly) {
    const auto font = Font::Open(GARAMOND, 40);
    for (char32_t c : std::u32string(U"AgjQ\u00C5,f\u00FF0379")) {
        const GlyphBitmap bitmap = font->Rasterise(c);
        const GlyphMetrics& m = font->Metrics(c);
        ASSERT_EQ(bitmap.width, m.maxX - m.minX) << static_cast<int>(c);
        ASSERT_EQ(bitmap.height, m.maxY - m.minY) << static_cast<int>(c);
        EXPECT_EQ(bitmap.left, m.minX);
        EXPECT_EQ(bitmap.top, m.maxY);
        int left = bitmap.width, right = -1, top = bitmap.height, bottom = -1;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                if (bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x] > 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        EXPECT_LE(left, 1) << static_cast<int>(c);
        EXPECT_GE(right, bitmap.width - 2) << static_cast<int>(c);
        EXPECT_LE(top, 1) << static_cast<int>(c);
        EXPECT_GE(bottom, bitmap.height - 2) << static_cast<int>(c);
    }
}

// Garamond's plain digits are old-style: a 0 as small as an o, and 3, 4, 5,
// 7 and 9 hanging below the line, so "Found 0 of 32" reads wrong. Every digit
// is drawn in its lining form, as tall as a capital and standing on the line,
// in the metrics, the bitmap and the atlas alike.
TEST(Font, DigitsAreLiningFiguresAsTallAsCapitals) {
    for (int size : {20, 48}) {
        const auto font = Font::Open(GARAMOND, size);
        const int cap = font->Metrics(U'H').maxY;
        const int xHeight = font->Metrics(U'x').maxY;
        ASSERT_GT(cap - xHeight, size / 6) << size;
        GlyphAtlas atlas(font);
        const float capInk = atlas.Get(U'H').size.y;
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            const char name = static_cast<char>(digit);
            const GlyphMetrics& m = font->Metrics(digit);
            EXPECT_NEAR(m.maxY, cap, 1 + size / 24) << name << " at " << size;
            EXPECT_GE(m.minY, -1 - size / 24) << name << " at " << size;
            EXPECT_EQ(font->Rasterise(digit).top, m.maxY) << name;
            EXPECT_NEAR(atlas.Get(digit).size.y, capInk, 2 + size / 16.0f) << name << " at " << size;
            EXPECT_GT(m.advance, size / 4) << name;
        }
        EXPECT_GT(atlas.Get(U'0').size.y, atlas.Get(U'o').size.y * 1.3f) << size;
    }
}

// Pairs with a digit are kerned by the shaper with the lining forms: no wild
// values from measuring them against the old-style ones.
TEST(Font, PairsWithDigitsKernModestly) {
    const auto font = Font::Open(GARAMOND, 32);
    for (const char32_t* pair : {U"10", U"11", U"32", U"0 ", U" 0", U"f1", U"1o", U"/9"})
        EXPECT_LE(std::abs(font->Kerning(pair[0], pair[1])), 4) << Utf8::Encode(std::u32string(pair));
}

TEST(Font, MissingFileLogsOnceAndFallsBackToBoxes) {
    const std::string missing = "/nonexistent/Fonts/Missing-Regular.otf";
    int errors = 0;
    auto listening = Log::Subscribe([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error && line.find(missing) != std::string::npos) ++errors;
    });
    const auto small = Font::Open(missing, 20);
    const auto large = Font::Open(missing, 30);
    EXPECT_EQ(errors, 1);
    ASSERT_TRUE(small->IsFallback());
    EXPECT_GT(large->Ascent(), 0);
    EXPECT_GT(large->Metrics(U'x').advance, 0);

    FontCache fonts;
    TextLayout layout(fonts, missing);
    const LaidOutText text = layout.Layout("Hello world", UiRect{0, 0, 400, 100}, TextStyle{});
    UiDrawList list;
    TextLayout::Draw(text, list);
    EXPECT_EQ(list.vertices.size(), 10u * 4);  // a box per letter
    EXPECT_GT(text.size.x, 0);
}

TEST(Font, AFileThatIsNoFontFallsBack) {
    const auto font = Font::Open(std::string(LEX_SOURCE_DIR) + "/CMakeLists.txt", 24);
    EXPECT_TRUE(font->IsFallback());
    EXPECT_GT(font->Rasterise(U'A').coverage.size(), 0u);
}

TEST(Font, SizesOutOfRangeAreClamped) {
    EXPECT_EQ(Font::Open(GARAMOND, 0)->PixelSize(), Font::MIN_PIXEL_SIZE);
    EXPECT_EQ(Font::Open(GARAMOND, 100000)->PixelSize(), Font::MAX_PIXEL_SIZE);
}

TEST(GlyphAtlas, SpacesAdvanceWithoutPixels) {
    GlyphAtlas atlas(Font::Open(GARAMOND, 24));
    const Glyph& space = atlas.Get(U' ');
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST(GlyphAtlas, NewGlyphsBumpTheirPagesVersion) {
    GlyphAtlas atlas(Font::Open(GARAMOND, 24));
    atlas.Get(U'a');
    const std::uint64_t before = atlas.Page(0)->version;
    atlas.Get(U'a');
    EXPECT_EQ(atlas.Page(0)->version, before);
    atlas.Get(U'b');
    EXPECT_GT(atlas.Page(0)->version, before);
}

// A size's first page holds a word's capitals at a quarter of a full page;
// the pages after it are full size.
TEST(GlyphAtlas, TheFirstPageIsAQuarterOfTheOthers) {
    GlyphAtlas atlas(Font::Open(GARAMOND, 96));
    atlas.Prepare("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    ASSERT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(atlas.Page(0)->width, atlas.PageSize() / 2);
    atlas.Prepare(Utf8::Encode(PrintableLatin1()));
    ASSERT_GT(atlas.PageCount(), 1);
    EXPECT_EQ(atlas.Page(1)->width, atlas.PageSize());
}

// Small pages fill after a few glyphs: later glyphs go to new pages and every
// glyph keeps its place, its UVs and its pixels.
TEST(GlyphAtlas, GrowsIntoNewPagesWithoutMovingOldGlyphs) {
    const auto font = Font::Open(GARAMOND, 32);
    GlyphAtlas atlas(font, 128);
    const Glyph first = atlas.Get(U'A');
    const std::vector<std::uint8_t> firstPixels = PixelsUnder(atlas, first);
    const ImagePtr firstPage = atlas.Page(first.page);

    const std::u32string all = PrintableLatin1();
    atlas.Prepare(Utf8::Encode(all));
    EXPECT_GT(atlas.PageCount(), 2);

    const Glyph& again = atlas.Get(U'A');
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.uv, first.uv);
    EXPECT_EQ(atlas.Page(again.page), firstPage);
    EXPECT_EQ(PixelsUnder(atlas, again), firstPixels);
    // Each glyph's pixels are its own: none was overwritten by a neighbour.
    for (char32_t c : all) {
        const Glyph& glyph = atlas.Get(c);
        if (glyph.page < 0) continue;
        EXPECT_EQ(PixelsUnder(atlas, glyph), font->Rasterise(c).coverage) << "U+" << std::hex << static_cast<int>(c);
    }
}

TEST(GlyphAtlas, GlyphLargerThanAPageGetsAPageOfItsOwn) {
    const auto font = Font::Open(GARAMOND, 120);
    GlyphAtlas atlas(font, 64);
    const Glyph& big = atlas.Get(U'W');
    ASSERT_GE(big.page, 0);
    EXPECT_GE(atlas.Page(big.page)->width, static_cast<int>(big.size.x));
    EXPECT_EQ(PixelsUnder(atlas, big), font->Rasterise(U'W').coverage);
}

TEST(FontCache, OpensEachFontAndSizeOnce) {
    FontCache fonts;
    const auto a = fonts.Get(GARAMOND, 32);
    EXPECT_EQ(fonts.Get(GARAMOND, 32), a);
    EXPECT_NE(fonts.Get(GARAMOND, 24), a);
    EXPECT_EQ(fonts.ForSize(GARAMOND, 30.5f), a);
    EXPECT_EQ(fonts.Count(), 2);
}

TEST(FontCache, RoundsSizesUpToTheRasterisedSizes) {
    const std::vector<std::pair<float, int>> cases = {
        {24, 24}, {24.5f, 28}, {13, 14}, {0.5f, 6}, {-3, 6}, {NAN, 6}, {400, 400}, {1e12f, Font::MAX_PIXEL_SIZE}};
    for (const auto& [asked, served] : cases) EXPECT_EQ(FontCache::SizeFor(asked), served) << asked;
}

TEST(Utf8, BrokenSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("caf\xC3\xA9"), U"caf\u00E9");
    EXPECT_EQ(Utf8::Decode("a\xFF" "b"), U"a\uFFFDb");
    EXPECT_EQ(Utf8::Decode("\xC3"), U"\uFFFD");                // cut short
    EXPECT_EQ(Utf8::Decode("\xE2\x80" "x"), U"\uFFFDx");       // cut short before a letter
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");      // overlong
    EXPECT_EQ(Utf8::Decode("\xED\xA0\x80"), U"\uFFFD");        // surrogate
    EXPECT_EQ(Utf8::Encode(U"\u2014\U0001F600"), "\xE2\x80\x94\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace lex
