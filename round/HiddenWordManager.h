#pragma once
// The board: turns the word bank's accepted words into hidden words in fixed
// slots on the play field, marks loot, cursed and death words, judges every
// guess, counts the words left and zooms the play field as they go, picks the
// words that hints and the destabilizer act on, and tells the run director
// when the last word is found. It also owns the hint line.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "powers/RuneBoard.h"

#include <array>
#include <string>
#include <vector>

namespace lex {

class DictionaryController;
class GameManager;
class GameSoundManager;
class HiddenWord;
class UiImage;
class UiText;

class HiddenWordManager : public Component, public RuneBoard {
public:
    // Scene-set values.
    struct Setup {
        std::vector<Ref<GameObject>> allWordSlots;  // placement order; their number is the capacity
        Ref<GameObject> playField;                  // words hang on it; its scale is the zoom
        Ref<DictionaryController> solvedWordDictionary;
        std::array<Template, 5> hwTemplates;        // plates of 3, 4, 5, 6 and 7 letters
        Ref<UiText> hinterText;
        Ref<UiImage> destabilizerUIAlert;
    };

    static constexpr float WORD_SCALE = 0.2f;         // a plate's template scale on the board
    static constexpr float SLOT_DEPTH_JITTER = 0.05f;  // so neighbouring plates never share one plane
    static constexpr float SMASH_WAIT = 0.4f;
    static constexpr float ARRANGE_SETTLE_WAIT = 0.25f;
    static constexpr float RESCALE_TIME = 0.5f;
    static constexpr float HINT_LINE_OPACITY = 0.5f;
    static constexpr float ALERT_PULSE_RATE = 3.0f;
    static constexpr int LOOT_WORDS_PER_ROUND = 3;   // what the round start passes to AssignLootWord

    explicit HiddenWordManager(Setup setup);

    void GenerateHiddenWordList(const std::vector<std::string>& source);
    Routine GenerateHiddenWordListRoutine(std::vector<std::string> source);
    void GenerateWordObjects(const std::string& word);
    void GenerateWordObjectSingle(const Template& hwTemplate, const std::string& word);
    void ResetGlobalIndex() { _globalIndex = 0; }
    int GetNumberValidWords();
    void RescaleView(int numWords, bool instant);
    void AssignLootWord(int maxCount);
    void TryCurseAllWords();
    void AssignDeathWord();
    bool SubmitWord(const std::string& word);
    void RemoveWord(HiddenWord& hw, bool cursed);
    void RevealedWordSmashed();
    Routine SmashRoutine();
    Routine ReArrangeAndResize(float oldScale, float newScale);
    void HintWordMain(int numLettersRevealed);
    void SetHintInputField(const std::string& word, float alpha01);
    void DestabilizeWordMain();
    void AddDestabilizedWord();
    void RemoveDestabilizedWord() { --_destabilizedWords; }
    Routine DestabilizerIndicatorRoutine();
    void CheckAllWordsSoft();
    int GetNumberCurseWords() const override;
    std::vector<HiddenWord*> GetAllHiddenWords() const;
    // The runes' view of the board (RuneBoard).
    std::vector<BoardWord*> GetBoardWords() const override;
    void SetRevealActive(bool active) override;
    std::vector<Ref<HiddenWord>>& EndGameReveal() { return _allHiddenWords; }
    void DestroyHiddenWords();
    void DebugRevealAll();

    // The zoom table: the play field's scale for a number of words left.
    static float ScaleFor(int numWords);

    int WordsBeingRevealed = 0;
    bool AllWordsSoft = false;
    bool BusyInstantiating = false;
    Ref<HiddenWord> DeathWord;

    // For the scene and the tests.
    int NumWords() const { return _numWords; }
    int GlobalIndex() const { return _globalIndex; }
    float LootWordChance() const { return _lootWordChance; }
    int DestabilizedWords() const { return _destabilizedWords; }
    bool AlreadyArranging() const { return _alreadyArranging; }
    const std::array<int, 9>& ScalarThresholds() const { return _scalarThresholds; }
    GameObject* PlayField() const { return _playField.Get(); }
    int Capacity() const { return static_cast<int>(_allWordSlots.size()); }

protected:
    void Awake() override;
    void Start() override;

private:
    void PlaySound(const std::string& tag);
    void PruneDeadWords();

    std::vector<Ref<GameObject>> _allWordSlots;
    Ref<GameObject> _playField;
    Ref<DictionaryController> _solvedWordDictionary;
    std::vector<Ref<HiddenWord>> _allHiddenWords;
    Ref<GameManager> _gameManager;
    Ref<GameSoundManager> _soundManager;
    std::array<Template, 5> _hwTemplates;
    Ref<UiText> _hinterText;
    int _numWords = 0;
    int _globalIndex = 0;
    int _destabilizedWords = 0;
    Ref<UiImage> _destabilizerUIAlert;
    float _lootWordChance = 0.0f;
    std::array<int, 9> _scalarThresholds{111, 83, 65, 49, 31, 17, 13, 7, 5};
    bool _alreadyArranging = false;
};

}  // namespace lex
