/*
 * Builds the board's words, keeps the list of those still to be found, and drives the zoom that
 * follows as the list shrinks. Generation spreads the plates over several frames and gives each
 * word the slot at a running index. A correct guess reveals its word and drops it from the list at
 * once, while a separate count falls when the smash is reported and then triggers a rescale or the
 * round's end. Loot, curse, death, hint and destabilize picks draw from that same list. Its
 * handles can go null, so code here prunes or skips them before use.
 */
#include "round/HiddenWordManager.h"

#include "dungeon/CursorBehavior.h"
#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "frontend/DictionaryController.h"
#include "powers/RuneReveal.h"
#include "powers/RuneRevealFirst.h"
#include "presentation/GameSoundManager.h"
#include "round/GameManager.h"
#include "round/HiddenWord.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lex {

HiddenWordManager::HiddenWordManager(Setup setup)
    : _allWordSlots(std::move(setup.allWordSlots)),
      _playField(setup.playField),
      _solvedWordDictionary(setup.solvedWordDictionary),
      _hwTemplates(std::move(setup.hwTemplates)),
      _hinterText(setup.hinterText),
      _destabilizerUIAlert(setup.destabilizerUIAlert) {}

void HiddenWordManager::Awake() {
    // Found early as well, so a board driven before its first frame still reaches them.
    _gameManager = FindObjectOfType<GameManager>(true);
    _soundManager = FindObjectOfType<GameSoundManager>(true);
}

void HiddenWordManager::Start() {
    _soundManager = FindObjectOfType<GameSoundManager>(true);
    _gameManager = FindObjectOfType<GameManager>(true);
    _globalIndex = 0;
    for (const Ref<GameObject>& slot : _allWordSlots) {
        if (!slot) continue;
        Transform& t = slot->transform();
        const Vec3 p = t.LocalPosition();
        // The offset is added to the slot's current depth. Plates are later created at the slot's
        // position, so they take it over.
        t.SetLocalPosition(Vec3(p.x, p.y, p.z + FxRandom::Range(-SLOT_DEPTH_JITTER, SLOT_DEPTH_JITTER)));
    }
}

// Maps a word count to the play field's zoom: the fewer the words, the larger the field. The tests
// run from high to low and the first match wins, so 50 words give 1.4 and 49 give 1.7. Any count
// below 6, zero included, gives 4.5.
float HiddenWordManager::ScaleFor(int n) {
    if (n >= 112) return 1.0f;
    if (n >= 84) return 1.1f;
    if (n >= 66) return 1.25f;
    if (n >= 50) return 1.4f;
    if (n >= 32) return 1.7f;
    if (n >= 18) return 2.0f;
    if (n >= 14) return 2.5f;
    if (n >= 8) return 3.2f;
    if (n >= 6) return 3.5f;
    return 4.5f;
}

void HiddenWordManager::PlaySound(const std::string& tag) {
    if (_soundManager) _soundManager->PlaySound(tag);
}

void HiddenWordManager::PruneDeadWords() {
    std::erase_if(_allHiddenWords, [](const Ref<HiddenWord>& w) { return !w; });
}

// ---- Generation -------------------------------------------------------------

void HiddenWordManager::GenerateHiddenWordList(const std::vector<std::string>& source) {
    if (_solvedWordDictionary) _solvedWordDictionary->ClearDictionary();
    StartRoutine(GenerateHiddenWordListRoutine(source));
}

// Takes the list by value because the coroutine lives on across frames, after the caller's vector
// may be gone.
Routine HiddenWordManager::GenerateHiddenWordListRoutine(std::vector<std::string> source) {
    BusyInstantiating = true;
    if (source.empty()) {
        BusyInstantiating = false;
        co_return;
    }
    for (std::size_t j = 0; j < source.size(); ++j) {
        GenerateWordObjects(source[j]);
        // Advances even when the word was skipped, so a rejected word leaves its slot empty.
        ++_globalIndex;
        // The first word alone in the first frame, then two a frame.
        if (j % 2 == 0) co_await NextFrame{};
    }
    // Keeps BusyInstantiating set for one more frame after the last plate is created.
    co_await NextFrame{};
    BusyInstantiating = false;
}

