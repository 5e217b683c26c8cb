#pragma once
// STAND-IN for the loot manager, until loot is built. Contract kept:
//   - IsBusy is false and BuffRoutine() ends at once (no buff acts yet);
//   - DropRandom() and DropFixed(type) count the drops and log them (no loot
//     piece appears; EscapeKeyCount stays 0);
//   - UpdateGold(goldCount) shows the run's gold on screen;
//   - UpdateSkillCoin(coinID) shows that skill coin as earned.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "powers/LootTypes.h"

#include <array>

namespace lex {

class UiImage;
class UiText;

class LootManager : public Component {
public:
    static constexpr int SKILL_COINS = 3;
    static constexpr int LOOT_TYPES = static_cast<int>(LootType::Permabuff) + 1;

    // Scene-set values.
    struct Setup {
        Ref<UiText> goldText;
        std::array<Ref<UiImage>, SKILL_COINS> skillCoinImages;
    };

    LootManager() = default;
    explicit LootManager(Setup setup) : _setup(std::move(setup)) {}
    ~LootManager() override;

    // The loot manager of the current scene.
    static LootManager* Instance();

    bool IsBusy = false;
    int EscapeKeyCount = 0;

    Routine BuffRoutine();
    void DropRandom();
    void DropFixed(LootType type);
    void UpdateGold(int goldCount);
    void UpdateSkillCoin(int coinID);

    int RandomDrops() const { return _randomDrops; }
    int FixedDrops() const { return _fixedDrops; }
    int FixedDrops(LootType type) const;
    int ShownGold() const { return _shownGold; }
    bool SkillCoinShown(int coinID) const;

protected:
    void Awake() override;

private:
    Setup _setup;
    int _randomDrops = 0;
    int _fixedDrops = 0;
    std::array<int, LOOT_TYPES> _fixedByType{};
    int _shownGold = 0;
    std::array<bool, SKILL_COINS> _coinsShown{};
};

}  // namespace lex
