// A plain cell's decorations: the entries one seed picks are built on their
// slots' anchors, and the same seed builds the same cell.
#include "app/templates/HallCells.h"
#include "dungeon/HallVariationRandomizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/core/TestEngine.h"

#include <string>
#include <vector>

namespace lex {
namespace {

// A decoration that is only its name, built a little off its own origin so
// that placing it at its anchor's origin shows.
Template Marker(const std::string& name) {
    return Template(name, [](GameObject& root) { root.transform().SetLocalPosition(Vec3(1, 2, 3)); });
}

// The names of what stands under each anchor, "" for nothing.
std::vector<std::string> Placed(const HallVariationRandomizer& deco) {
    std::vector<std::string> names;
    for (const Ref<GameObject>& anchor : deco.GetSetup().spawnPositions) {
        std::string here;
        for (Transform* child : anchor->transform().Children()) here += (here.empty() ? "" : "+") + child->gameObject().Name();
        names.push_back(here);
    }
    return names;
}

class HallVariationRandomizerTest : public test::EngineTest {
protected:
    // Slot 0: A0, A1; slot 2: B0, an empty entry, B2; slot 9: Z; the rest empty.
    HallVariationRandomizer& SmallCell() {
        GameObject& cell = scene().CreateObject("Cell");
        HallVariationRandomizer::Setup setup;
        setup.slots[0] = {Marker("A0"), Marker("A1")};
        setup.slots[2] = {Marker("B0"), Template(), Marker("B2")};
        setup.slots[9] = {Marker("Z")};
        for (int j = 0; j < HallVariationRandomizer::SLOT_COUNT; ++j) {
            GameObject& anchor = scene().CreateObject("Slot" + std::to_string(j), &cell.transform());
            anchor.transform().SetLocalPosition(Vec3(static_cast<float>(j), 0.5f, -1.0f));
            setup.spawnPositions[static_cast<std::size_t>(j)] = anchor;
        }
        setup.reference = scene().CreateObject("Reference", &cell.transform());
        return cell.AddComponent<HallVariationRandomizer>(std::move(setup));
    }
};

TEST_F(HallVariationRandomizerTest, TheSeedsDigitsPickTheEntriesUnderTheirAnchors) {
    // Six combinations: slot 0 the low digit (of 2), slot 2 the high one (of 3).
    struct Case {
        float seed;
        std::string slot0, slot2;
    };
    const Case cases[] = {
        {0.0f, "A0", "B0"},
        {0.2f, "A1", "B0"},  // (6 - 1) * 0.2 = 1
        {0.5f, "A0", ""},    // 2: the empty entry of slot 2 places nothing
        {1.0f, "A1", "B2"},  // 5
    };
    for (const Case& c : cases) {
        HallVariationRandomizer& deco = SmallCell();
        deco.DeserializeSeed(c.seed);
        const std::vector<std::string> placed = Placed(deco);
        EXPECT_EQ(placed[0], c.slot0) << c.seed;
        EXPECT_EQ(placed[2], c.slot2) << c.seed;
        EXPECT_EQ(placed[9], "Z") << c.seed;
        for (int j : {1, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(placed[static_cast<std::size_t>(j)], "") << c.seed << " slot " << j;
    }
}

TEST_F(HallVariationRandomizerTest, APlacedEntryStandsAtItsAnchorsOrigin) {
    HallVariationRandomizer& deco = SmallCell();
    deco.RandomizeHall(1.0f);
    for (const Ref<GameObject>& anchor : deco.GetSetup().spawnPositions) {
        for (Transform* child : anchor->transform().Children()) {
            EXPECT_EQ(child->LocalPosition(), Vec3(0.0f)) << child->gameObject().Name();
            EXPECT_LT(glm::length(child->Position() - anchor->transform().Position()), 1e-5f) << child->gameObject().Name();
        }
    }
}

TEST_F(HallVariationRandomizerTest, TheReferenceMarkerIsGoneOnceTheCellIsMade) {
    // Made as a template is: the cell wakes when its build closes.
    scene().BeginBuild();
    HallVariationRandomizer& deco = SmallCell();
    ASSERT_NE(scene().Find("Reference", true), nullptr);
    scene().EndBuild();
    engine().StepFrames(1);
    EXPECT_EQ(scene().Find("Reference", true), nullptr);
    EXPECT_EQ(deco.GetSetup().reference.Get(), nullptr);
}

TEST_F(HallVariationRandomizerTest, TheStoredSeedRebuildsTheSameDecorations) {
    // Real cells of every look: the seed one cell drew decorates another
    // cell of the same template the same way.
    const std::vector<Template> table = HallCells::PlainCellTable();
    for (int entry : {0, 5, 8, 15}) {
        const Template& cell = table[static_cast<std::size_t>(entry)];
        auto& first = *scene().Instantiate(cell).GetComponent<HallVariationRandomizer>();
        first.RandomizeHall();
        const float seed = first.GetFixedSeed();
        EXPECT_GE(seed, 0.0f);
        EXPECT_LE(seed, 1.0f);
        auto& again = *scene().Instantiate(cell).GetComponent<HallVariationRandomizer>();
        again.RandomizeUsingSeed(seed);
        EXPECT_EQ(Placed(again), Placed(first)) << cell.Name();
        // Another seed far off picks something else somewhere.
        auto& other = *scene().Instantiate(cell).GetComponent<HallVariationRandomizer>();
        other.DeserializeSeed(seed < 0.5f ? seed + 0.37f : seed - 0.37f);
        EXPECT_NE(Placed(other), Placed(first)) << cell.Name();
    }
}

}  // namespace
}  // namespace lex
