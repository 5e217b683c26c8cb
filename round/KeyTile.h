#pragma once
// A letter tile of the guess row. Pressing it types its letter into the
// guess and dims the tile until the letter is taken back (backspace, or the
// guess is submitted). The row and the run director are found when the tile
// is made; a tile that finds no row stays inert.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "round/InputTile.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {

class GameManager;
class InputField;

class KeyTile : public InputTile {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr float USED_FACE_ALPHA = 0.5f;

    // Scene-set values (the letter tile's template fills them).
    struct Setup {
        lex::InputTile::Setup tile;
        Ref<AudioSource> audioSource;
        std::vector<Clip> moveSounds;
    };

    explicit KeyTile(Setup setup);

    // Types the letter, unless input is ignored, a tutorial page shows or the tile is used.
    void Interact() override;
    // Marks the tile used, hides its letter and hands the letter to the row.
    void InputTile();
    // Takes the letter back: the tile shows again and can be pressed.
    void RestoreTile();
    void AssignCharacter(char ch);
    char GetChar() const { return _tileCharacter; }
    // Knows only "Move".
    void PlaySound(const std::string& tag);

    bool IsUsed = false;

protected:
    void Awake() override;
    float RestingFaceAlpha() const override { return IsUsed ? USED_FACE_ALPHA : 1.0f; }
    float RestingCharAlpha() const override { return IsUsed ? 0.0f : 1.0f; }

private:
    char _tileCharacter = ' ';
    Ref<InputField> _inputField;
    Ref<GameManager> _gameManager;
    Ref<AudioSource> _audioSource;
    std::vector<Clip> _moveSounds;
};

}  // namespace lex
