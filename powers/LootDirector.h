#pragma once
// What the loot asks of the run director: the current cell's loot record,
// the wealth skill coin once every buff is owned, which escape keys can still
// drop and whether all three are held, the luck charges the lucky draws of
// the chests, the shop and the well spend, and the tutorial pages loot opens.
// The director (round/GameManager) implements it; the loot looks it up in its
// own scene each time, so it never holds on to a director that has gone.
#include "powers/LootTypes.h"

namespace lex {

class Component;

// The tutorial pages that loot adds (the tutorial manager's names for them).
enum class LootTutorial { BonusLoot, Escape, Blessing };

class LootDirector {
public:
    virtual ~LootDirector() = default;

    // The director of the piece's scene; none in a scene without a run.
    static LootDirector* Of(const Component& piece);

    virtual void AddLootToIndex(LootType loot) = 0;
    virtual void AddLootToIndex(PermaBuffType permabuff) = 0;
    virtual void AddLootToIndex(int miscIndex) = 0;
    virtual void RewardCoin(int coinNumber) = 0;
    // The escape key of that kind was found: it can drop no more.
    virtual void EscapeKeyFound(LootType escapeKey) = 0;
    virtual void SetReadyToEscape() = 0;
    virtual int Luck() const = 0;
    // Spends one luck charge; none are spent below nothing.
    virtual void ConsumeLuck() = 0;
    virtual void AddTutorialPage(LootTutorial page) = 0;
};

}  // namespace lex
