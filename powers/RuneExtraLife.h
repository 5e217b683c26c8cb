#pragma once
// The extra-life rune: gives back a lost heart. It refuses with every heart
// full, and with none left (the run is lost then).
#include "powers/Rune.h"

#include <string>

namespace lex {

class RuneExtraLife : public Rune {
public:
    static constexpr int FULL_LIVES = 3;

    RuneExtraLife();

    // A drop: always one charge (no draw is taken).
    static int DropIncrement(float) { return 1; }

    void UpgradeRuneRandomly(bool up) override;
    void AdvancedCheck() override;
    void LockSpriteCheck() override;
    std::string Description() const override;
};

}  // namespace lex
