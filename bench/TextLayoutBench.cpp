// What laying out the game's texts costs once glyphs are cached: a wrapped
// sentence, an auto-sized word on a small plate, and turning a layout into quads.
#include "engine/text/TextLayout.h"

#include <benchmark/benchmark.h>

namespace {

const std::string GARAMOND = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";
const std::string SENTENCE =
    "The torches gutter as you spell your way <color=#FFCC00>deeper</color> into the dungeon, one stubborn word at a "
    "time.";

void BM_LayoutWrappedSentence(benchmark::State& state) {
    lex::FontCache fonts;
    lex::TextLayout layout(fonts, GARAMOND);
    lex::TextStyle style;
    style.fontSize = 24;
    for (auto _ : state) benchmark::DoNotOptimize(layout.Layout(SENTENCE, lex::UiRect{0, 0, 300, 400}, style));
}
BENCHMARK(BM_LayoutWrappedSentence);

void BM_AutoSizeLongWord(benchmark::State& state) {
    lex::FontCache fonts;
    lex::TextLayout layout(fonts, GARAMOND);
    lex::TextStyle style;
    style.fontSize = 64;
    style.minFontSize = 8;
    style.autoSize = true;
    for (auto _ : state) benchmark::DoNotOptimize(layout.Layout("Extraordinarily", lex::UiRect{0, 0, 90, 40}, style));
}
BENCHMARK(BM_AutoSizeLongWord);

void BM_DrawLaidOutSentence(benchmark::State& state) {
    lex::FontCache fonts;
    lex::TextLayout layout(fonts, GARAMOND);
    const lex::LaidOutText text = layout.Layout(SENTENCE, lex::UiRect{0, 0, 300, 400}, lex::TextStyle{});
    lex::UiDrawList list;
    for (auto _ : state) {
        list.Clear();
        lex::TextLayout::Draw(text, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_DrawLaidOutSentence);

// Opening the font and rasterising printable ASCII: the first frame a size is used.
void BM_OpenAndFillAsciiAtlas(benchmark::State& state) {
    std::string ascii;
    for (char c = 0x21; c < 0x7F; ++c) ascii += c;
    for (auto _ : state) {
        lex::GlyphAtlas atlas(lex::Font::Open(GARAMOND, static_cast<int>(state.range(0))));
        atlas.Prepare(ascii);
        benchmark::DoNotOptimize(atlas.PageCount());
    }
}
BENCHMARK(BM_OpenAndFillAsciiAtlas)->Arg(24)->Arg(96);

}  // namespace
