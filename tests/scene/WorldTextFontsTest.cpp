// The letters in the world keep their glyph atlases with the engine that
// laid them out: they go with it, and the next engine opens its own.
#include "engine/core/GameObject.h"
#include "engine/scene/WorldText.h"
#include "engine/text/FontCache.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lex;

namespace {

class WorldTextFontsTest : public test::EngineTest {};

TEST_F(WorldTextFontsTest, AnEnginesAtlasesGoWithItAndTheNextOpensItsOwn) {
    WorldText& text = scene().CreateObject("plate").AddComponent<WorldText>();
    text.SetText("DELVE");
    ASSERT_FALSE(text.Glyphs().commands.empty());
    const int opened = WorldText::Fonts().Count();
    ASSERT_GT(opened, 0);
    const std::weak_ptr<GlyphAtlas> atlas = WorldText::Fonts().ForSize(WorldText::DefaultFontPath(), text.Style().fontSize);
    ASSERT_EQ(WorldText::Fonts().Count(), opened);  // the one the plate's letters use

    _engine.reset();
    EXPECT_TRUE(atlas.expired());
    SetUp();
    EXPECT_EQ(WorldText::Fonts().Count(), 0);
}

}  // namespace
