/*
 * Keeps one highlighted choice among a row of buttons and clicks it when a confirm key goes down.
 * Both the mouse and the keys end in Highlight(), which keeps the index and the frames in step.
 * Whether a choice can be taken is asked of its button each time, not remembered.
 */
#include "app/StandInPanel.h"

#include "engine/core/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace lex {

StandInPanel::StandInPanel(std::vector<Choice> choices) : _choices(std::move(choices)) {}

void StandInPanel::Start() { Move(1); }

bool StandInPanel::CanTake(int index) const {
    if (index < 0 || index >= static_cast<int>(_choices.size())) return false;
    const Button* button = _choices[static_cast<std::size_t>(index)].button.Get();
    return button && button->IsInteractable();
}

void StandInPanel::Highlight(int index) {
    _highlighted = CanTake(index) ? index : -1;
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        if (UiImage* frame = _choices[i].highlight.Get()) frame->SetEnabled(static_cast<int>(i) == _highlighted);
    }
}

// The next choice that can be taken, going round; none stays none.
void StandInPanel::Move(int step) {
    const int n = static_cast<int>(_choices.size());
    // With nothing highlighted the search starts just outside the list: of two choices, step 1
    // goes from -1 to 0, and step -1 from 2 to 1. Adding n keeps the remainder from going
    // negative.
    int index = _highlighted >= 0 ? _highlighted : (step > 0 ? -1 : n);
    for (int k = 0; k < n; ++k) {
        index = (index + step + n) % n;
        if (CanTake(index)) {
            Highlight(index);
            return;
        }
    }
    Highlight(-1);
}

void StandInPanel::Update() {
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        const Button* button = _choices[i].button.Get();
        if (button && button->CurrentState() == Button::State::Highlighted && static_cast<int>(i) != _highlighted) {
            Highlight(static_cast<int>(i));
        }
    }
    if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Tab)) Move(1);
    if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Left)) Move(-1);
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter) || Input::GetKeyDown(Key::Space)) {
        // Asked again because the button may have gone or been switched off since it was
        // highlighted; -1 fails here too.
        if (CanTake(_highlighted)) _choices[static_cast<std::size_t>(_highlighted)].button->Click();
    }
}

}  // namespace lex
