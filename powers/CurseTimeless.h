#pragma once
// "Timeless": while it strikes, rounds start with 0.8 of their countdown.
#include "powers/Curse.h"

namespace lex {

class CurseTimeless : public Curse {
public:
    explicit CurseTimeless(Setup setup = {}) : Curse(std::move(setup), "Timeless") {}

    void UseCurse() override;
    void RemoveCurse() override;
};

}  // namespace lex
