#pragma once
// The guess row: the big word's letters dealt as tiles in scrambled order,
// filled up to eight places with blank tiles, and the five function tiles
// beside it. The player presses letter tiles (or types) to spell a guess;
// enter hands it to the board, with a green or red flash of the row's panel,
// and after a correct guess the enter tile offers to type that word again.
// The row also owns the two-press quit to the main menu.
//
// Row order is the order of the row container's children; which end the
// player sees on the left is the scene's choice.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Image.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "frontend/KeyboardTarget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lex {

class BlankTile;
class GameManager;
class HiddenWordManager;
class InputTile;
class KeyTile;
class MobileUI;

class InputField : public KeyboardTarget {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr float FADE_DELAY = 0.1f;
    static constexpr float CLEAR_DELAY = 1.0f;
    static constexpr int GRID_SIZE = 8;
    static constexpr float REVEAL_WAIT = 0.25f;         // from the deal's sound to the panel showing
    static constexpr float WRONG_INDICATOR_TIME = 1.0f;
    static constexpr float QUIT_HOLD_TIME = 1.0f;       // the quit gauge stays full this long
    static constexpr float QUIT_DRAIN_TIME = 2.0f;      // then empties over this long
    static constexpr const char* QUIT_SCENE = "HomeMenu";

    // Scene-set values.
    struct Setup {
        Template tileTemplate;       // a letter tile (carries a KeyTile)
        Template blankTileTemplate;  // a blank tile (carries a BlankTile)
        Ref<GameObject> inputFieldGrid;   // the row; its child order is the row order
        Ref<GameObject> blankTileParent;  // holds the blank tiles while the row is not split (kept hidden)
        Ref<HiddenWordManager> hwm;       // found by type when empty
        Ref<GameManager> gameManager;     // found by type when empty
        Ref<InputTile> splitInputTile, backspaceTile, enterTile, shuffleTile, zoomTile;
        Ref<UiText> submissionText;
        Ref<MobileUI> mobileInputField;
        Ref<UiImage> buttonImage;  // the split tile's picture
        ImagePtr splitSprite, centerSprite;
        Ref<UiImage> areYouSureImage;  // the quit gauge, a radial fill
        Ref<AudioSource> audioSource;
        Clip tilesEnterSound;
        bool useSplitInput = true;
        Ref<UiImage> wrongIndicator;
        // Judges guesses where a scene has no board (a demo, a test); the board wins when both are there.
        std::function<bool(const std::string&)> boardStandIn;
    };

    explicit InputField(Setup setup);

    void InitializeTiles(const std::string& word);
    // Deals the row in (true) or clears it (false); start it as a routine.
    Routine TileReveal(bool enter);
    void KeyboardInterfaceSubmitChar(char c) override;
    void InputThisTile(char c);
    void BackSpace() override;
    void SubmitWord() override;
    void Shuffle() override;
    void SmartFill();
    void ToggleSplitState();
    void Zoom();
    void ZoomIn();
    void ZoomOut();
    // Through the zoom tile, as its zoom-in or zoom-out would.
    void WheelZoom(bool in) override;
    void TryQuit() override;
    void SmallVibration();

    bool UseSplitInput;
    bool IgnoreInput = false;
    bool InputFieldBusy = false;

    // What the player sees, for the scene and the tests.
    const std::string& Submission() const { return _submission; }
    const std::string& SmartFillSubmission() const { return _smartFillSubmission; }
    const std::vector<Ref<KeyTile>>& CharacterTiles() const { return _characterTiles; }
    const std::vector<Ref<BlankTile>>& BlankTiles() const { return _blankTiles; }
    // The row's places in row order: letters as they are, '_' for a blank.
    std::string RowOrder() const;
    bool ReadyToQuit() const { return _readyToQuit; }
    bool Indicating() const { return _indicating; }

protected:
    void Awake() override;
    void Start() override;

private:
    void UpdateSubmission(char c);
    void ShowSubmission();
    void CheckButtonState();
    void SplitTiles();
    bool Judge(const std::string& guess);
    void RestoreUsedTiles();
    void ReorderBy(const std::string& guess);
    KeyTile* FirstTile(char c, bool used) const;
    Transform* Row() const;
    void ClearTiles();
    Routine FadeInRoutine();
    Routine FadeOutRoutine();
    Routine WrongIndicatorRoutine();
    Routine QuitCooldownRoutine();

    Template _tileTemplate;
    Template _blankTileTemplate;
    std::vector<Ref<KeyTile>> _characterTiles;
    std::vector<Ref<BlankTile>> _blankTiles;
    Ref<GameObject> _inputFieldGrid;
    Ref<GameObject> _blankTileParent;
    Ref<HiddenWordManager> _hwm;
    Ref<GameManager> _gameManager;
    std::string _smartFillSubmission;
    std::string _submission;
    Ref<InputTile> _splitInputTile, _backspaceTile, _enterTile, _shuffleTile, _zoomTile;
    Ref<UiText> _submissionText;
    Ref<MobileUI> _mobileInputField;
    Ref<UiImage> _buttonImage;
    ImagePtr _splitSprite, _centerSprite;
    Ref<UiImage> _areYouSureImage;
    bool _readyToQuit = false;
    Ref<AudioSource> _audioSource;
    Clip _tilesEnterSound;
    bool _indicating = false;
    Ref<UiImage> _wrongIndicator;
    std::function<bool(const std::string&)> _boardStandIn;
};

}  // namespace lex
