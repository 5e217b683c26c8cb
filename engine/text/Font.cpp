#include "engine/text/Font.h"

#include "engine/core/Log.h"
#include "engine/text/LiningFigures.h"
#include "engine/text/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace lex {

// SDL_ttf is started with the first font and stopped with the last one.
class TtfLibrary {
public:
    TtfLibrary() : _ready(TTF_Init() == 0) {
        if (!_ready) Log::Error("The font library could not start ({}); all text shows as boxes", TTF_GetError());
    }
    ~TtfLibrary() {
        if (_ready) TTF_Quit();
    }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

    bool Ready() const { return _ready; }

    static std::shared_ptr<TtfLibrary> Acquire() {
        static std::weak_ptr<TtfLibrary> current;
        auto library = current.lock();
        if (!library) {
            library = std::make_shared<TtfLibrary>();
            current = library;
        }
        return library;
    }

private:
    bool _ready;
};

namespace {

// A broken font path is reported once, however many sizes ask for it.
bool FirstFailureFor(const std::string& path) {
    static std::unordered_set<std::string> reported;
    return reported.insert(path).second;
}

bool IsSpace(char32_t c) { return c == U' ' || c == 0xA0 || c == U'\t'; }

// Width SDL_ttf gives two glyphs drawn side by side with the second moved by
// kerning: the union of both ink boxes and both pen advances.
int PairWidth(const GlyphMetrics& a, const GlyphMetrics& b, int kerning) {
    const int second = a.advance + kerning;
    const int right = std::max({a.maxX, a.advance, second + b.maxX, second + b.advance});
    const int left = std::min({0, a.minX, second + b.minX});
    return right - left;
}

}  // namespace

void Font::FontCloser::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

std::shared_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
    const int clamped = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    if (clamped != pixelSize) Log::Warning("Font size {} for '{}' is out of range; using {}", pixelSize, path, clamped);
    return std::make_shared<Font>(PassKey{}, path, clamped);
}

Font::Font(PassKey, const std::string& path, int pixelSize)
    : _path(path), _pixelSize(pixelSize), _library(TtfLibrary::Acquire()) {
    if (_library->Ready()) {
        // SDL_ttf sizes are points at 72 dpi, which is one pixel per point.
        _font.reset(TTF_OpenFont(path.c_str(), pixelSize));
        if (!_font && FirstFailureFor(path))
            Log::Error("Font '{}' could not be opened ({}); its text shows as boxes", path, TTF_GetError());
    }
    LoadMetrics();
}

Font::~Font() = default;

void Font::LoadMetrics() {
    if (_font) {
        _ascent = TTF_FontAscent(_font.get());
        _descent = -TTF_FontDescent(_font.get());
        _lineHeight = std::max(TTF_FontLineSkip(_font.get()), 1);
        return;
    }
    _ascent = static_cast<int>(std::lround(_pixelSize * 0.8f));
    _descent = std::max(1, static_cast<int>(std::lround(_pixelSize * 0.2f)));
    _lineHeight = _ascent + _descent;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return _font && TTF_GlyphIsProvided32(_font.get(), codepoint) != 0;
}

const GlyphMetrics& Font::Metrics(char32_t codepoint) const {
    auto found = _metrics.find(codepoint);
    if (found == _metrics.end()) found = _metrics.emplace(codepoint, MeasureGlyph(codepoint)).first;
    return found->second;
}

const LiningFigures* Font::FiguresFor(char32_t codepoint) const {
    if (!_font || codepoint < U'0' || codepoint > U'9') return nullptr;
    if (!_figuresOpened) {
        _figuresOpened = true;
        _figures = std::make_unique<LiningFigures>(_path, _pixelSize);
    }
    return _figures->Covers(codepoint) ? _figures.get() : nullptr;
}

