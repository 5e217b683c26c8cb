/*
 * Carries a guess from the letter tiles to the board and back to an empty guess line. A typed
 * letter becomes a press of a matching tile, InputThisTile appends a letter to _submission, and
 * SubmitWord has Judge decide the guess before it frees the used tiles and gathers the guessed
 * letters. _characterTiles keeps the order of the deal while the row's children are rearranged, so
 * letter lookups follow the deal and layout code follows the children. Dealing only appends to the
 * tile lists, so the old row must go through TileReveal(false), which ends in ClearTiles, before
 * InitializeTiles runs again.
 */
#include "round/InputField.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "presentation/HapticMaster.h"
#include "presentation/MobileUI.h"
#include "presentation/UISoundManager.h"
#include "round/BlankTile.h"
#include "round/FunctionTile.h"
#include "round/GameManager.h"
#include "round/HiddenWordManager.h"
#include "round/KeyTile.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace lex {

namespace {

// The cast to unsigned char matters: std::toupper is undefined for negative values, which a plain
// char can hold.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// An empty slot counts as not shown, so callers can pass whatever a Ref yields.
bool ShownAndEnabled(const InputTile* tile) { return tile && tile->IsActiveAndEnabled(); }

}  // namespace

InputField::InputField(Setup setup)
    : UseSplitInput(setup.useSplitInput),
      _tileTemplate(std::move(setup.tileTemplate)),
      _blankTileTemplate(std::move(setup.blankTileTemplate)),
      _inputFieldGrid(setup.inputFieldGrid),
      _blankTileParent(setup.blankTileParent),
      _hwm(setup.hwm),
      _gameManager(setup.gameManager),
      _splitInputTile(setup.splitInputTile),
      _backspaceTile(setup.backspaceTile),
      _enterTile(setup.enterTile),
      _shuffleTile(setup.shuffleTile),
      _zoomTile(setup.zoomTile),
      _submissionText(setup.submissionText),
      _mobileInputField(setup.mobileInputField),
      _buttonImage(setup.buttonImage),
      _splitSprite(std::move(setup.splitSprite)),
      _centerSprite(std::move(setup.centerSprite)),
      _areYouSureImage(setup.areYouSureImage),
      _audioSource(setup.audioSource),
      _tilesEnterSound(std::move(setup.tilesEnterSound)),
      _wrongIndicator(setup.wrongIndicator),
      _boardStandIn(std::move(setup.boardStandIn)) {}

// Scene-set references win; the search by type only fills those left empty.
void InputField::Awake() {
    if (!_hwm) _hwm = FindObjectOfType<HiddenWordManager>(true);
    if (!_gameManager) _gameManager = FindObjectOfType<GameManager>(true);
}

void InputField::Start() {
    // The picture shows what a press would change to, so a split row gets the centre sprite.
    // ToggleSplitState keeps the same pairing.
    if (_buttonImage) _buttonImage->picture = UseSplitInput ? _centerSprite : _splitSprite;
    if (_areYouSureImage) _areYouSureImage->fillAmount = 0.0f;
    if (_wrongIndicator) _wrongIndicator->color.a = 0.0f;
}

// Null when no row container was set; callers test for that before they touch children.
Transform* InputField::Row() const { return _inputFieldGrid ? &_inputFieldGrid->transform() : nullptr; }

// --- dealing and clearing ---

