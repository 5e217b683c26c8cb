#pragma once
// STAND-IN for the dungeon layout, until it is built. Contract kept:
// SetBuildParameters(difficulty) and SetDifficulty(diff) remember what the
// run director told them; no cells are generated (the table mover counts
// cells on its own).
#include "engine/core/Component.h"

namespace lex {

class DungeonBuilder : public Component {
public:
    void SetBuildParameters(int difficulty) { _buildDifficulty = difficulty; }
    void SetDifficulty(int diff) { _difficulty = diff; }
    int BuildDifficulty() const { return _buildDifficulty; }
    int Difficulty() const { return _difficulty; }

private:
    int _buildDifficulty = 1;
    int _difficulty = 1;
};

}  // namespace lex
