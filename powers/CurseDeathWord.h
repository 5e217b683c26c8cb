#pragma once
// "Deathword": each strike puts a death word on the board.
#include "powers/Curse.h"

namespace lex {

class CurseDeathWord : public Curse {
public:
    explicit CurseDeathWord(Setup setup = {}) : Curse(std::move(setup), "Deathword") {}

    void UseCurse() override;
};

}  // namespace lex
