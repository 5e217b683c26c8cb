#pragma once
// The dungeon's layout in the world: it owns the run's plan (DungeonPlan),
// places its halls from templates a little ahead of the desk, hands every
// placed cell to the table mover in placing order, and sets the dungeon's
// look (fog, the depth effect, which plain cells) for the difficulty. At the
// run's start it places the halls of the loaded (or a new) plan two frames
// after the load and puts the desk back on its saved cell; one more hall is
// placed each time the desk leaves an event cell (IncrementIndexBuild, also
// the developer key F11).
#include "dungeon/DungeonPlan.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "persistence/IDataPersistence.h"

#include <vector>

namespace lex {

class ContinueButton;
class DungeonCellPiece;
class GameObject;
class ParticleEffect;
class RenderSettings;
class TableMover;

class DungeonBuilder : public Component, public IDataPersistence {
public:
    static constexpr int MIN_HALL_TEMPLATES = 16;  // four variants at each of four look levels

    // Scene-set values.
    struct Setup {
        Template rightTurnTemplate;   // ends a hall whose way on opens on the cell's local +X
        Template leftTurnTemplate;    // ... on its local -X (its arrow on the left)
        // The plain cells, indexed by four-bag entry v (1..4) and look level L
        // as v * (L + 1) - 1: at least 16 entries.
        std::vector<Template> hallVariationTemplates;
        Ref<GameObject> startPosition;  // where the chain starts (read once, when the builder starts)
        float cellDistance = 6.0f;      // from one cell's origin to the next
        Ref<TableMover> tableMover;     // found by type when empty
        Ref<ParticleEffect> depthVFX;   // its float "FXIntensity" follows the difficulty
        Ref<RenderSettings> look;       // the scene's look: its fog colour and density follow the difficulty
        // How the plan's fog maps onto this scene's: the colour is multiplied
        // by fogTint and the density by fogDensityScale (the plan's numbers
        // are those of a thinner fog than ours).
        Color fogTint{1.0f};
        float fogDensityScale = 1.0f;
    };

    DungeonBuilder() : DungeonBuilder(Setup{}) {}
    explicit DungeonBuilder(Setup setup);

    // Hall lengths for the chosen difficulty (1 Easy, 2 Medium, 3 Hard).
    void SetBuildParameters(int difficulty) { _plan.SetBuildParameters(difficulty); }
    // The look for the difficulty level: fog, depth effect, plain-cell level.
    void SetDifficulty(int diff);
    // Places hall CurrentBuildIndex() of the plan: its plain cells and its turn cell.
    void DunGenFixed();
    // One more hall ahead: what leaving an event cell does.
    void IncrementIndexBuild();
    int RandomizeHallLength() { return _plan.RandomizeHallLength(); }
    void GenerateFiveBags(int bagCount) { _plan.GenerateFiveBags(bagCount); }

    // Also starts DelayBuild, which places the loaded (or new) plan's halls.
    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;
    Routine DelayBuild();

    // Every event arrow placed so far registers itself here.
    std::vector<Ref<ContinueButton>> ContinueButtons;

    const DungeonPlan& Plan() const { return _plan; }
    DungeonPlan& Plan() { return _plan; }
    int MaxBuildIndex() const { return _plan.MaxBuildIndex(); }
    int CurrentBuildIndex() const { return _currentBuildIndex; }
    int CellBuilderIndex() const { return _cellBuilderIndex; }
    int DecoIndex() const { return _decoIndex; }
    int InternalDifficulty() const { return _plan.InternalDifficulty(); }
    int DungeonLevel() const { return _plan.DungeonLevel(); }
    // The load-time build has placed its halls and put the desk on its cell.
    bool IsBuilt() const { return _built; }
    // The unit vector of a hall direction (-1, 0, +1).
    static Vec3 DirectionVector(int direction);

protected:
    void Start() override { TakeStartPosition(); }
    void Update() override;

private:
    void TakeStartPosition();
    TableMover* Mover();
    // Builds template at the next place along the hall, turned to look along it.
    GameObject& PlaceCell(const Template& cell);
    DungeonCellPiece& PieceOf(GameObject& cell);
    void PlacePlainCell();
    void PlaceTurnCell(int k);

    Setup _setup;
    DungeonPlan _plan;
    DungeonPlan::TurnTemplate _templateSet = DungeonPlan::TurnTemplate::Unset;
    int _currentBuildIndex = 0;
    int _decoIndex = 0;
    int _cellBuilderIndex = 0;
    int _hallDirection = 0;
    Vec3 _hallDirectionVector{0.0f, 0.0f, 1.0f};
    Vec3 _currentPosition{0.0f};
    bool _startTaken = false;
    bool _built = false;
    RoutineHandle _delayBuild;
};

}  // namespace lex