void HiddenWordManager::GenerateWordObjects(const std::string& word) {
    // Plates are created and parented with the field at scale 1, whatever zoom an earlier board
    // left behind. The zoom is applied later through RescaleView.
    if (_playField) _playField->transform().SetLocalScale(Vec3(1.0f));
    if (_globalIndex < 0 || _globalIndex >= static_cast<int>(_allWordSlots.size())) {
        Log::Info("holy shit that's a big list, skipping...");
        return;
    }
    // Templates are ordered by word length starting at three letters, so a five-letter word uses
    // index 2 and a seven-letter word index 4. Other lengths get no plate.
    if (word.size() < 3 || word.size() > 7) return;
    GenerateWordObjectSingle(_hwTemplates[word.size() - 3], word);
    // A new word starts unrevealed, so an earlier all-soft result no longer holds.
    AllWordsSoft = false;
}

void HiddenWordManager::GenerateWordObjectSingle(const Template& hwTemplate, const std::string& word) {
    GameObject* slot = _allWordSlots[static_cast<std::size_t>(_globalIndex)].Get();
    if (!slot || !_playField || !hwTemplate) return;
    Transform& field = _playField->transform();
    GameObject& plate = scene().Instantiate(hwTemplate, slot->transform().Position(), field.Rotation());
    // Multiplies the template's own scale instead of replacing it, and does so before the plate
    // gets its parent.
    plate.transform().SetLocalScale(plate.transform().LocalScale() * WORD_SCALE);
    plate.transform().SetParent(&field, true);
    HiddenWord* hw = plate.GetComponent<HiddenWord>();
    if (!hw) {
        Log::Error("The word template '{}' has no HiddenWord", hwTemplate.Name());
        scene().Destroy(plate);
        return;
    }
    // The word is assigned before the plate is listed, so lookups by text never meet a listed
    // plate without its word.
    hw->AssignWord(word);
    _allHiddenWords.emplace_back(hw);
}

// More than a getter: it also resets _numWords to the length of the pruned list, and SmashRoutine
// counts down from that value.
int HiddenWordManager::GetNumberValidWords() {
    PruneDeadWords();
    _numWords = static_cast<int>(_allHiddenWords.size());
    return _numWords;
}

// ---- Zoom -------------------------------------------------------------------

void HiddenWordManager::RescaleView(int numWords, bool instant) {
    if (!_playField) return;
    const float scale = ScaleFor(numWords);
    if (instant) {
        _playField->transform().SetLocalScale(Vec3(scale));
        return;
    }
    // An animated rescale runs only when the count lands exactly on a listed threshold. At other
    // counts the words stay where they are.
    if (std::find(_scalarThresholds.begin(), _scalarThresholds.end(), numWords) == _scalarThresholds.end()) return;
    StartRoutine(ReArrangeAndResize(_playField->transform().LocalScale().x, scale));
}

void HiddenWordManager::RevealedWordSmashed() { StartRoutine(SmashRoutine()); }

Routine HiddenWordManager::SmashRoutine() {
    // Waits out a running rearrangement, so the count does not change and no second move starts
    // while the words are still travelling.
    co_await WaitWhile{[this] { return _alreadyArranging; }};
    --_numWords;
    co_await WaitSeconds{SMASH_WAIT};
    // The count is read after the wait, so smashes counted in the meantime are included. At zero
    // there is nothing to rescale and the round ends instead.
    if (_numWords != 0) {
        RescaleView(_numWords, false);
    } else if (_gameManager) {
        _gameManager->EndRoundAllRevealed();
    }
}

