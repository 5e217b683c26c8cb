/*
 * Finds a font's lining digits by shaping each one with the OpenType "lnum" feature, then
 * measures, draws and kerns them through FreeType and HarfBuzz. The constructor fills the table of
 * glyph indices that later calls look up. The face's glyph slot and the shaping buffer are shared
 * by those calls, so a result has to be read before the next load or shape.
 */
#include "engine/text/LiningFigures.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

int Pixels(long fixed26_6) { return static_cast<int>(std::lround(static_cast<double>(fixed26_6) / 64.0)); }

// Glyphs HarfBuzz picks for a short text with or without lining figures.
struct Shaped {
    unsigned count = 0;
    // Both arrays belong to the shared buffer and hold only until the next Shape().
    hb_glyph_info_t* infos = nullptr;
    hb_glyph_position_t* positions = nullptr;
};

}  // namespace

struct LiningFigures::Faces {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = nullptr;

    // Users go before what they use: the HarfBuzz font refers to the face, and the face lives in
    // the library. The null checks cover a constructor that returned early.
    ~Faces() {
        if (buffer) hb_buffer_destroy(buffer);
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    Shaped Shape(const std::string& utf8) const {
        static const hb_feature_t LINING{HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
        // Clearing the buffer also dropped its direction and script, which shaping needs, so they
        // are guessed again for each text.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, &LINING, 1);
        Shaped shaped;
        shaped.infos = hb_buffer_get_glyph_infos(buffer, &shaped.count);
        shaped.positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        return shaped;
    }
};

LiningFigures::LiningFigures(const std::string& path, int pixelSize) : _faces(std::make_unique<Faces>()) {
    Faces& f = *_faces;
    if (FT_Init_FreeType(&f.library) != 0) {
        f.library = nullptr;
        Log::Warning("Font '{}': no lining figures (the font library did not start)", path);
        return;
    }
    // SDL_ttf sizes its faces in points at 72 dpi: one pixel a point, as here.
    if (FT_New_Face(f.library, path.c_str(), 0, &f.face) != 0 || FT_Set_Pixel_Sizes(f.face, 0, pixelSize) != 0) {
        if (f.face) FT_Done_Face(f.face);
        // Null keeps the destructor from releasing the face twice and tells GlyphIndex and
        // LoadGlyph that there is nothing to load.
        f.face = nullptr;
        return;  // Font has logged the unreadable file already
    }
    // Comes after the pixel size is set, because the HarfBuzz font takes its scale from the face
    // at creation.
    f.font = hb_ft_font_create_referenced(f.face);
    f.buffer = hb_buffer_create();
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
        const Shaped shaped = f.Shape(Utf8::Encode(digit));
        if (shaped.count != 1) continue;
        const unsigned lining = shaped.infos[0].codepoint;
        // Index 0 is the missing glyph and doubles as "no lining form" in the table. An index
        // equal to the plain one means the feature changed nothing, so the digit stays uncovered.
        if (lining != 0 && lining != FT_Get_Char_Index(f.face, digit)) _lining[digit - U'0'] = lining;
    }
}

LiningFigures::~LiningFigures() = default;

// The digit test comes first to keep the index within 0 to 9: U'7' reads entry 7.
bool LiningFigures::Covers(char32_t codepoint) const { return IsDigit(codepoint) && _lining[codepoint - U'0'] != 0; }

bool LiningFigures::CoversAny() const {
    for (unsigned glyph : _lining)
        if (glyph != 0) return true;
    return false;
}

unsigned LiningFigures::GlyphIndex(char32_t codepoint) const {
    if (Covers(codepoint)) return _lining[codepoint - U'0'];
    return _faces->face ? FT_Get_Char_Index(_faces->face, codepoint) : 0;
}

// Loads and renders a glyph into the face's slot as SDL_ttf does by default
// (normal hinting, 8-bit coverage).
bool LiningFigures::LoadGlyph(unsigned glyph) const {
    FT_Face face = _faces->face;
    // Rasterise copies one byte per pixel, so a bitmap in any other pixel mode counts as a
    // failure.
    return face && FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0 &&
           FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 && face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
}

GlyphMetrics LiningFigures::Metrics(char32_t codepoint) const {
    GlyphMetrics m;
    if (!LoadGlyph(GlyphIndex(codepoint))) return m;
    const FT_GlyphSlot slot = _faces->face->glyph;
    m.advance = Pixels(slot->metrics.horiAdvance);
    m.minX = slot->bitmap_left;
    m.maxX = slot->bitmap_left + static_cast<int>(slot->bitmap.width);
    m.maxY = slot->bitmap_top;
    // Y goes up from the baseline: a top of 12 with 14 rows puts the lower edge at -2.
    m.minY = slot->bitmap_top - static_cast<int>(slot->bitmap.rows);
    return m;
}

GlyphBitmap LiningFigures::Rasterise(char32_t codepoint) const {
    GlyphBitmap bitmap;
    if (!LoadGlyph(GlyphIndex(codepoint))) return bitmap;
    const FT_GlyphSlot slot = _faces->face->glyph;
    const FT_Bitmap& source = slot->bitmap;
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows in the source are pitch bytes apart, which may differ from the width, so each is
        // copied on its own.
        const unsigned char* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
        std::copy(row, row + bitmap.width, bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.width);
    }
    return bitmap;
}

int LiningFigures::Kerning(char32_t previous, char32_t codepoint) const {
    if (!_faces->font) return 0;
    const Shaped shaped = _faces->Shape(Utf8::Encode(previous) + Utf8::Encode(codepoint));
    if (shaped.count != 2) return 0;  // a ligature: nothing to kern
    const hb_position_t plain = hb_font_get_glyph_h_advance(_faces->font, shaped.infos[0].codepoint);
    // The shaper adds the pair's kerning to the first glyph's advance, so the excess over its
    // plain advance is the kerning: 608 against 672 is -64, or -1 pixel.
    return Pixels(shaped.positions[0].x_advance - plain);
}

}  // namespace lex
