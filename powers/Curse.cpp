/*
 * Keeps the count of rounds and the effects shared by the kinds of curse, which call these methods
 * and add their own harm. Activating sets the count to full and each strike takes one off. Lifting
 * clears the active flag and hides the icon but leaves the count alone, so the caller must watch
 * RemainingCharges and decide when to lift.
 */
#include "powers/Curse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiText.h"
#include "powers/CurseDirector.h"
#include "powers/RuneManager.h"

#include <string>

namespace lex {

Curse::Curse(Setup setup, std::string curseName) : _curseName(std::move(curseName)), _setup(std::move(setup)) {}

void Curse::Start() {
    _runeManager = FindObjectOfType<RuneManager>(true);
    if (!Director()) Log::Error("NO GAME MANAGER FOUND!");
}

CurseDirector* Curse::Director() const { return CurseDirector::Of(*this); }

void Curse::ActivateCurse() {
    Log::Info("Activating Curse: {}", _curseName);
    IsActive = true;
    RemainingCharges = _baseCharges;
}

void Curse::RemoveCurse() {
    IsActive = false;
    Log::Info("Removing Curse: {}", _curseName);
    if (GameObject* icon = _setup.visualMainObject.Get()) icon->SetActive(false);
}

void Curse::UseCurse() {
    // A full count means the first strike, so this test must come before the decrement. A curse
    // loaded with 2 rounds left doesn't show the marker again.
    if (RemainingCharges == _baseCharges) {
        if (GameObject* marker = _setup.myAttentionGrabber.Get()) marker->SetActive(true);
    }
    --RemainingCharges;
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && _setup.activationSound) {
        source->PlayOneShot(_setup.activationSound);
    }
    if (GameObject* icon = _setup.visualMainObject.Get()) icon->SetActive(true);
    // The count before this strike: 3, 2, 1 over the curse's three rounds.
    if (UiText* count = _setup.curseCountText.Get()) count->text = std::to_string(RemainingCharges + 1);
}

}  // namespace lex
