#pragma once
// The dungeon's plan: which event ends each hall, how long each hall is and
// which way it runs, which plain-cell template and decoration seed each plain
// cell gets, and the dungeon's look for a difficulty. The whole plan is drawn
// when a run starts and kept in the saved run, so a continued run rebuilds the
// same chain of halls. Plain state with no scene: the builder places cells
// from it, and tests build it alone with their own random stream.
//
// Hall k is _fixedHallLengths[k] plain cells and then one turn cell holding
// event _fiveBagMega[k]; it runs in direction _fixedDirections[k] (-1 left,
// 0 straight ahead, +1 right).
#include "dungeon/TurnEventName.h"
#include "engine/core/Math.h"
#include "engine/core/RandomStream.h"
#include "persistence/GameData.h"
#include "presentation/ColorConsistency.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace lex {

class DungeonPlan {
public:
    static constexpr int BAG_COUNT = 32;                     // the run's plan is always 32 bags
    static constexpr int FIRST_HALL_LENGTH = 2;
    static constexpr int NEW_RUN_MAX_BUILD_INDEX = 2;        // a new run starts with halls 0 and 1 placed
    static constexpr std::size_t LEGACY_PLAN_SIZE = 125;     // the old file format's plan length
    static constexpr std::size_t DECO_FOUR_BAG_SIZE = GameData::DECO_FOUR_BAG_SIZE;
    static constexpr int HALL_TEMPLATE_VARIANTS = 4;         // four-bag entries are 1..4
    static constexpr int LOOK_DIFFICULTY_SPAN = 20;          // the fog reaches its end colour here
    static constexpr float FOG_DENSITY_BASE = 0.0025f;
    static constexpr float FOG_DENSITY_PER_LEVEL = 0.0005f;

    // Which turn-cell template ends a hall; Unset until the first choice.
    enum class TurnTemplate { Unset, Right, Left };
    // What becomes of a plain cell's decorations when it is placed.
    enum class PlainCellDecoration { DrawNewSeed, StoredSeed, Undecorated };

    // The dungeon's look for an internal difficulty, for the builder to apply.
    struct Look {
        int dungeonLevel = 0;        // 0..3: which set of plain-cell templates
        Color fogColor{1.0f};
        float fogDensity = FOG_DENSITY_BASE;
        float fxIntensity = 0.0f;    // the depth effect's "FXIntensity"
    };

    // Draws from the given stream (a test's); none: the game's Random stream.
    explicit DungeonPlan(RandomStream* stream = nullptr) : _stream(stream) {}

    // Draws the plan onto an empty plan: the free chest's two-cell straight
    // hall, then bagCount bags of events, then every hall's length and direction.
    void GenerateFiveBags(int bagCount);
    // One entry of _hallLengthPossibilities, drawn uniformly.
    int RandomizeHallLength();
    // Hall lengths for the external difficulty (1 Easy, 2 Medium, 3 Hard);
    // any other value keeps the lengths as they are.
    void SetBuildParameters(int difficulty);
    // Before the first hall is placed: draws the plan if the run has none and
    // fills the four-bag if its first entry is still 0.
    void PrepareBuild();
    // Every four-bag entry a random integer in 1..4.
    void FillDecoFourBag();

    // Sets the look level for diff and returns the whole look.
    Look SetDifficulty(int diff, const Color& fogStart = ColorConsistency::FogStart,
                       const Color& fogEnd = ColorConsistency::FogEnd);
    static Look LookFor(int diff, const Color& fogStart, const Color& fogEnd);
    static int DungeonLevelFor(int diff);

    // The turn template at the end of a hall running in direction d when the
    // next hall runs in direction n; previous stays when neither decides.
    static TurnTemplate ChooseTurnTemplate(int d, int n, TurnTemplate previous);
    // The plain-cell template for four-bag entry v (1..4) at a look level.
    static int HallTemplateIndex(int v, int dungeonLevel);
    // The template of the next plain cell placed, at the current look level;
    // takes the next four-bag entry.
    int NextHallTemplateIndex();

    // A turn cell strictly behind the desk at load spawns no event objects.
    static bool TurnCellBehindDesk(int cellBuilderIndex, int dungeonMoveIndex);
    // A plain cell with no stored seed draws one; one on or ahead of the desk
    // uses its stored seed; one behind the desk stays undecorated.
    static PlainCellDecoration DecorationFor(std::size_t storedSeeds, int decoIndex, int cellBuilderIndex,
                                             int dungeonMoveIndex);
    // The seed to decorate plain cell decoIndex with (a new one is drawn and
    // stored); none when the cell stays undecorated.
    std::optional<float> PlainCellSeed(int decoIndex, int cellBuilderIndex);

    // Whether hall k can be placed: it reads entry k + 1 of the events and directions.
    bool CanPlaceHall(int k) const;

    // An old-format plan is known only by its length.
    static bool IsLegacyPlan(const GameData& data);
    // Appends the stored plan (or draws a fresh one for a legacy file).
    void LoadData(const GameData& data);
    void SaveData(GameData& data) const;

    const std::vector<int>& FiveBagMega() const { return _fiveBagMega; }
    const std::vector<int>& FixedHallLengths() const { return _fixedHallLengths; }
    const std::vector<int>& FixedDirections() const { return _fixedDirections; }
    const std::array<int, 5>& HallLengthPossibilities() const { return _hallLengthPossibilities; }
    const std::vector<float>& DecoHallSeeds() const { return _decoHallSeeds; }
    const std::vector<int>& DecoFourBag() const { return _decoFourBag; }
    int MaxBuildIndex() const { return _maxBuildIndex; }
    void SetMaxBuildIndex(int index) { _maxBuildIndex = index; }
    int DungeonMoveIndex() const { return _dungeonMoveIndex; }
    int InternalDifficulty() const { return _internalDifficulty; }
    int DungeonLevel() const { return _dungeonLevel; }

private:
    RandomStream& Draws() const;
    std::vector<int> DrawBag(int bagIndex);

    RandomStream* _stream;
    std::array<int, 5> _hallLengthPossibilities{2, 2, 2, 2, 2};
    static constexpr std::array<int, 4> _fiveBagStarter{
        EventValue(TurnEventName::LockedChest), EventValue(TurnEventName::Shop), EventValue(TurnEventName::Well),
        EventValue(TurnEventName::Sacrifice)};
    std::vector<int> _fiveBagMega;
    std::vector<int> _fixedHallLengths;
    std::vector<int> _fixedDirections;
    std::vector<float> _decoHallSeeds;
    std::vector<int> _decoFourBag = std::vector<int>(DECO_FOUR_BAG_SIZE, 0);
    int _decoFourBagIndexer = 0;  // not saved: the build replays the bag from its start
    int _maxBuildIndex = NEW_RUN_MAX_BUILD_INDEX;
    int _dungeonMoveIndex = 0;
    int _internalDifficulty = 0;
    int _dungeonLevel = 0;
};

}  // namespace lex