void InputField::InitializeTiles(const std::string& word) {
    Transform* row = Row();
    if (!row) {
        Log::Error("The guess row has no place for its tiles");
        return;
    }
    std::string scrambled;
    for (char c : word) scrambled += Upper(c);
    const int length = static_cast<int>(scrambled.size());
    // Swaps each place with a random one, so repeated letters survive and the tile count still
    // equals the word's length.
    for (int i = 0; i < length; ++i) std::swap(scrambled[i], scrambled[Random::Range(0, length)]);

    for (char c : scrambled) {
        GameObject& made = scene().Instantiate(_tileTemplate, row);
        KeyTile* tile = made.GetComponent<KeyTile>();
        if (!tile) {
            Log::Error("The letter tile template makes no letter tile");
            scene().Destroy(made);
            continue;
        }
        tile->AssignCharacter(c);
        tile->HideAtOnce();  // unseen until the fade-in reaches it, even if typed before
        _characterTiles.emplace_back(tile);
    }
    // Unsplit rows keep their blanks under the separate parent; without one they fall back to the
    // row itself.
    Transform* blankHome = UseSplitInput ? row : (_blankTileParent ? &_blankTileParent->transform() : row);
    // Blanks fill up to GRID_SIZE: a six-letter word gets two, and a word of eight or more gets
    // none.
    for (int i = length; i < GRID_SIZE; ++i) {
        GameObject& made = scene().Instantiate(_blankTileTemplate, blankHome);
        if (BlankTile* blank = made.GetComponent<BlankTile>()) _blankTiles.emplace_back(blank);
    }
    // Letters were dealt first and blanks after them, so the gap still has to be moved to the
    // middle.
    if (UseSplitInput) SplitTiles();

    StartRoutine(TileReveal(true));
    StartRoutine(FadeInRoutine());

    // The remembered word belongs to the previous letters, so it must not be offered for this row.
    _smartFillSubmission.clear();
    _submission.clear();
    ShowSubmission();
    for (InputTile* tile : {_zoomTile.Get(), _shuffleTile.Get(), _splitInputTile.Get()}) {
        if (tile) tile->SetButtonActive();
    }
    for (InputTile* tile : {_enterTile.Get(), _backspaceTile.Get()}) {
        if (tile) tile->SetButtonInactive();
    }
}

// InputFieldBusy drops after the short wait when dealing, though tiles may still be fading in.
// When clearing, it stays set until FadeOutRoutine has emptied the row.
Routine InputField::TileReveal(bool enter) {
    InputFieldBusy = true;
    if (_audioSource && _tilesEnterSound) _audioSource->PlayOneShot(_tilesEnterSound);
    co_await WaitSeconds{REVEAL_WAIT};
    co_await NextFrame{};
    if (enter) {
        InputFieldBusy = false;
        if (_mobileInputField) _mobileInputField->FadeIn();  // shows the panel, then fades it in
        co_return;
    }
    StartRoutine(FadeOutRoutine());
    // The guess goes with the row: a Return pressed later must find nothing to send.
    // The used tiles keep their dim look while they fade out.
    _submission.clear();
    ShowSubmission();
    if (_mobileInputField) _mobileInputField->FadeOut();
}

// Tiles appear one FADE_DELAY apart, letters in reverse deal order between the function tiles.
// Empty slots cost no time, but a hidden tile still uses its turn: seven letters and five function
// tiles take about 1.2 seconds.
Routine InputField::FadeInRoutine() {
    std::vector<Ref<InputTile>> order{_splitInputTile, _backspaceTile};
    for (auto it = _characterTiles.rbegin(); it != _characterTiles.rend(); ++it) order.emplace_back(it->Get());
    for (const Ref<InputTile>& tile : {_enterTile, _shuffleTile, _zoomTile}) order.push_back(tile);
    co_await NextFrame{};
    for (const Ref<InputTile>& tile : order) {
        if (!tile) continue;
        if (ShownAndEnabled(tile.Get())) tile->FadeIn();
        co_await WaitSeconds{FADE_DELAY};
    }
}

Routine InputField::FadeOutRoutine() {
    InputFieldBusy = true;
    std::vector<Ref<InputTile>> order{_splitInputTile, _backspaceTile};
    // Takes the letters from the row's children, not the deal list, because shuffling and guesses
    // have changed their order since the deal.
    if (Transform* row = Row()) {
        const std::vector<Transform*> children = row->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            order.emplace_back((*it)->gameObject().GetComponent<InputTile>());
        }
    }
    for (const Ref<InputTile>& tile : {_enterTile, _shuffleTile, _zoomTile}) order.push_back(tile);
    co_await NextFrame{};
    for (const Ref<InputTile>& tile : order) {
        // Blank tiles are passed over before the wait, so they leave no pause in the sequence.
        if (!tile || dynamic_cast<BlankTile*>(tile.Get())) continue;
        if (ShownAndEnabled(tile.Get())) tile->FadeOut();
        co_await WaitSeconds{FADE_DELAY};
    }
    // The last fade was started just one FADE_DELAY ago; destroying the tiles without this wait
    // would cut it short.
    co_await WaitSeconds{CLEAR_DELAY};
    ClearTiles();
    InputFieldBusy = false;
}

