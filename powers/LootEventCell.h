#pragma once
// What a loot item asks of the event cell it lies in: a purchase pleases
// the shop, a blessing completes the event and holds the player there until
// its rune is chosen, and too few coins for a price makes the merchant and
// the price tag complain. The event cell's handler (dungeon/) implements it.
namespace lex {

class LootEventCell {
public:
    virtual ~LootEventCell() = default;

    virtual void ShopPatronize() = 0;
    virtual void SetComplete() = 0;
    // The cell's arrow shows it is busy; the player cannot leave yet.
    virtual void DenyEscapeWhileBusy() = 0;
    // The busy spell is over (a blessing's rune chosen): the player may leave.
    virtual void SetBusy(bool busy) = 0;
    virtual void InsufficientFunds() = 0;
};

}  // namespace lex
