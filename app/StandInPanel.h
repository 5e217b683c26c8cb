#pragma once
// The choices of a stand-in screen (the main menu's and the victory screen's,
// until those screens are built): buttons the mouse clicks, and a highlight
// the keyboard moves with the arrow keys or Tab and takes with Return, Space
// or the keypad's Enter. Choices that cannot be taken are skipped; the
// highlight follows the mouse when it rests on a choice.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace lex {

class Button;
class UiImage;

class StandInPanel : public Component {
public:
    struct Choice {
        Ref<Button> button;
        Ref<UiImage> highlight;  // the brass frame shown round the highlighted choice
    };

    explicit StandInPanel(std::vector<Choice> choices);

    // The highlighted choice, -1 when none can be taken.
    int Highlighted() const { return _highlighted; }

protected:
    void Start() override;
    void Update() override;

private:
    bool CanTake(int index) const;
    void Highlight(int index);
    void Move(int step);

    std::vector<Choice> _choices;
    int _highlighted = -1;
};

}  // namespace lex
