#pragma once
// The guess row's interface, assembled in code: the panel and its shadow,
// the row of eight places, the five function tiles, the guess text, the
// wrong-guess mark and the quit control with its gauge, laid out for wide and
// tall windows. The run's scene builds it; the row's tests build it the same way.
#include "engine/core/Ref.h"
#include "presentation/Interactable.h"

#include <functional>
#include <string>
#include <vector>

namespace lex {

class Button;
class Camera;
class FunctionTile;
class GameManager;
class GameObject;
class HiddenWordManager;
class InputField;
class MobileUI;
class Scene;
class Transform;

struct GuessEntryPanelSetup {
    Ref<GameManager> gameManager;    // empty: found by type
    Ref<HiddenWordManager> board;    // empty: found by type
    std::function<bool(const std::string&)> boardStandIn;  // for a row tested without a board
    bool useSplitInput = true;
    // Off when the panel is put in an element that moves (the run's row
    // holder): a safe-area fit would pin it to the screen and undo the move.
    bool fitSafeArea = true;
};

struct GuessEntryPanel {
    Ref<InputField> inputField;
    Ref<FunctionTile> zoomTile;
    Ref<MobileUI> panel;
    Ref<Button> quitButton;
    Ref<GameObject> root;
};

// Builds the panel under a canvas (or an element filling it).
GuessEntryPanel BuildGuessEntryPanel(Scene& scene, Transform& canvas, const GuessEntryPanelSetup& setup);

// The pointer (drawn cursor, clicks on 3D objects), the physical keyboard
// driving the row (its number keys using the runes, in slot order), and the
// interface's click sounds.
void BuildPointerAndKeys(Scene& scene, Camera& camera, const GuessEntryPanel& panel,
                         std::vector<Ref<Interactable>> runes = {});

}  // namespace lex
