#pragma once
// "Runeless": each strike disables a new choice of runes; lifting frees them.
#include "powers/Curse.h"

namespace lex {

class CurseRuneless : public Curse {
public:
    explicit CurseRuneless(Setup setup = {}) : Curse(std::move(setup), "Runeless") {}

    void UseCurse() override;
    void RemoveCurse() override;
};

}  // namespace lex
