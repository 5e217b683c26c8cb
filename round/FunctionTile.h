#pragma once
// A function tile beside the guess row: backspace, enter (or smart fill),
// shuffle, split and zoom; the keyboard's wheel also reaches the zoom tile's
// zoom-in and zoom-out. A tile that is not active, and every tile while input
// is ignored or a tutorial page shows, does nothing when pressed.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "round/InputTile.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {

class GameManager;
class InputField;

class FunctionTile : public InputTile {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    enum class Function { Backspace = 0, Enter = 1, Shuffle = 2, Split = 3, Zoom = 4, ZoomIn = 5, ZoomOut = 6 };

    // Scene-set values. The row and the run director are found by type when left empty.
    struct Setup {
        lex::InputTile::Setup tile;
        Ref<InputField> inputField;
        Ref<GameManager> gameManager;
        std::vector<Clip> wooshInSound;
        Ref<AudioSource> audioSource;
        Function function = Function::Enter;
    };

    explicit FunctionTile(Setup setup);

    void Interact() override;
    void ApplyFunction(Function func);
    // Knows only "WooshIn".
    void PlaySound(const std::string& tag);

    Function GetFunction() const { return _function; }
    static const char* FunctionName(Function func);

protected:
    void Awake() override;
    // The tile's entrance sounds its woosh.
    void OnFadeInStarted() override { PlaySound("WooshIn"); }

private:
    Ref<InputField> _inputField;
    Ref<GameManager> _gameManager;
    std::vector<Clip> _wooshInSound;
    Ref<AudioSource> _audioSource;
    Function _function;
};

}  // namespace lex