Routine HiddenWordManager::ReArrangeAndResize(float oldScale, float newScale) {
    _alreadyArranging = true;
    PruneDeadWords();
    // Found words have left the list, so pairing word i with slot i closes the gaps: if the third
    // word is gone, the old fourth moves to the third slot.
    for (std::size_t i = 0; i < _allHiddenWords.size() && i < _allWordSlots.size(); ++i) {
        HiddenWord* word = _allHiddenWords[i].Get();
        if (word && _allWordSlots[i]) {
            word->ReArrangeSingle(word->transform().Position(), _allWordSlots[i]->transform().Position());
        }
    }
    // The closure only points at the handle: g++ 12 can destroy a captured
    // non-trivial value of a co_await temporary twice.
    const Ref<HiddenWord> first = _allHiddenWords.empty() ? Ref<HiddenWord>() : _allHiddenWords.front();
    // The first word stands in for the whole group. If it is destroyed on the way, its handle
    // turns null and the wait ends.
    if (first) co_await WaitWhile{[handle = &first] { return *handle && (*handle)->IsRearranging; }};
    co_await WaitSeconds{ARRANGE_SETTLE_WAIT};
    for (float t = 0.0f; t < RESCALE_TIME; t += Time::DeltaTime()) {
        if (_playField) _playField->transform().SetLocalScale(Vec3(Math::LerpUnclamped(oldScale, newScale, t / RESCALE_TIME)));
        co_await NextFrame{};
    }
    // The loop stops before t reaches RESCALE_TIME, so the exact target scale is set here.
    if (_playField) _playField->transform().SetLocalScale(Vec3(newScale));
    _alreadyArranging = false;
}

// ---- Kinds ------------------------------------------------------------------

void HiddenWordManager::AssignLootWord(int maxCount) {
    std::vector<HiddenWord*> candidates;
    for (HiddenWord* w : GetAllHiddenWords()) {
        if (w->GetMyWord().size() >= 4) candidates.push_back(w);
    }
    if (candidates.empty()) return;
    const int n = static_cast<int>(candidates.size());
    // Builds a random order by drawing indices and rejecting repeats until each candidate appears
    // once.
    std::vector<int> order;
    std::vector<bool> taken(candidates.size(), false);
    while (static_cast<int>(order.size()) < n) {
        const int k = Random::Range(0, n);
        if (!taken[static_cast<std::size_t>(k)]) {
            taken[static_cast<std::size_t>(k)] = true;
            order.push_back(k);
        }
    }
    const int difficulty = _gameManager ? _gameManager->ExternalDifficulty : 1;
    const int halls = _gameManager ? _gameManager->GetHallsComplete() : 0;
    // This is the price of one loot word and the top of the roll it must beat, so a larger value
    // makes loot rarer. Difficulty 1 with no halls complete gives 0.15 + 0.65 = 0.80.
    _lootWordChance = 0.15f * static_cast<float>(difficulty) + 0.03f * static_cast<float>(halls) + 0.65f;
    float luck = 0.0f;
    // Sums two rolls per allowed word, so luck averages maxCount. With maxCount 2 and a price of
    // 0.80, a luck of 2.0 secures both words: it drops to 1.2 after the first and 0.4 after the
    // second.
    for (int i = 0; i < 2 * maxCount; ++i) luck += Random::Range(0.0f, 1.0f);
    for (int k = 0; k < maxCount && k < n; ++k) {
        if (luck > Random::Range(0.0f, _lootWordChance)) {
            candidates[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]->MakeLootWord();
            // Luck may go below zero here. No later roll can then succeed, since rolls start at
            // zero.
            luck -= _lootWordChance;
        }
    }
}

void HiddenWordManager::TryCurseAllWords() {
    std::vector<HiddenWord*> candidates;
    for (HiddenWord* w : GetAllHiddenWords()) {
        // Loot words are left out, so loot has to be assigned before curses for this to keep the
        // two apart.
        if (!w->IsLootWord) candidates.push_back(w);
    }
    const int n = static_cast<int>(candidates.size());
    // Shuffles the candidates so that taking the first few below is a random pick without repeats.
    for (int i = 0; i < n; ++i) {
        std::swap(candidates[static_cast<std::size_t>(i)], candidates[static_cast<std::size_t>(Random::Range(0, n))]);
    }
    const int count = _gameManager ? _gameManager->GetCursedWordCount(n) : 0;
    for (int i = 0; i < count && i < n; ++i) candidates[static_cast<std::size_t>(i)]->MakeCursedWord(true);
}

