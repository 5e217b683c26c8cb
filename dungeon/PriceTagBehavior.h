#pragma once
// A price tag before one of the shop's wares: it shows the ware's price, a
// click on it is a click on the ware while the ware is there, and it shakes
// ("NotEnoughCash") when the player's coins fall short.
#include "engine/core/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/WorldText.h"
#include "powers/LootPriceTag.h"
#include "presentation/Interactable.h"

#include <array>
#include <string>

namespace lex {

class SimpleLootBehavior;

class PriceTagBehavior : public Interactable, public LootPriceTag {
public:
    static constexpr int PRICE_FACES = 6;  // prices 1 to 5 at 0 to 4, price 8 at 5
    static constexpr int TOP_PRICE = 8;

    // Template-set values.
    struct Setup {
        Ref<WorldText> renderer;  // the tag's lettering
        std::array<std::string, PRICE_FACES> priceMaterials;  // what it shows for each price; empty keeps the face
        Ref<Animator> animator;  // trigger "NotEnoughCash"
    };

    PriceTagBehavior() = default;
    explicit PriceTagBehavior(Setup setup) : _setup(std::move(setup)) {}

    // Which face a price shows: its place in priceMaterials, or -1 when it has none.
    static int FaceOf(int price);
    void SetPricetagVisual(int price);
    void SetMyItem(SimpleLootBehavior* item);
    SimpleLootBehavior* MyItem() const { return _myItem.Get(); }
    void InsufficientAnimation() override;

    void Interact() override;
    void MouseOverStart() override {}
    void MouseOverEnd() override {}

    const std::string& Shown() const;

private:
    Setup _setup;
    Ref<SimpleLootBehavior> _myItem;
};

}  // namespace lex
