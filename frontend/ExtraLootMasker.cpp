/*
 * Slides a panel in and out by changing the height of its mask. The toggles set only a goal inset;
 * Update eases the current inset towards it and ApplyMask turns the result into a height. Awake
 * has to run before that, as it finds the full height the sum starts from.
 */
#include "frontend/ExtraLootMasker.h"

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "frontend/DictionaryController.h"
#include "frontend/ToolTipManager.h"
#include "presentation/UISoundManager.h"

#include <algorithm>
#include <cmath>

namespace lex {

ExtraLootMasker::ExtraLootMasker(Setup setup) : _setup(std::move(setup)) {}

void ExtraLootMasker::Awake() {
    if (!_setup.dictionaryUI) _setup.dictionaryUI = FindObjectOfType<DictionaryController>(true);
    if (!_setup.toolTipManager) _setup.toolTipManager = FindObjectOfType<ToolTipManager>(true);
    // Read before ApplyMask first shrinks the mask; read afterwards, the reduced height would pass
    // for the full one.
    if (RectTransform* mask = _setup.rectangleMask.Get()) _fullHeight = std::max(0.0f, mask->sizeDelta.y);
    ApplyMask();
}

void ExtraLootMasker::Update() {
    if (_currentMaskDist == _goalMaskDist) return;
    _currentMaskDist = Math::SmoothDamp(_currentMaskDist, _goalMaskDist, _maskVel, SMOOTH_TIME, Time::DeltaTime());
    // Snapping onto the goal makes the two values exactly equal, which the early return above
    // needs to end the motion.
    if (std::abs(_currentMaskDist - _goalMaskDist) < 0.01f) {
        _currentMaskDist = _goalMaskDist;
        _maskVel = 0.0f;
    }
    ApplyMask();
}

// The mask keeps its top edge; its height is what the inset leaves of it.
void ExtraLootMasker::ApplyMask() {
    RectTransform* mask = _setup.rectangleMask.Get();
    if (!mask) return;
    // With a full height of 400, an inset of 100 leaves 300, and 496 would give -96, so it is held
    // at 0.
    mask->sizeDelta.y = std::max(0.0f, _fullHeight - _currentMaskDist);
}

void ExtraLootMasker::ToggleUI() {
    _lootUIEnabled = !_lootUIEnabled;
    if (UISoundManager* sounds = UISoundManager::Instance()) sounds->PlaySound(UISoundManager::SoundBite::MenuOpen);
    if (!_lootUIEnabled) {
        ToggleUIOff();
        return;
    }
    if (DictionaryController* dictionary = _setup.dictionaryUI.Get()) dictionary->ToggleDictionaryOff();
    _goalMaskDist = ENABLED_MASK_DIST;
}

void ExtraLootMasker::ToggleUIOff() {
    _goalMaskDist = DISABLED_MASK_DIST;
    _lootUIEnabled = false;
    if (ToolTipManager* tips = _setup.toolTipManager.Get()) tips->ClearMessage();
}

}  // namespace lex
