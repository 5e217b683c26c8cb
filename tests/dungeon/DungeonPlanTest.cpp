// The dungeon's plan: the first hall, the bags of events and where the escape
// doors fall, the staircase of directions, hall lengths by difficulty, the
// turn templates, the plain-cell templates and the look by difficulty, which
// cells behind the desk stay bare, the old file format and the saved run.
#include "dungeon/DungeonPlan.h"
#include "persistence/GameDataJson.h"
#include "testkit/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

namespace lex {
namespace {

using test::LogCapture;
using Template = DungeonPlan::TurnTemplate;
using Decoration = DungeonPlan::PlainCellDecoration;

constexpr int ESCAPE = EventValue(TurnEventName::Escape);
constexpr int EVENTS = 159;  // the free chest, two bags of four, thirty of five
constexpr int HALLS = 160;

// A plan drawn from its own stream seeded with seed.
struct DrawnPlan {
    explicit DrawnPlan(std::uint64_t seed, int difficulty = 0) : stream(seed), plan(&stream) {
        plan.SetBuildParameters(difficulty);
        plan.GenerateFiveBags(DungeonPlan::BAG_COUNT);
    }
    RandomStream stream;
    DungeonPlan plan;
};

// Bag i of the plan (entry 0 is the free chest; bags 0 and 1 hold four events).
std::vector<int> Bag(const std::vector<int>& mega, int i) {
    const int start = i < 2 ? 1 + 4 * i : 9 + 5 * (i - 2);
    const int size = i < 2 ? 4 : 5;
    return {mega.begin() + start, mega.begin() + start + size};
}

TEST(DungeonPlanTest, EveryRunStartsWithATwoCellStraightHallToAFreeChest) {
    for (std::uint64_t seed : {1u, 2u, 99u, 12345u}) {
        DrawnPlan drawn(seed, 3);  // even Hard's lengths do not touch the first hall
        const DungeonPlan& p = drawn.plan;
        ASSERT_EQ(p.FiveBagMega().size(), std::size_t(EVENTS)) << seed;
        EXPECT_EQ(p.FixedHallLengths().size(), std::size_t(HALLS)) << seed;
        EXPECT_EQ(p.FixedDirections().size(), std::size_t(HALLS)) << seed;
        EXPECT_EQ(p.FiveBagMega()[0], EventValue(TurnEventName::FreeChest)) << seed;
        EXPECT_EQ(p.FixedHallLengths()[0], 2) << seed;
        EXPECT_EQ(p.FixedDirections()[0], 0) << seed;
    }
}

TEST(DungeonPlanTest, EachBagHoldsTheFourEventsAndFromTheThirdOnOneEscapeDoorInside) {
    std::set<int> escapePlaces;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const DrawnPlan drawn(seed);
        const std::vector<int>& mega = drawn.plan.FiveBagMega();
        ASSERT_EQ(mega.size(), std::size_t(EVENTS));
        EXPECT_EQ(std::count(mega.begin(), mega.end(), ESCAPE), 30) << seed;
        for (int i = 0; i < DungeonPlan::BAG_COUNT; ++i) {
            std::vector<int> bag = Bag(mega, i);
            const auto escape = std::find(bag.begin(), bag.end(), ESCAPE);
            if (i < 2) {
                EXPECT_EQ(escape, bag.end()) << "seed " << seed << " bag " << i;
            } else {
                ASSERT_NE(escape, bag.end()) << "seed " << seed << " bag " << i;
                const int place = static_cast<int>(escape - bag.begin());
                EXPECT_GE(place, 1) << "never first: seed " << seed << " bag " << i;
                EXPECT_LE(place, 3) << "never last: seed " << seed << " bag " << i;
                escapePlaces.insert(place);
                bag.erase(escape);
            }
            std::sort(bag.begin(), bag.end());
            EXPECT_EQ(bag, (std::vector<int>{2, 3, 4, 5})) << "seed " << seed << " bag " << i;
        }
    }
    EXPECT_EQ(escapePlaces, (std::set<int>{1, 2, 3}));
}

TEST(DungeonPlanTest, TheFirstEscapeDoorEndsHallTenElevenOrTwelve) {
    std::set<long> firsts;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const DrawnPlan drawn(seed);
        const std::vector<int>& mega = drawn.plan.FiveBagMega();
        const long first = std::find(mega.begin(), mega.end(), ESCAPE) - mega.begin();
        EXPECT_GE(first, 10) << seed;
        EXPECT_LE(first, 12) << seed;
        firsts.insert(first);
    }
    EXPECT_EQ(firsts, (std::set<long>{10, 11, 12}));
}

