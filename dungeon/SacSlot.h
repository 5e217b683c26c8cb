#pragma once
// One clickable place on the sacrifice pad: a slot (a click takes its rune
// back) or the pad's confirm button (a click confirms the sacrifice).
#include "presentation/Interactable.h"

namespace lex {

class SacpadBehavior;

class SacSlot : public Interactable {
public:
    SacSlot() = default;
    SacSlot(SacpadBehavior* pad, int fixedSlot, bool isSubmitButton)
        : _mySacpad(pad), _fixedSlot(fixedSlot), _isSubmitButton(isSubmitButton) {}

    void Interact() override;
    void MouseOverStart() override {}
    void MouseOverEnd() override {}

    void SetPad(SacpadBehavior* pad) { _mySacpad = pad; }
    int FixedSlot() const { return _fixedSlot; }
    bool IsSubmitButton() const { return _isSubmitButton; }

private:
    SacpadBehavior* _mySacpad = nullptr;  // the pad owns its slots (they are its children)
    int _fixedSlot = 0;
    bool _isSubmitButton = false;
};

}  // namespace lex