// Works from the two lists instead of the row's children, since blanks may be sitting under
// _blankTileParent. The function tiles are in neither list and stay for the next deal.
void InputField::ClearTiles() {
    const auto discard = [this](InputTile* tile) {
        if (!tile) return;
        // Out of the row at once, so a deal in this same frame finds the row empty.
        tile->transform().SetParent(nullptr, false);
        tile->gameObject().SetActive(false);
        scene().Destroy(tile->gameObject());
    };
    for (const Ref<KeyTile>& tile : _characterTiles) discard(tile.Get());
    for (const Ref<BlankTile>& tile : _blankTiles) discard(tile.Get());
    _characterTiles.clear();
    _blankTiles.clear();
}

// --- the layout ---

void InputField::SplitTiles() {
    Transform* row = Row();
    const int n = static_cast<int>(_characterTiles.size());
    if (!row || n == GRID_SIZE - 1) return;  // seven letters and one blank: nothing to split
    // Counts the children before anything moves; the target index below relies on this total of
    // letters and blanks.
    const int c = row->ChildCount();
    std::vector<Transform*> letters;
    for (Transform* child : row->Children()) {
        if (child->gameObject().GetComponent<KeyTile>()) letters.push_back(child);
    }
    // Sending the letters to the end in their current order keeps that order and leaves the blanks
    // in front. With six letters and two blanks the target index is 8 - 1 - 3 = 4, and placing
    // both blanks there in turn gives three letters, two blanks, three letters. Five letters give
    // index 5 and a three-two split.
    for (Transform* letter : letters) letter->SetAsLastSibling();
    for (const Ref<BlankTile>& blank : _blankTiles) {
        if (blank && blank->transform().Parent() == row) blank->transform().SetSiblingIndex(c - 1 - n / 2);
    }
}

void InputField::ToggleSplitState() {
    UseSplitInput = !UseSplitInput;
    Transform* row = Row();
    if (!UseSplitInput) {
        if (_buttonImage) _buttonImage->picture = _splitSprite;
        if (!_blankTileParent) return;
        for (const Ref<BlankTile>& blank : _blankTiles) {
            if (blank) blank->transform().SetParent(&_blankTileParent->transform(), false);
        }
        return;
    }
    if (_buttonImage) _buttonImage->picture = _centerSprite;
    if (!row) return;
    // SplitTiles runs again after each blank joins, because its index depends on the child count.
    // For six letters the count is 7 and then 8, so the index goes from 3 to 4.
    for (const Ref<BlankTile>& blank : _blankTiles) {
        if (!blank) continue;
        blank->transform().SetParent(row, false);
        SplitTiles();
    }
}

// Three letters C, A, T in a split row read as "CA_____T". Children that are neither letter nor
// blank are left out.
std::string InputField::RowOrder() const {
    std::string order;
    Transform* row = Row();
    if (!row) return order;
    for (Transform* child : row->Children()) {
        if (const KeyTile* tile = child->gameObject().GetComponent<KeyTile>()) order += tile->GetChar();
        else if (child->gameObject().GetComponent<BlankTile>()) order += '_';
    }
    return order;
}

// --- typing ---

void InputField::KeyboardInterfaceSubmitChar(char c) {
    // Tiles hold capitals, so the typed letter is raised before the lookup. A letter with no
    // unused tile is ignored.
    KeyTile* target = FirstTile(Upper(c), false);
    if (!target) return;
    Log::Debug("Found target");  // every typed letter: debug level keeps long runs readable
    target->Interact();
}

