#pragma once
// What a loot item asks of the well that raised it: once the item is taken
// the well may be used again. The well (its own Part, still to come) implements it.
namespace lex {

class LootWell {
public:
    virtual ~LootWell() = default;
    virtual void ResetWell() = 0;
};

}  // namespace lex
