// The board's slots: enough of them, every plate fits its slot for every big
// word of the shipped lists, and at every zoom the words left stay in view.
#include "app/templates/WordBoard.h"
#include "round/GenerateWordBank.h"
#include "round/WordRules.h"
#include "tests/round/RoundFixture.h"

#include <cmath>

namespace lex::test {
namespace {

using WordBoard::SlotLayout;

// A board of n words is taken to fill slots 0 to n - 1, so the order of the slots matters: each
// prefix must fit the view at its own zoom.
TEST(BoardLayoutTest, WordsLeftStayInViewAtEveryZoom) {
    const auto slots = SlotLayout();
    // Stops the test here because the loops below index up to slot 159.
    ASSERT_EQ(slots.size(), 160u);
    const Vec2 view = WordBoard::ViewHalfExtents();
    EXPECT_NEAR(view.x / view.y, 16.0f / 9.0f, 1e-3f);
    for (int n = 1; n <= 160; ++n) {
        const float zoom = HiddenWordManager::ScaleFor(n);
        for (int i = 0; i < n; ++i) {
            const auto& s = slots[static_cast<std::size_t>(i)];
            const float halfW = WordPlates::PlateWidth(s.letters) * 0.5f * HiddenWordManager::WORD_SCALE;
            const float halfH = WordPlates::PLATE_HEIGHT * 0.5f * HiddenWordManager::WORD_SCALE;
            // The view is centred on the origin, so fabs covers both sides at once. Centre -3,
            // half width 1 and zoom 2 reach 8, which view.x must not be less than.
            ASSERT_LE((std::fabs(s.position.x) + halfW) * zoom, view.x) << n << " words, slot " << i;
            ASSERT_LE((std::fabs(s.position.y) + halfH) * zoom, view.y) << n << " words, slot " << i;
        }
    }
}

TEST(BoardLayoutTest, CellsDoNotOverlap) {
    const auto slots = SlotLayout();
    for (std::size_t a = 0; a < slots.size(); ++a) {
        for (std::size_t b = a + 1; b < slots.size(); ++b) {
            // Slot positions include WORD_SCALE; dividing it out gives the units of PlateWidth.
            const float dx = std::fabs(slots[a].position.x - slots[b].position.x) / HiddenWordManager::WORD_SCALE;
            const float dy = std::fabs(slots[a].position.y - slots[b].position.y) / HiddenWordManager::WORD_SCALE;
            // Half of both widths together is the centre distance at which plates touch: widths 4
            // and 6 need 5. Being clear on one axis is enough.
            const float w = (WordPlates::PlateWidth(slots[a].letters) + WordPlates::PlateWidth(slots[b].letters)) * 0.5f;
            EXPECT_TRUE(dx >= w || dy >= WordPlates::PLATE_HEIGHT) << a << " and " << b;
        }
    }
}

class ShippedBoardsTest : public EngineTest {};

TEST_F(ShippedBoardsTest, EveryBoardFitsItsSlots) {
    auto& bank = scene().CreateObject("WordBank").AddComponent<GenerateWordBank>();
    bank.InitializeMasterWordList();
    ASSERT_TRUE(bank.MasterListsReady());
    const auto slots = SlotLayout();
    std::size_t largest = 0;
    for (int n = 4; n <= 7; ++n) {
        for (const std::string& big : bank.MasterList(n)) {
            const auto words = bank.WordsOf(big);
            largest = std::max(largest, words.size());
            // Must hold before slots[i] is read below.
            ASSERT_LE(words.size(), slots.size()) << big;
            for (std::size_t i = 0; i < words.size(); ++i) {
                // Word i goes with slot i, so this depends on the order WordsOf returns.
                ASSERT_LE(static_cast<int>(words[i].size()), slots[i].letters) << big << " word " << i;
            }
        }
    }
    // Also fails if the lists were empty, since the loops would then check nothing.
    EXPECT_GE(largest, 140u);  // PLASTER and STAPLER
}

}  // namespace
}  // namespace lex::test