GlyphMetrics Font::MeasureGlyph(char32_t codepoint) const {
    if (const LiningFigures* figures = FiguresFor(codepoint)) return figures->Metrics(codepoint);
    GlyphMetrics m;
    if (_font && TTF_GlyphMetrics32(_font.get(), codepoint, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) == 0)
        return m;
    // Fallback boxes: a narrow upright box per letter, spaces empty.
    const float size = static_cast<float>(_pixelSize);
    if (IsSpace(codepoint)) {
        m.advance = std::max(1, static_cast<int>(std::lround(size * 0.3f)));
        return m;
    }
    m.advance = std::max(2, static_cast<int>(std::lround(size * 0.6f)));
    const int width = std::max(1, static_cast<int>(std::lround(size * 0.45f)));
    m.minX = (m.advance - width) / 2;
    m.maxX = m.minX + width;
    m.maxY = std::max(1, static_cast<int>(std::lround(size * 0.65f)));
    return m;
}

int Font::Kerning(char32_t previous, char32_t codepoint) const {
    const std::uint64_t key = (static_cast<std::uint64_t>(previous) << 32) | codepoint;
    auto found = _kerning.find(key);
    if (found == _kerning.end()) found = _kerning.emplace(key, MeasureKerning(previous, codepoint)).first;
    return found->second;
}

int Font::MeasureKerning(char32_t previous, char32_t codepoint) const {
    if (!HasGlyph(previous) || !HasGlyph(codepoint)) return 0;
    // SDL_ttf would measure the pair with the plain digits: shape it with the lining ones.
    const LiningFigures* figures = FiguresFor(previous);
    if (!figures) figures = FiguresFor(codepoint);
    if (figures) return figures->Kerning(previous, codepoint);
    // SDL_ttf only exposes old-style kerning tables, which OpenType fonts such
    // as the game's do not have; the shaper applies the real kerning when it
    // sizes the pair, so the difference from an unkerned pair is the kerning.
    const std::string pair = Utf8::Encode(previous) + Utf8::Encode(codepoint);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(_font.get(), pair.c_str(), &width, &height) != 0) return 0;
    const GlyphMetrics& a = Metrics(previous);
    const GlyphMetrics& b = Metrics(codepoint);
    const int kerning = width - PairWidth(a, b, 0);
    // Where the second glyph does not decide the width (or a ligature changed
    // the glyphs) the difference means nothing: no kerning then.
    if (PairWidth(a, b, kerning) != width || std::abs(kerning) > _pixelSize / 2) return 0;
    return kerning;
}

GlyphBitmap Font::Rasterise(char32_t codepoint) const {
    if (!_font) return BoxBitmap(codepoint);
    if (const LiningFigures* figures = FiguresFor(codepoint)) return figures->Rasterise(codepoint);
    const GlyphMetrics& m = Metrics(codepoint);
    GlyphBitmap bitmap;
    bitmap.left = m.minX;
    bitmap.top = m.maxY;
    if (m.maxX <= m.minX || m.maxY <= m.minY) return bitmap;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(_font.get(), codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return bitmap;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return bitmap;

    // SDL_ttf puts the pen at x = max(0, -minX) and the baseline at
    // y = ascent + max(0, maxY - ascent); the ink box sits around that point.
    const int x0 = std::max(0, -m.minX) + m.minX;
    const int y0 = std::max(0, m.maxY - _ascent) + _ascent - m.maxY;
    bitmap.width = std::max(0, std::min(m.maxX - m.minX, surface->w - x0));
    bitmap.height = std::max(0, std::min(m.maxY - m.minY, surface->h - y0));
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    SDL_LockSurface(surface);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<std::size_t>(y0 + y) * surface->pitch);
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x] = static_cast<std::uint8_t>(row[x0 + x] >> 24);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return bitmap;
}

GlyphBitmap Font::BoxBitmap(char32_t codepoint) const {
    const GlyphMetrics& m = Metrics(codepoint);
    GlyphBitmap bitmap;
    bitmap.left = m.minX;
    bitmap.top = m.maxY;
    bitmap.width = m.maxX - m.minX;
    bitmap.height = m.maxY - m.minY;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    const int stroke = std::max(1, _pixelSize / 16);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const bool edge = x < stroke || y < stroke || x >= bitmap.width - stroke || y >= bitmap.height - stroke;
            if (edge) bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x] = 255;
        }
    return bitmap;
}

}  // namespace lex
