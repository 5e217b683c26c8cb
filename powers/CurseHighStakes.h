#pragma once
// "High Stakes": once it has struck, a lost life costs two (the run director
// reads ReadyToKill when the player loses one), until the curse is lifted.
#include "powers/Curse.h"

namespace lex {

class CurseHighStakes : public Curse {
public:
    explicit CurseHighStakes(Setup setup = {}) : Curse(std::move(setup), "High Stakes") {}

    void UseCurse() override;
    void RemoveCurse() override;

    bool ReadyToKill = false;
};

}  // namespace lex