// Every place swaps with any place, so the 256 equally likely draws fall
// unevenly on the 24 orders: {3, 2, 5, 4} comes 15 times in 256, {5, 2, 3, 4}
// 8 times; an even shuffle would give each 1 in 24.
TEST(DungeonPlanTest, TheBagShuffleSwapsEachPlaceWithAnyPlace) {
    std::map<std::vector<int>, int> orders;
    int bags = 0;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        const DrawnPlan drawn(seed);
        const std::vector<int>& mega = drawn.plan.FiveBagMega();
        for (int i = 0; i < DungeonPlan::BAG_COUNT; ++i) {
            std::vector<int> bag = Bag(mega, i);
            bag.erase(std::remove(bag.begin(), bag.end(), ESCAPE), bag.end());
            ++orders[bag];
            ++bags;
        }
    }
    EXPECT_EQ(orders.size(), 24u);
    const std::vector<int> mostLikely{3, 2, 5, 4}, leastLikely{5, 2, 3, 4}, asDrawn{2, 3, 4, 5};
    EXPECT_NEAR(orders[mostLikely] / double(bags), 15.0 / 256.0, 0.006);
    EXPECT_NEAR(orders[leastLikely] / double(bags), 8.0 / 256.0, 0.006);
    EXPECT_NEAR(orders[asDrawn] / double(bags), 10.0 / 256.0, 0.006);
}

TEST(DungeonPlanTest, HallsAlternateStraightAndSidewaysWithBothSidesDrawn) {
    std::set<int> sides;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const DrawnPlan drawn(seed);
        const std::vector<int>& dirs = drawn.plan.FixedDirections();
        ASSERT_EQ(dirs.size(), std::size_t(HALLS));
        for (int k = 0; k < HALLS; ++k) {
            if (k % 2 == 0) {
                EXPECT_EQ(dirs[k], 0) << "seed " << seed << " hall " << k;
            } else {
                EXPECT_TRUE(dirs[k] == -1 || dirs[k] == 1) << "seed " << seed << " hall " << k;
                sides.insert(dirs[k]);
            }
        }
    }
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
}

TEST(DungeonPlanTest, HallLengthsFollowTheDifficultyAndOtherValuesKeepThem) {
    struct Case {
        std::vector<int> difficulties;  // applied in order
        std::array<int, 5> lengths;
    };
    const Case cases[] = {
        {{}, {2, 2, 2, 2, 2}},         // before the run director sets them
        {{1}, {2, 2, 2, 3, 3}},        // Easy
        {{2}, {2, 2, 3, 3, 4}},        // Medium
        {{3}, {2, 3, 3, 4, 4}},        // Hard
        {{0}, {2, 2, 2, 2, 2}},        // no such difficulty: unchanged
        {{2, 4}, {2, 2, 3, 3, 4}},     // unchanged keeps Medium's, not the default
        {{3, -1}, {2, 3, 3, 4, 4}},
        {{1, 3}, {2, 3, 3, 4, 4}},     // a later valid value replaces
    };
    for (const Case& c : cases) {
        DungeonPlan plan;
        for (int d : c.difficulties) plan.SetBuildParameters(d);
        EXPECT_EQ(plan.HallLengthPossibilities(), c.lengths) << c.difficulties.size();
    }
}