void InputField::InputThisTile(char c) {
    SmallVibration();
    UpdateSubmission(c);
}

void InputField::SmallVibration() {
    if (HapticMaster* haptics = HapticMaster::Instance()) haptics->MediumFeedback();
}

void InputField::UpdateSubmission(char c) {
    _submission += c;
    ShowSubmission();
    CheckButtonState();
}

// Only the displayed copy is raised to capitals; _submission itself stays as it was entered.
void InputField::ShowSubmission() {
    if (!_submissionText) return;
    std::string shown;
    for (char c : _submission) shown += Upper(c);
    _submissionText->text = shown;
}

// Must run after each change to _submission or _smartFillSubmission. Enter is active from three
// letters, the shortest plate on the board. After a correct guess it offers the smart fill at
// length zero, turns inactive at one or two letters, and becomes active again at three. Shuffle
// stops once the guess is as long as the row.
void InputField::CheckButtonState() {
    const std::size_t length = _submission.size();
    if (_shuffleTile) {
        if (length >= _characterTiles.size()) _shuffleTile->SetButtonInactive();
        else _shuffleTile->SetButtonActive();
    }
    if (_enterTile) {
        if (length >= 3) _enterTile->SetButtonActive();
        else if (length == 0 && !_smartFillSubmission.empty()) _enterTile->SetButtonSmartFill();
        else _enterTile->SetButtonInactive();
    }
    if (_backspaceTile) {
        if (length >= 1) _backspaceTile->SetButtonActive();
        else _backspaceTile->SetButtonInactive();
    }
}

// Searches in deal order, so which of two equal letters is found does not depend on where they now
// lie in the row.
KeyTile* InputField::FirstTile(char c, bool used) const {
    for (const Ref<KeyTile>& tile : _characterTiles) {
        if (tile && tile->GetChar() == c && tile->IsUsed == used) return tile.Get();
    }
    return nullptr;
}

void InputField::BackSpace() {
    if (_submission.empty()) return;
    const char last = _submission.back();
    _submission.pop_back();
    ShowSubmission();
    CheckButtonState();
    // Restores the first used tile with that letter, which for a repeated letter may not be the
    // one pressed last; the number of free tiles per letter still comes out right.
    if (KeyTile* tile = FirstTile(last, true)) tile->RestoreTile();
}

// --- submitting ---

bool InputField::Judge(const std::string& guess) {
    if (_hwm) return _hwm->SubmitWord(guess);
    if (_boardStandIn) return _boardStandIn(guess);
    Log::Warning("No board to judge the guess");
    return false;
}

void InputField::SubmitWord() {
    // The keyboard's Return comes here directly: nothing is judged between rounds.
    if (_submission.empty() || IgnoreInput) return;
    // A copy is needed because _submission is cleared before ReorderBy reads the guess.
    const std::string guess = _submission;
    if (Judge(guess)) {
        if (_mobileInputField) _mobileInputField->FlashGreen();
        // Has to be set before CheckButtonState below, which then finds an empty guess and a
        // remembered word and shows the smart fill.
        _smartFillSubmission = guess;
    } else if (!_indicating) {
        // A further wrong guess while the indicator is fading starts no second fade and no red
        // flash, so two routines never write the same alpha.
        StartRoutine(WrongIndicatorRoutine());
        if (_mobileInputField) _mobileInputField->FlashRed();
    }
    RestoreUsedTiles();
    _submission.clear();
    ShowSubmission();
    CheckButtonState();
    ReorderBy(guess);
    // ReorderBy pushed letters to the end of the row, so the blanks must be put back in the
    // middle.
    if (UseSplitInput) SplitTiles();
}

void InputField::RestoreUsedTiles() {
    for (const Ref<KeyTile>& tile : _characterTiles) {
        if (tile && tile->IsUsed) tile->RestoreTile();
    }
}

