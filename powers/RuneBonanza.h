#pragma once
// The bonanza rune: turns plain words on the board into bonanza words, one
// every CONVERT_GAP seconds (a short list almost wholly, a long one at about
// its chance). A found bonanza word soft-reveals random letters of the
// board, each with a burst (BonanzaReveal); under the super-bonanza buff
// every found word does, a little.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "powers/Rune.h"

#include <string>
#include <vector>

namespace lex {

class BoardWord;

class RuneBonanza : public Rune {
public:
    static constexpr float CONVERT_GAP = 0.1f;

    struct Effects {
        Template bonanzaFX;  // the burst on a letter a bonanza word reveals
    };

    RuneBonanza();
    void SetEffects(Effects effects) { _effects = std::move(effects); }

    // A drop: +2 if r > 0.85, else +1.
    static int DropIncrement(float r);
    // Each candidate's share of a use at a level.
    static float ChanceFor(int level);

    void UpgradeRuneRandomly(bool up) override;
    void AdvancedCheck() override;
    void UpdateRuneEffectStrength() override;
    void LockSpriteCheck() override;
    std::string Description() const override;

    // A found word of numChars letters reveals numChars - 3 letters, kept
    // within [minClamp, maxClamp]; the one-argument form is a bonanza word's.
    void BonanzaReveal(int numChars) { BonanzaReveal(numChars, 1, 3); }
    void BonanzaReveal(int numChars, int minClamp, int maxClamp);

    float ConvertChance() const { return _convertChance; }
    bool BusyConverting() const { return _busyConverting; }
    // Plain words a use could convert, in board order.
    std::vector<BoardWord*> Candidates() const;

private:
    Routine ConvertRoutine(std::vector<Ref<BoardWord>> candidates);

    Effects _effects;
    float _convertChance = 0.4f;
    bool _busyConverting = false;
};

}  // namespace lex
