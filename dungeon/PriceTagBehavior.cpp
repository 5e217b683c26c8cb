/*
 * Turns a price into one of six stored texts and passes clicks on to the ware. References are
 * resolved at each use, so a tag whose ware has gone ignores the click.
 */
#include "dungeon/PriceTagBehavior.h"

#include "powers/SimpleLootBehavior.h"

namespace lex {

int PriceTagBehavior::FaceOf(int price) {
    if (price == TOP_PRICE) return PRICE_FACES - 1;
    // Price 3 gives face 2; 0, 6 and 7 have no face and give -1.
    if (price >= 1 && price < PRICE_FACES) return price - 1;
    return -1;
}

void PriceTagBehavior::SetPricetagVisual(int price) {
    const int face = FaceOf(price);
    WorldText* text = _setup.renderer.Get();
    if (face < 0 || !text) return;
    const std::string& shown = _setup.priceMaterials[static_cast<std::size_t>(face)];
    if (!shown.empty()) text->SetText(shown);
}

void PriceTagBehavior::SetMyItem(SimpleLootBehavior* item) { _myItem = item; }

void PriceTagBehavior::InsufficientAnimation() {
    if (Animator* animator = _setup.animator.Get()) animator->SetTrigger("NotEnoughCash");
}

void PriceTagBehavior::Interact() {
    if (SimpleLootBehavior* item = _myItem.Get()) item->Interact();
}

const std::string& PriceTagBehavior::Shown() const {
    // Static, so the returned reference stays valid when there is no text.
    static const std::string none;
    const WorldText* text = _setup.renderer.Get();
    return text ? text->Text() : none;
}

}  // namespace lex