void HiddenWordManager::AssignDeathWord() {
    const std::vector<HiddenWord*> words = GetAllHiddenWords();
    auto gather = [&words](std::size_t minLetters) {
        std::vector<HiddenWord*> found;
        for (HiddenWord* w : words) {
            if (w->GetMyWord().size() >= minLetters && !w->IsDeathWord) found.push_back(w);
        }
        return found;
    };
    // Prefers words of five letters or more and falls back to four. With nothing that long, the
    // board gets no death word and DeathWord keeps its value.
    std::vector<HiddenWord*> candidates = gather(5);
    if (candidates.empty()) candidates = gather(4);
    if (candidates.empty()) return;
    HiddenWord* chosen = candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    // Cursed words are not filtered out above, so the flag is cleared before the word changes
    // kind.
    chosen->IsCursedWord = false;
    chosen->MakeDeathWord();
    DeathWord = chosen;
}

// ---- Guesses ----------------------------------------------------------------

bool HiddenWordManager::SubmitWord(const std::string& word) {
    // Must come first: the search below dereferences each handle without a null check.
    PruneDeadWords();
    // A word the round end has revealed stays listed while it falls; it is not there to be found.
    auto it = std::find_if(_allHiddenWords.begin(), _allHiddenWords.end(),
                           [&word](const Ref<HiddenWord>& w) { return !w->IsRevealed && w->GetMyWord() == word; });
    if (it == _allHiddenWords.end()) {
        if (_solvedWordDictionary) _solvedWordDictionary->CheckReused(word);
        PlaySound("WordWrong");
        return false;
    }
    // Refers to the word itself, not its list entry, so it stays usable after RemoveWord erases
    // that entry.
    HiddenWord& found = **it;
    if (found.IsLootWord) PlaySound("WordCorrectLoot");
    else if (found.IsBonanzaWord) PlaySound("WordCorrectBonanza");
    else PlaySound("WordCorrect");
    // Plays in addition to the sound chosen above, whereas loot and bonanza exclude each other,
    // with loot first.
    if (found.IsCursedWord) PlaySound("WordCorrectCursed");
    found.RevealWord();
    RemoveWord(found, false);
    if (_gameManager) {
        _gameManager->ExtendDestabilization();
        _gameManager->ExtendHintTime(false, true);
    }
    return true;
}

void HiddenWordManager::RemoveWord(HiddenWord& hw, bool cursed) {
    auto it = std::find_if(_allHiddenWords.begin(), _allHiddenWords.end(),
                           [&hw](const Ref<HiddenWord>& w) { return w.Get() == &hw; });
    // A word no longer listed is ignored, so a repeated call adds no second dictionary entry.
    // Matching is by object, so another word with the same text stays.
    if (it == _allHiddenWords.end()) return;
    _allHiddenWords.erase(it);
    if (_solvedWordDictionary) _solvedWordDictionary->CreateTextObject(hw.GetMyWord(), cursed);
}

// ---- Hints and the destabilizer ---------------------------------------------

void HiddenWordManager::HintWordMain(int numLettersRevealed) {
    const std::vector<HiddenWord*> words = GetAllHiddenWords();
    if (words.empty()) return;
    std::vector<HiddenWord*> pool;
    // The shortest words are hinted first; seven-letter words never are.
    for (std::size_t letters = 3; letters <= 6 && pool.empty(); ++letters) {
        for (HiddenWord* w : words) {
            if (w->GetMyWord().size() == letters) pool.push_back(w);
        }
    }
    if (pool.empty()) return;
    pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))]->HintWord(numLettersRevealed);
}

