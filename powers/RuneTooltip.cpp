/*
 * Each frame the hovered rune is read from the manager and its header and body are rebuilt, so
 * charges and lock state stay current while the pointer rests. With no manager, no hovered rune or
 * a hidden piece, the panel is put away.
 */
#include "powers/RuneTooltip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"
#include "powers/Rune.h"
#include "powers/RuneManager.h"

namespace lex {

std::string RuneTooltip::HeaderOf(const Rune& rune) {
    const int n = rune.GetRuneLevel();
    return rune.DisplayName() + "  " + std::to_string(n) + (n == 1 ? " charge" : " charges");
}

std::string RuneTooltip::BodyOf(const Rune& rune, const RuneManager* manager) {
    std::string body = rune.Description();
    std::string why;
    // The first match wins: a cursed rune with no charges reports the curse. Without a manager the
    // round check is passed over.
    if (rune.DisabledByCurse) why = "Disabled by a curse.";
    else if (rune.GetRuneLevel() <= 0) why = "No charges left.";
    else if (manager && manager->DisableRunesOutofGamePlay) why = "Only during a round.";
    else if (rune.IsLockedOut()) why = "Just used.";
    if (!why.empty()) body += (body.empty() ? "" : "\n") + std::string("<color=#C8A070>") + why + "</color>";
    return body;
}

void RuneTooltip::Update() {
    const RuneManager* manager = _setup.manager.Get();
    const Rune* rune = manager ? manager->HoveredRune() : nullptr;
    Show(rune && rune->PieceShown() ? rune : nullptr);
}

void RuneTooltip::Show(const Rune* rune) {
    _showing = rune != nullptr;
    // SetActive is called only on a change, although Show runs every frame.
    if (GameObject* panel = _setup.panel.Get(); panel && panel->ActiveSelf() != _showing) panel->SetActive(_showing);
    if (!rune) return;
    if (UiText* header = _setup.header.Get()) header->text = HeaderOf(*rune);
    if (UiText* body = _setup.body.Get()) body->text = BodyOf(*rune, _setup.manager.Get());
}

}  // namespace lex