TEST(DungeonPlanTest, DrawnHallLengthsComeFromTheDifficultysLengths) {
    struct Case {
        int difficulty;
        std::set<int> lengths;  // every length seen over the plan's later halls
    };
    const Case cases[] = {{1, {2, 3}}, {2, {2, 3, 4}}, {3, {2, 3, 4}}, {7, {2}}};
    for (const Case& c : cases) {
        DrawnPlan drawn(5, c.difficulty);
        const std::vector<int>& lengths = drawn.plan.FixedHallLengths();
        EXPECT_EQ(std::set<int>(lengths.begin() + 1, lengths.end()), c.lengths) << c.difficulty;
    }
}

TEST(DungeonPlanTest, TurnTemplateFollowsThisHallAndTheNext) {
    struct Case {
        int d, n;
        Template previous, chosen;
        int complaints;  // "What did you do!?" lines
    };
    const Case cases[] = {
        {-1, 0, Template::Unset, Template::Right, 0},  // a hall going left ends in a right turn
        {-1, 1, Template::Left, Template::Right, 0},
        {1, 0, Template::Unset, Template::Left, 0},    // a hall going right ends in a left turn
        {1, -1, Template::Right, Template::Left, 0},
        {0, -1, Template::Right, Template::Left, 0},   // straight, the next hall goes left
        {0, 1, Template::Left, Template::Right, 0},    // straight, the next hall goes right
        {0, 0, Template::Left, Template::Left, 0},     // straight on: the last choice stays
        {0, 0, Template::Unset, Template::Unset, 0},
        {2, 1, Template::Left, Template::Left, 1},     // no such direction: complain, keep
        {-3, -1, Template::Right, Template::Right, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(DungeonPlan::ChooseTurnTemplate(c.d, c.n, c.previous), c.chosen) << c.d << " " << c.n;
        EXPECT_EQ(log.Count("What did you do!?"), c.complaints) << c.d << " " << c.n;
    }
}

TEST(DungeonPlanTest, PlainCellTemplateIndexByLookLevel) {
    const std::array<std::array<int, 4>, 4> byLevel{{
        {0, 1, 2, 3},    // level 0: the first four templates
        {1, 3, 5, 7},
        {2, 5, 8, 11},
        {3, 7, 11, 15},  // level 3 reaches the sixteenth template
    }};
    for (int level = 0; level < 4; ++level) {
        for (int v = 1; v <= 4; ++v) {
            EXPECT_EQ(DungeonPlan::HallTemplateIndex(v, level), byLevel[level][v - 1]) << "v " << v << " level " << level;
        }
    }
}

TEST(DungeonPlanTest, PlacedCellsTakeTheFourBagInOrderAtTheCurrentLevel) {
    GameData data;
    data.DecoFourBag.assign(DungeonPlan::DECO_FOUR_BAG_SIZE, 1);
    data.DecoFourBag[0] = 4;
    data.DecoFourBag[1] = 2;
    data.DecoFourBag[2] = 3;
    DungeonPlan plan;
    plan.LoadData(data);
    plan.SetDifficulty(8);
    EXPECT_EQ(plan.NextHallTemplateIndex(), 3);
    plan.SetDifficulty(9);  // the next cell already takes level 1's templates
    EXPECT_EQ(plan.NextHallTemplateIndex(), 3);
    plan.SetDifficulty(17);
    EXPECT_EQ(plan.NextHallTemplateIndex(), 11);
    EXPECT_EQ(plan.NextHallTemplateIndex(), 3);
}

TEST(DungeonPlanTest, LookLevelFogAndDepthEffectFollowTheDifficulty) {
    const Color start{0.0f, 0.2f, 0.4f, 1.0f};
    const Color end{1.0f, 0.6f, 0.4f, 0.0f};
    struct Case {
        int diff, level;
        Color fog;
        float density, fx;
    };
    const Case cases[] = {
        {0, 0, start, 0.0025f, 0.0f},
        {8, 0, {0.4f, 0.36f, 0.4f, 0.6f}, 0.0065f, 0.4f},
        {9, 1, {0.45f, 0.38f, 0.4f, 0.55f}, 0.007f, 0.45f},   // templates of level 1 from here
        {12, 1, {0.6f, 0.44f, 0.4f, 0.4f}, 0.0085f, 0.6f},
        {13, 2, {0.65f, 0.46f, 0.4f, 0.35f}, 0.009f, 0.65f},
        {16, 2, {0.8f, 0.52f, 0.4f, 0.2f}, 0.0105f, 0.8f},
        {17, 3, {0.85f, 0.54f, 0.4f, 0.15f}, 0.011f, 0.85f},
        {20, 3, end, 0.0125f, 1.0f},
        {30, 3, end, 0.0175f, 1.5f},                          // the fog stops, the effect grows on
        {45, 3, end, 0.025f, 2.25f},
    };
    for (const Case& c : cases) {
        DungeonPlan plan;
        const DungeonPlan::Look look = plan.SetDifficulty(c.diff, start, end);
        EXPECT_EQ(look.dungeonLevel, c.level) << c.diff;
        EXPECT_EQ(plan.DungeonLevel(), c.level) << c.diff;
        EXPECT_EQ(plan.InternalDifficulty(), c.diff);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(look.fogColor[i], c.fog[i], 1e-5f) << c.diff << " component " << i;
        EXPECT_NEAR(look.fogDensity, c.density, 1e-6f) << c.diff;
        EXPECT_NEAR(look.fxIntensity, c.fx, 1e-6f) << c.diff;
    }
}

TEST(DungeonPlanTest, TheGamesFogRunsBetweenThePalettesTwoColours) {
    DungeonPlan plan;
    EXPECT_EQ(plan.SetDifficulty(1).fogColor, Math::Lerp(ColorConsistency::FogStart, ColorConsistency::FogEnd, 0.05f));
    EXPECT_EQ(plan.SetDifficulty(25).fogColor, ColorConsistency::FogEnd);
}

TEST(DungeonPlanTest, ANewRunDrawsItsPlanAndFourBagBeforeBuilding) {
    RandomStream stream(11);
    DungeonPlan plan(&stream);
    plan.LoadData(GameData{});  // a new run's record: no plan, 250 zeros
    EXPECT_EQ(plan.MaxBuildIndex(), 2);
    EXPECT_TRUE(plan.FiveBagMega().empty());
    plan.PrepareBuild();
    EXPECT_EQ(plan.FiveBagMega().size(), std::size_t(EVENTS));
    const std::vector<int>& bag = plan.DecoFourBag();
    ASSERT_EQ(bag.size(), DungeonPlan::DECO_FOUR_BAG_SIZE);
    EXPECT_EQ(std::set<int>(bag.begin(), bag.end()), (std::set<int>{1, 2, 3, 4}));

    // A second preparation (or a continued run's) keeps what was drawn.
    const std::vector<int> mega = plan.FiveBagMega();
    const std::vector<int> four = plan.DecoFourBag();
    plan.PrepareBuild();
    EXPECT_EQ(plan.FiveBagMega(), mega);
    EXPECT_EQ(plan.DecoFourBag(), four);
}

TEST(DungeonPlanTest, ARecordWithoutAFourBagGetsAFreshOne) {
    GameData data;
    data.DecoFourBag.clear();
    DungeonPlan plan;
    plan.LoadData(data);
    plan.PrepareBuild();
    ASSERT_EQ(plan.DecoFourBag().size(), DungeonPlan::DECO_FOUR_BAG_SIZE);
    EXPECT_GE(plan.DecoFourBag()[0], 1);
    EXPECT_EQ(plan.NextHallTemplateIndex(), plan.DecoFourBag()[0] - 1);
}

TEST(DungeonPlanTest, CellsBehindTheDeskStayBareAndSpawnNothing) {
    struct Case {
        std::size_t storedSeeds;
        int decoIndex, cellBuilderIndex, moveIndex;
        Decoration decoration;
        bool turnBehind;  // a turn cell at cellBuilderIndex
    };
    const Case cases[] = {
        {0, 0, 0, 0, Decoration::DrawNewSeed, false},   // a new run: every cell draws its seed
        {3, 3, 4, 9, Decoration::DrawNewSeed, true},    // no seed stored yet: drawn even behind the desk
        {5, 2, 0, 0, Decoration::StoredSeed, false},
        {5, 2, 3, 4, Decoration::StoredSeed, false},    // the desk's own cell (its index plus one)
        {5, 2, 4, 4, Decoration::StoredSeed, false},    // ahead of the desk
        {5, 2, 2, 4, Decoration::Undecorated, true},    // one behind the desk's cell
        {5, 0, 0, 4, Decoration::Undecorated, true},
        {5, 4, 7, 10, Decoration::Undecorated, true},
        {5, 4, 9, 10, Decoration::StoredSeed, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DungeonPlan::DecorationFor(c.storedSeeds, c.decoIndex, c.cellBuilderIndex, c.moveIndex),
                  c.decoration)
            << c.decoIndex << " " << c.cellBuilderIndex << " " << c.moveIndex;
        EXPECT_EQ(DungeonPlan::TurnCellBehindDesk(c.cellBuilderIndex, c.moveIndex), c.turnBehind)
            << c.cellBuilderIndex << " " << c.moveIndex;
    }
}

TEST(DungeonPlanTest, PlainCellSeedsAreDrawnOnceStoredAndReplayedAheadOfTheDesk) {
    GameData data;
    data.DecoHallSeeds = {0.25f, 0.5f, 0.75f};
    data.DungeonMoveIndex = 3;
    RandomStream stream(3);
    DungeonPlan plan(&stream);
    plan.LoadData(data);
    EXPECT_EQ(plan.PlainCellSeed(0, 0), std::nullopt);  // behind the desk
    EXPECT_EQ(plan.PlainCellSeed(1, 2), 0.5f);          // the desk's cell
    EXPECT_EQ(plan.PlainCellSeed(2, 3), 0.75f);
    const std::optional<float> drawn = plan.PlainCellSeed(3, 4);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_GE(*drawn, 0.0f);
    EXPECT_LE(*drawn, 1.0f);
    ASSERT_EQ(plan.DecoHallSeeds().size(), 4u);
    EXPECT_EQ(plan.DecoHallSeeds()[3], *drawn);
    EXPECT_EQ(plan.PlainCellSeed(3, 4), drawn);  // the same cell placed again keeps its seed
}

TEST(DungeonPlanTest, HallsCanBePlacedWhileTheNextEventAndDirectionExist) {
    DrawnPlan drawn(4);
    const std::pair<int, bool> cases[] = {{0, true}, {1, true}, {157, true}, {158, false}, {159, false}, {-1, false}};
    for (const auto& [k, placeable] : cases) EXPECT_EQ(drawn.plan.CanPlaceHall(k), placeable) << k;
    EXPECT_FALSE(DungeonPlan().CanPlaceHall(0));  // nothing drawn yet
}

TEST(DungeonPlanTest, AnOldFormatPlanIsReplacedByAFreshOne) {
    struct Case {
        std::size_t events;
        bool legacy;
    };
    const Case cases[] = {{125, true}, {124, false}, {126, false}, {0, false}, {159, false}};
    for (const Case& c : cases) {
        GameData data;
        data.FiveBagMega.assign(c.events, 3);
        data.HallLengths.assign(40, 4);
        data.HallDirections.assign(40, 1);
        data.MaxBuildIndex = 7;
        data.DungeonMoveIndex = 12;
        data.DecoHallSeeds = {0.1f, 0.9f};
        data.DecoFourBag.assign(DungeonPlan::DECO_FOUR_BAG_SIZE, 2);
        EXPECT_EQ(DungeonPlan::IsLegacyPlan(data), c.legacy) << c.events;

        LogCapture log;
        RandomStream stream(21);
        DungeonPlan plan(&stream);
        plan.LoadData(data);
        EXPECT_EQ(log.Count("looks like we got ourselves a legacy file"), c.legacy ? 1 : 0) << c.events;
        EXPECT_EQ(plan.DecoHallSeeds(), data.DecoHallSeeds) << c.events;
        EXPECT_EQ(plan.DecoFourBag(), data.DecoFourBag) << c.events;
        if (c.legacy) {
            EXPECT_EQ(plan.FiveBagMega().size(), std::size_t(EVENTS));
            EXPECT_EQ(plan.FiveBagMega()[0], EventValue(TurnEventName::FreeChest));
            // Drawn before the run director sets the difficulty's lengths.
            EXPECT_EQ(plan.FixedHallLengths(), std::vector<int>(HALLS, 2));
            EXPECT_EQ(plan.MaxBuildIndex(), 40);    // one hall per stored length
            EXPECT_EQ(plan.DungeonMoveIndex(), 0);  // the desk starts over
        } else {
            EXPECT_EQ(plan.FiveBagMega(), data.FiveBagMega) << c.events;
            EXPECT_EQ(plan.FixedHallLengths(), data.HallLengths) << c.events;
            EXPECT_EQ(plan.FixedDirections(), data.HallDirections) << c.events;
            EXPECT_EQ(plan.MaxBuildIndex(), 7) << c.events;
            EXPECT_EQ(plan.DungeonMoveIndex(), 12) << c.events;
        }
    }
}

TEST(DungeonPlanTest, AFreshPlanSavesANewRunsValues) {
    GameData saved = test::SampleRecord();
    DungeonPlan().SaveData(saved);
    const GameData fresh;
    EXPECT_EQ(saved.FiveBagMega, fresh.FiveBagMega);
    EXPECT_EQ(saved.HallLengths, fresh.HallLengths);
    EXPECT_EQ(saved.HallDirections, fresh.HallDirections);
    EXPECT_EQ(saved.MaxBuildIndex, 2);
    EXPECT_EQ(saved.DecoHallSeeds, fresh.DecoHallSeeds);
    EXPECT_EQ(saved.DecoFourBag, std::vector<int>(DungeonPlan::DECO_FOUR_BAG_SIZE, 0));
    EXPECT_EQ(saved.DungeonMoveIndex, test::SampleRecord().DungeonMoveIndex);  // the desk's mover writes it
}

TEST(DungeonPlanTest, ASavedPlanLoadsBackIdenticalThroughTheFile) {
    DrawnPlan drawn(77, 2);
    DungeonPlan& plan = drawn.plan;
    plan.PrepareBuild();
    for (int cell = 0; cell < 30; ++cell) plan.PlainCellSeed(cell, cell);
    plan.SetMaxBuildIndex(9);
    GameData data;
    plan.SaveData(data);
    data.DungeonMoveIndex = 14;

    const std::optional<GameData> read = GameDataJson::Read(GameDataJson::Write(data));
    ASSERT_TRUE(read.has_value());
    DungeonPlan loaded;
    loaded.LoadData(*read);
    EXPECT_EQ(loaded.FiveBagMega(), plan.FiveBagMega());
    EXPECT_EQ(loaded.FixedHallLengths(), plan.FixedHallLengths());
    EXPECT_EQ(loaded.FixedDirections(), plan.FixedDirections());
    EXPECT_EQ(loaded.DecoHallSeeds(), plan.DecoHallSeeds());  // bit for bit: a seed rebuilds a cell
    EXPECT_EQ(loaded.DecoFourBag(), plan.DecoFourBag());
    EXPECT_EQ(loaded.MaxBuildIndex(), 9);
    EXPECT_EQ(loaded.DungeonMoveIndex(), 14);
}

}  // namespace
}  // namespace lex