void HiddenWordManager::SetHintInputField(const std::string& word, float alpha01) {
    if (!_hinterText) return;
    _hinterText->text = word;
    _hinterText->color.a = alpha01 * HINT_LINE_OPACITY;
}

void HiddenWordManager::DestabilizeWordMain() {
    const std::vector<HiddenWord*> words = GetAllHiddenWords();
    if (words.empty()) return;
    words[static_cast<std::size_t>(Random::Range(0, static_cast<int>(words.size())))]->DestabilizeWord();
}

void HiddenWordManager::AddDestabilizedWord() {
    // Only the step from zero to one starts the indicator. Further words just raise the count the
    // running routine watches.
    if (_destabilizedWords++ == 0) StartRoutine(DestabilizerIndicatorRoutine());
}

Routine HiddenWordManager::DestabilizerIndicatorRoutine() {
    while (_destabilizedWords > 0) {
        // The absolute sine swings between 0 and 1, and it drives colour and alpha together so the
        // alert fades fully out on each pulse.
        const float s = std::fabs(std::sin(ALERT_PULSE_RATE * Time::Now()));
        if (_destabilizerUIAlert) _destabilizerUIAlert->color = Color(s, s, s, s);
        co_await NextFrame{};
    }
    if (_destabilizerUIAlert) _destabilizerUIAlert->color = Color(0.0f);
}

// ---- Soft reveals -----------------------------------------------------------

void HiddenWordManager::CheckAllWordsSoft() {
    const std::vector<HiddenWord*> words = GetAllHiddenWords();
    // An empty list also counts as all soft, because all_of is true when there is nothing to test.
    const bool allSoft = std::all_of(words.begin(), words.end(),
                                     [](const HiddenWord* w) { return w->IsFullySoftRevealed || w->IsRevealed; });
    if (!allSoft) {
        AllWordsSoft = false;
        return;
    }
    AllWordsSoft = true;
    // Nothing is left for the letter-revealing runes to do.
    if (auto* reveal = FindObjectOfType<RuneReveal>(true); reveal && reveal->RuneUnlocked) reveal->LockSprite(true);
    if (auto* first = FindObjectOfType<RuneRevealFirst>(true); first && first->RuneUnlocked) first->LockSprite(true);
}

int HiddenWordManager::GetNumberCurseWords() const {
    int count = 0;
    for (const Ref<HiddenWord>& w : _allHiddenWords) {
        // A word with both flags counts once.
        if (w && (w->IsCursedWord || w->IsDumDum)) ++count;
    }
    return count;
}

// Returns a separate vector of live words, so callers can loop over it while the list itself
// changes. The pointers are raw and should not be kept across frames.
std::vector<HiddenWord*> HiddenWordManager::GetAllHiddenWords() const {
    std::vector<HiddenWord*> words;
    words.reserve(_allHiddenWords.size());
    for (const Ref<HiddenWord>& w : _allHiddenWords) {
        if (w) words.push_back(w.Get());
    }
    return words;
}

std::vector<BoardWord*> HiddenWordManager::GetBoardWords() const {
    const std::vector<HiddenWord*> words = GetAllHiddenWords();
    return std::vector<BoardWord*>(words.begin(), words.end());
}

void HiddenWordManager::SetRevealActive(bool active) {
    if (CursorBehavior* cursor = CursorBehavior::Instance()) cursor->RevealActive = active;
}

// ---- Clean-up ---------------------------------------------------------------

void HiddenWordManager::DestroyHiddenWords() {
    // Searches the scene instead of the list, because found words leave the list while their
    // plates may still exist.
    for (HiddenWord* w : FindObjectsOfType<HiddenWord>(true)) scene().Destroy(w->gameObject());
    _allHiddenWords.clear();
}

void HiddenWordManager::DebugRevealAll() {
    for (HiddenWord* w : GetAllHiddenWords()) w->RevealWord();
    _allHiddenWords.clear();
}

}  // namespace lex
