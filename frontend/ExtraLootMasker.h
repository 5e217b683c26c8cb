#pragma once
// The extra-loot panel: the escape keys, skill coins and permanent buffs
// owned (the loot manager lights their icons). It hangs under the loot
// panel behind a rectangular mask whose bottom inset slides it up out of
// sight (DISABLED_MASK_DIST) or down into view (ENABLED_MASK_DIST). Its
// button and the Left Control key toggle it; opening it closes the
// dictionary panel, and a click into the scene closes it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lex {

class DictionaryController;
class RectTransform;
class ToolTipManager;

class ExtraLootMasker : public Component {
public:
    static constexpr float ENABLED_MASK_DIST = 0.0f;
    static constexpr float DISABLED_MASK_DIST = 496.0f;
    static constexpr float SMOOTH_TIME = 0.1f;

    // Scene-set values. Missing collaborators are found by type.
    struct Setup {
        // Stretched across its parent's width, top edge fixed; its bottom
        // inset (canvas units) is the mask distance, never more than its
        // own full height, so that it closes to nothing.
        Ref<RectTransform> rectangleMask;
        Ref<DictionaryController> dictionaryUI;
        Ref<ToolTipManager> toolTipManager;
    };

    ExtraLootMasker() : ExtraLootMasker(Setup{}) {}
    explicit ExtraLootMasker(Setup setup);

    void ToggleUI();
    void ToggleUIOff();

    bool LootUIEnabled() const { return _lootUIEnabled; }
    float GoalMaskDist() const { return _goalMaskDist; }
    float CurrentMaskDist() const { return _currentMaskDist; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyMask();

    Setup _setup;
    float _fullHeight = 0.0f;  // the mask's height with nothing hidden
    float _goalMaskDist = DISABLED_MASK_DIST;
    float _currentMaskDist = DISABLED_MASK_DIST;
    float _maskVel = 0.0f;
    bool _lootUIEnabled = false;
};

}  // namespace lex
