#pragma once
// STAND-IN for the dungeon layout, until it is built. Contract kept:
// SetBuildParameters(difficulty) and SetDifficulty(diff) remember what the
// run director told them; no cells are generated (the table mover counts
// cells on its own).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <vector>

namespace lex {

class ContinueButton;
class GameObject;
class ParticleEffect;
class RenderSettings;
class TableMover;

class DungeonBuilder : public Component {
public:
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
    };

    DungeonBuilder() = default;
    explicit DungeonBuilder(Setup setup) : _setup(std::move(setup)) {}

    void SetBuildParameters(int difficulty) { _buildDifficulty = difficulty; }
    void SetDifficulty(int diff) { _difficulty = diff; }
    int BuildDifficulty() const { return _buildDifficulty; }
    int Difficulty() const { return _difficulty; }

    // Every event arrow placed so far registers itself here.
    std::vector<Ref<ContinueButton>> ContinueButtons;

private:
    Setup _setup;
    int _buildDifficulty = 1;
    int _difficulty = 1;
};

}  // namespace lex