void InputField::ReorderBy(const std::string& guess) {
    // Each tile moves once, so a guess with a repeated letter gathers both of its tiles.
    std::vector<const KeyTile*> moved;
    // Walks the guess backwards and sends each match to the end, so "CAT" leaves the row ending in
    // T, A, C.
    for (auto it = guess.rbegin(); it != guess.rend(); ++it) {
        for (const Ref<KeyTile>& tile : _characterTiles) {
            if (!tile || tile->GetChar() != *it) continue;
            if (std::find(moved.begin(), moved.end(), tile.Get()) != moved.end()) continue;
            tile->transform().SetAsLastSibling();
            moved.push_back(tile.Get());
            break;
        }
    }
}

Routine InputField::WrongIndicatorRoutine() {
    _indicating = true;
    for (float t = 0.0f; t < WRONG_INDICATOR_TIME; t += Time::DeltaTime()) {
        if (_wrongIndicator) _wrongIndicator->color.a = 1.0f - t / WRONG_INDICATOR_TIME;
        co_await NextFrame{};
    }
    // The loop ends on the first frame past the limit, with a little alpha usually left over; this
    // line removes it.
    if (_wrongIndicator) _wrongIndicator->color.a = 0.0f;
    _indicating = false;
}

void InputField::SmartFill() {
    // Loops over a copy, so nothing set off by Interact can change the word being walked.
    const std::string word = _smartFillSubmission;
    for (char c : word) {
        if (KeyTile* tile = FirstTile(c, false)) tile->Interact();
    }
}

void InputField::Shuffle() {
    const int count = static_cast<int>(_characterTiles.size());
    // Unused tiles go to random places first; used ones are then moved to the front, so they end
    // up together. SplitTiles keeps that new letter order and only replaces the gap.
    for (const Ref<KeyTile>& tile : _characterTiles) {
        if (tile && !tile->IsUsed) tile->transform().SetSiblingIndex(Random::Range(0, count));
    }
    for (const Ref<KeyTile>& tile : _characterTiles) {
        if (tile && tile->IsUsed) tile->transform().SetAsFirstSibling();
    }
    if (UseSplitInput) SplitTiles();
}

// --- the camera and quitting ---

void InputField::Zoom() {
    if (_gameManager) _gameManager->ToggleZoom();
}

void InputField::ZoomIn() {
    if (_gameManager) _gameManager->ZoomIn();
}

void InputField::ZoomOut() {
    if (_gameManager) _gameManager->ZoomOut();
}

void InputField::WheelZoom(bool in) {
    // The cast also yields null for an empty reference, so the wheel does nothing without a
    // function tile there.
    if (auto* tile = dynamic_cast<FunctionTile*>(_zoomTile.Get())) {
        tile->ApplyFunction(in ? FunctionTile::Function::ZoomIn : FunctionTile::Function::ZoomOut);
    }
}

// The first press arms the quit and a second one before the gauge empties loads the menu. An armed
// press returns early, so only one cooldown runs at a time.
void InputField::TryQuit() {
    if (UISoundManager* sounds = UISoundManager::Instance()) sounds->PlaySound(UISoundManager::SoundBite::Click);
    if (_readyToQuit) {
        Scenes::Load(QUIT_SCENE);
        return;
    }
    _readyToQuit = true;
    StartRoutine(QuitCooldownRoutine());
}

Routine InputField::QuitCooldownRoutine() {
    if (_areYouSureImage) _areYouSureImage->fillAmount = 1.0f;
    co_await WaitSeconds{QUIT_HOLD_TIME};
    // The quit stays armed through the hold and the drain, three seconds in all. One second into
    // the drain the gauge reads 1 - 1/2 = 0.5.
    for (float t = 0.0f; t < QUIT_DRAIN_TIME; t += Time::DeltaTime()) {
        if (_areYouSureImage) _areYouSureImage->fillAmount = 1.0f - t / QUIT_DRAIN_TIME;
        co_await NextFrame{};
    }
    if (_areYouSureImage) _areYouSureImage->fillAmount = 0.0f;
    _readyToQuit = false;
}

}  // namespace lex
