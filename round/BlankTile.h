#pragma once
// A place of the guess row that holds no letter: it fills the row up to
// eight places and, in the split layout, stands between the two groups.
#include "round/InputTile.h"

namespace lex {

class BlankTile : public InputTile {
public:
    using InputTile::InputTile;
};

}  // namespace lex
