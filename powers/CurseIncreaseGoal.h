#pragma once
// "Increase Goal": each strike raises the round's goal by 10 to 15 points.
#include "powers/Curse.h"

namespace lex {

class CurseIncreaseGoal : public Curse {
public:
    explicit CurseIncreaseGoal(Setup setup = {}) : Curse(std::move(setup), "Increase Goal") {}

    static constexpr int MIN_INCREASE = 10;
    static constexpr int MAX_INCREASE = 15;  // included

    void UseCurse() override;
};

}  // namespace lex
