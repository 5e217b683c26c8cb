#pragma once
// What a priced loot item asks of its price tag: a shake when the player's
// coins fall short. The shop's price tag (dungeon/) implements it.
namespace lex {

class LootPriceTag {
public:
    virtual ~LootPriceTag() = default;
    virtual void InsufficientAnimation() = 0;
};

}  // namespace lex
