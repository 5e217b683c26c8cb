/*
 * Keeps the run's runes in one ordered list and routes drops, curses, blessings, sacrifices and
 * saving through it. Drops draw from a separate table in which a rune stands once per point of
 * DropRate; it is built on first need and changes as runes fill up or late ones join. Blessing and
 * sacrifice are modes: opening one flags the runes and starts the glow, a pick is noted or passed
 * on, and confirming clears the flags. A rune's place in the list is also its index in the
 * tutorial flags and the saved arrays, so the order must stay fixed.
 */
#include "powers/RuneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Config.h"
#include "powers/LootEventCell.h"
#include "powers/RuneDirector.h"
#include "powers/RuneSacpad.h"
#include "powers/SimpleLootBehavior.h"
#include "presentation/AnnoyingUIBlockController.h"
#include "presentation/ColorConsistency.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace lex {

namespace {

// The page a rune's first acquisition opens, by its place in the order (the
// second reveal rune and the goal rune share their neighbours' pages).
constexpr std::array<int, RuneManager::RUNE_KINDS> TUTORIAL_PAGES = {
    static_cast<int>(RuneTutorial::Reveals),      -1, static_cast<int>(RuneTutorial::LanternScale), -1,
    static_cast<int>(RuneTutorial::Bonanza),      static_cast<int>(RuneTutorial::CurseBreaker),
    static_cast<int>(RuneTutorial::ReduceDifficulty), static_cast<int>(RuneTutorial::Survival)};

}  // namespace

// Only stores the list; the runes learn their manager when Awake passes it through SetRunes.
RuneManager::RuneManager(Setup setup)
    : _allRunes(std::move(setup.allRunes)),
      _blessingEventFx(setup.blessingEventFx),
      _annoyingUI(setup.annoyingUI) {}

// Leaves the drop table alone, so the list has to be set before the table is built from it.
void RuneManager::SetRunes(std::vector<Ref<Rune>> runes) {
    _allRunes = std::move(runes);
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get()) r->SetManager(this);
    }
}

void RuneManager::Awake() {
    if (!_annoyingUI) _annoyingUI = FindObjectOfType<AnnoyingUIBlockController>(true);
    if (_allRunes.empty()) {
        // A scene that does not list its runes: take the ones it has, in the order.
        for (Rune::RuneName name : ORDER) {
            // Takes the first rune found of each kind, so duplicates in the scene stay out of the
            // list.
            for (Rune* rune : FindObjectsOfType<Rune>(true)) {
                if (rune->GetRuneName() == name) {
                    _allRunes.emplace_back(rune);
                    break;
                }
            }
        }
    }
    // Needed for a scene-set list too, as this is where its runes are given their manager.
    SetRunes(std::move(_allRunes));
}

void RuneManager::Start() {
    DisableRunesOutofGamePlay = true;
    // A drop may have come before Start and built the table already; building again would clear
    // it.
    if (!_tableBuilt) BuildDropTable();
    DeveloperCharges();
}

// A developer's option for looking at the runes: --set dev.runes=3,0,10,...
// gives the runes those charges (in the order), --set dev.runeCurse=true
// puts the runeless curse on them. Never set in play.
void RuneManager::DeveloperCharges() {
    const std::string levels = Config::Current().GetString("dev.runes");
    if (levels.empty()) return;
    std::size_t at = 0;
    for (const Ref<Rune>& rune : _allRunes) {
        Rune* r = rune.Get();
        if (!r || at > levels.size()) break;
        // With no comma left, the entry runs to the end of the text and the next start lies past
        // it, which ends the loop. For "3,0" the starts are 0, 2 and then 4, beyond the length of
        // 3, so later runes keep their state.
        const std::size_t end = std::min(levels.find(',', at), levels.size());
        const int level = std::atoi(levels.substr(at, end - at).c_str());
        at = end + 1;
        if (level < 0) continue;  // left as never acquired
        r->RuneLevel = level;
        r->RuneUnlocked = true;
        r->UpdateVisualsInstant();
    }
    CheckAllRuneLockedStatus();
    // Comes after the charges because the curse picks only runes holding at least one.
    if (Config::Current().GetBool("dev.runeCurse")) DisallowRunes(true);
    Log::Info("Developer rune charges: {}", levels);
}

// Starts with the early runes alone; IncludeLateGameRunes adds the others.
void RuneManager::BuildDropTable() {
    _tableBuilt = true;
    _dropTable.clear();
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get(); r && r->IsEarlyGameRune) Append(*r);
    }
}

// The repeats are the weight: a DropRate of 3 makes a rune three times as likely to be drawn as a
// DropRate of 1, and 0 keeps it out.
void RuneManager::Append(Rune& rune) {
    for (int i = 0; i < rune.DropRate; ++i) _dropTable.push_back(&rune);
}

// Null for an index outside the list as well as for a rune that is gone.
Rune* RuneManager::RuneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_allRunes.size())) return nullptr;
    return _allRunes[static_cast<std::size_t>(index)].Get();
}

Rune* RuneManager::Find(Rune::RuneName name) const {
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get(); r && r->GetRuneName() == name) return r;
    }
    return nullptr;
}

int RuneManager::IndexOf(const Rune& rune) const {
    for (std::size_t i = 0; i < _allRunes.size(); ++i) {
        if (_allRunes[i].Get() == &rune) return static_cast<int>(i);
    }
    return -1;
}

int RuneManager::DropEntries(Rune::RuneName name) const {
    return static_cast<int>(std::count_if(_dropTable.begin(), _dropTable.end(),
                                          [name](const Rune* r) { return r->GetRuneName() == name; }));
}

// ---- Drops --------------------------------------------------------------------------

void RuneManager::DropRandomRune() {
    if (!_tableBuilt) BuildDropTable();
    // Tested before the first drops too, and the drop is not counted when the table is empty.
    if (_dropTable.empty()) {
        Log::Info("No runes left to drop");
        return;
    }
    Rune* rune = nullptr;
    if (_runesDroppedAllDay < FIRST_DROPS) {
        rune = RuneAt(_runesDroppedAllDay);  // the early runes once each, full or not
    } else {
        // The table entry only supplies the kind; the rune to upgrade is then looked up in the
        // list.
        const Rune* entry = _dropTable[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_dropTable.size())))];
        rune = Find(entry->GetRuneName());
    }
    if (rune) rune->UpgradeRuneRandomly(true);
    _runesDroppedAllDay += 1;
    // Asks for the general rune page at the first counted drop; the flag is not among the saved
    // data.
    if (!_lootTutorialComplete) {
        _lootTutorialComplete = true;
        if (RuneDirector* director = RuneDirector::Of(*this)) director->AddRuneTutorialPage(RuneTutorial::Runes);
    }
}

// Gives each kind left in the table the same chance, whatever its DropRate. In a table of A, A, A,
// B, DropRandomRune would draw A three times in four, this one time in two. It does not count
// towards the first drops.
void RuneManager::RandomRuneFromLoot() {
    if (!_tableBuilt) BuildDropTable();
    if (_dropTable.empty()) {
        Log::Info("we're fully maxed out");
        return;
    }
    std::vector<Rune*> kinds;
    for (Rune* entry : _dropTable) {
        if (std::find(kinds.begin(), kinds.end(), entry) == kinds.end()) kinds.push_back(entry);
    }
    kinds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(kinds.size())))]->UpgradeRuneRandomly(true);
}

void RuneManager::RuneRain() { StartRoutine(RuneRainRoutine()); }

Routine RuneManager::RuneRainRoutine() {
    for (int i = 0; i < RUNE_RAIN_DROPS; ++i) {
        // The wait comes first, so the six drops fall at about 0.2 to 1.2 seconds after the call.
        co_await WaitSeconds{RUNE_RAIN_WAIT};
        DropRandomRune();
    }
}

// Sums the charges, not the runes: levels 3, 0 and 2 give 5.
int RuneManager::GetRuneCount() const {
    int count = 0;
    for (const Ref<Rune>& rune : _allRunes) {
        if (const Rune* r = rune.Get()) count += r->RuneLevel;
    }
    return count;
}

void RuneManager::IncludeLateGameRunes() {
    if (_lateRunesAlreadyIncluded) return;
    // The table must exist before the late runes join, because BuildDropTable clears it and would
    // lose them.
    if (!_tableBuilt) BuildDropTable();
    _lateRunesAlreadyIncluded = true;
    AllowLateGameRunes = true;
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get(); r && !r->IsEarlyGameRune) Append(*r);
    }
}

// Removes all entries of the kind, so its whole weight leaves the table at once.
void RuneManager::MaxedRuneRemove(const Rune& rune) {
    const Rune::RuneName name = rune.GetRuneName();
    std::erase_if(_dropTable, [name](const Rune* r) { return r->GetRuneName() == name; });
}

void RuneManager::MaxedRuneAddBack(Rune& rune) {
    // A rune still in the table is left as it is; appending again would double its weight.
    if (std::find(_dropTable.begin(), _dropTable.end(), &rune) != _dropTable.end()) return;
    Append(rune);
}

// ---- The round's calls ------------------------------------------------------------------

void RuneManager::CheckAllRuneLockedStatus() {
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get()) r->LockSpriteCheck();
    }
}

void RuneManager::EndActiveRunes() {
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get()) r->RoundEndCancel();
    }
}

// Lifts the earlier curse first, so curses do not add up, and false does no more than that. Then
// it goes through the list in order, disabling a charged rune when its draw is above 0.5, until
// CURSE_MAX_DISABLED is reached. With unlucky draws it may disable none.
void RuneManager::DisallowRunes(bool b) {
    ResetDisallowRunes();
    if (!b) return;
    int disabled = 0;
    for (const Ref<Rune>& rune : _allRunes) {
        if (disabled >= CURSE_MAX_DISABLED) break;
        Rune* r = rune.Get();
        if (!r) continue;
        if (Random::Range(0.0f, 1.0f) > 0.5f && r->RuneLevel >= 1) {
            r->CurseDisable(true);
            ++disabled;
        }
    }
}

void RuneManager::ResetDisallowRunes() {
    for (const Ref<Rune>& rune : _allRunes) {
        Rune* r = rune.Get();
        if (!r || !r->DisabledByCurse) continue;
        Log::Info("Resetting status of : {}", r->gameObject().Name());
        r->CurseDisable(false);
    }
}

void RuneManager::DestroyAllRunes() {
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get()) r->DestroyRune();
    }
}

// ---- Blessing selection --------------------------------------------------------------------------

void RuneManager::BlessEvent(SimpleLootBehavior& blessing) {
    BlessEventBusy = true;
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get()) {
            r->BlessSelection = true;
            r->LockSpriteBlessSacpadCheck(false);
        }
    }
    // A different blessing takes over: the pick made for the old one is dropped before that one is
    // deactivated. Calling again with the same blessing keeps the pick.
    if (SimpleLootBehavior* old = _runeBlessingObject.Get(); old && old != &blessing) {
        Log::Info("Switching active blessing");
        _runeToBless = nullptr;
        old->DeactivateBlessing();
    }
    _runeBlessingObject = &blessing;
    SelectionGlow(true, ColorConsistency::Blessing * 3.0f);
}

// Only notes the choice and shows it on the blessing; another pick replaces it, and the rune is
// not blessed before ConfirmBlessing.
void RuneManager::BlessSelectedRune(Rune& runeSelected, const ImagePtr& sprite) {
    _runeToBless = &runeSelected;
    if (SimpleLootBehavior* blessing = _runeBlessingObject.Get()) blessing->SetBlessingSprite(sprite, runeSelected.GetFXColor());
}

bool RuneManager::ConfirmBlessing() {
    SimpleLootBehavior* blessing = _runeBlessingObject.Get();
    return ConfirmBlessing(blessing ? blessing->EventHandler() : nullptr);
}

bool RuneManager::ConfirmBlessing(LootEventCell* teh) {
    Rune* chosen = _runeToBless.Get();
    // Without a pick nothing has changed yet, so the mode stays open and the player can still
    // choose.
    if (!chosen) return false;
    BlessEventBusy = false;
    // Blessed before the loop, so that the lock checks there see the rune in its new state.
    chosen->BlessRune();
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get()) {
            r->BlessSelection = false;
            r->LockSpriteBlessSacpadCheck(false);
        }
    }
    if (teh) teh->SetBusy(false);
    _runeToBless = nullptr;
    _runeBlessingObject = nullptr;
    SelectionGlow(false, Color(0.0f));
    return true;
}

// ---- Sacrifice-pad selection ---------------------------------------------------------------------

void RuneManager::SetSacPad(RuneSacpad& sacpad) {
    _currentSacPad = &sacpad;
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get()) {
            r->SacpadSelection = true;
            r->LockSpriteBlessSacpadCheck(true);
        }
    }
    SelectionGlow(true, ColorConsistency::Sacrifice * 3.0f);
}

// The pad decides what the pick does; the rune's lock is then checked again, as the pad may have
// changed it.
void RuneManager::SacSelectedRune(Rune& rune, const ImagePtr& sprite) {
    if (_currentSacPad) _currentSacPad->SacThisRune(rune, sprite);
    rune.LockSpriteBlessSacpadCheck(true);
}

// Ends the mode on the runes and the glow but keeps the pad pointer, which CancelSacPad clears.
void RuneManager::ConfirmSacrifice() {
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get()) {
            r->SacpadSelection = false;
            r->LockSpriteBlessSacpadCheck(true);
        }
    }
    SelectionGlow(false, Color(0.0f));
}

void RuneManager::CancelSacPad() {
    ++_sacPadCancels;
    ConfirmSacrifice();
    _currentSacPad = nullptr;
}

void RuneManager::SelectionGlow(bool on, const Color& color) {
    // Recorded before the effect is looked up, so SelectionGlowOn answers correctly in a scene
    // without the glow.
    _selectionGlowOn = on;
    ParticleEffect* glow = _blessingEventFx.Get();
    if (!glow) return;
    if (on) {
        glow->SetColor("GlyphColor", color);
        glow->SetColor("Color", color);
        glow->Play();
    } else {
        glow->Stop();
    }
}

std::vector<Rune*> RuneManager::SelectableRunes() const {
    std::vector<Rune*> out;
    for (const Ref<Rune>& rune : _allRunes) {
        Rune* r = rune.Get();
        if (!r || !r->PieceShown()) continue;
        // For a blessing with a maximum of 10, level 9 qualifies and level 10 does not; for a pad
        // with a cost of 2, level 2 is enough.
        if ((r->BlessSelection && r->RuneLevel != r->RuneLevelMax) || (r->SacpadSelection && r->RuneLevel >= r->SacCost())) {
            out.push_back(r);
        }
    }
    return out;
}

// ---- Tutorial pages and the usage score --------------------------------------------------------

void RuneManager::TutorialDroppedRune(const Rune& rune) {
    // A rune outside the list sets no flag, but the pages are still checked.
    const int index = IndexOf(rune);
    if (index >= 0) TutorialRunesAcquired[static_cast<std::size_t>(index)] = true;
    CheckTutorialRunes();
}

void RuneManager::CheckTutorialRunes() {
    if (AllRunesAcquired) return;
    RuneDirector* director = RuneDirector::Of(*this);
    for (std::size_t i = 0; i < TutorialRunesAcquired.size(); ++i) {
        // Pages of runes acquired earlier are sent again on every call until all flags are set, so
        // the director has to cope with repeats. A -1 marks a rune without a page of its own.
        if (TutorialRunesAcquired[i] && TUTORIAL_PAGES[i] >= 0 && director) {
            director->AddRuneTutorialPage(static_cast<RuneTutorial>(TUTORIAL_PAGES[i]));
        }
    }
    AllRunesAcquired = std::all_of(TutorialRunesAcquired.begin(), TutorialRunesAcquired.end(), [](bool b) { return b; });
}

// Counts acquisitions against uses: each one adds 1, each use takes USE_SCORE away. The notice
// comes at 7, 14 and so on. A use at score 3 leaves -4, so eleven more acquisitions are needed to
// reach 7.
void RuneManager::AnyRuneAcquired() {
    _runeUsageScore += 1;
    // The test for a positive score is needed because 0 and -7 also divide evenly by 7.
    if (_runeUsageScore > 0 && _runeUsageScore % USE_SCORE == 0) {
        if (AnnoyingUIBlockController* notice = _annoyingUI.Get()) {
            notice->DisplayMessage(AnnoyingUIBlockController::MessageType::Runeless);
        }
    }
}

void RuneManager::AnyRuneUsed() { _runeUsageScore -= USE_SCORE; }

void RuneManager::RuneHovered(Rune& rune, bool over) {
    if (over) _hovered = &rune;
    else if (_hovered.Get() == &rune) _hovered = nullptr;
}

// ---- Saving --------------------------------------------------------------------------------------

void RuneManager::SaveData(GameData& data) {
    data.RunesDroppedAllDay = _runesDroppedAllDay;
    // Sized to the whole list first, so a rune that is gone still holds its place, as level 0 and
    // locked.
    data.RuneSimple.assign(_allRunes.size(), 0);
    data.UnlockedRunes.assign(_allRunes.size(), false);
    for (std::size_t i = 0; i < _allRunes.size(); ++i) {
        if (const Rune* r = _allRunes[i].Get()) {
            data.RuneSimple[i] = r->RuneLevel;
            data.UnlockedRunes[i] = r->RuneUnlocked;
        }
    }
}

void RuneManager::LoadData(GameData& data) {
    _runesDroppedAllDay = data.RunesDroppedAllDay;
    if (!data.RuneSimple.empty()) {
        // Only as many entries as both sides have: a short or long array loads what it can.
        const std::size_t n = std::min(_allRunes.size(), data.RuneSimple.size());
        for (std::size_t i = 0; i < n; ++i) {
            Rune* r = _allRunes[i].Get();
            if (!r) continue;
            r->RuneLevel = data.RuneSimple[i];
            // A missing unlock entry reads as locked, even where a level was saved.
            r->RuneUnlocked = i < data.UnlockedRunes.size() && data.UnlockedRunes[i];
        }
    }
    // The levels are set either way; an inactive manager just skips the refresh of visuals and
    // strengths.
    if (gameObject().ActiveInHierarchy()) StartRoutine(LoadVisualsRoutine());
}

Routine RuneManager::LoadVisualsRoutine() {
    // Leaves a frame before the first rune, then handles one rune per frame, so the work is spread
    // out.
    co_await NextFrame{};
    for (const Ref<Rune>& rune : _allRunes) {
        if (Rune* r = rune.Get()) {
            r->StartRoutine(r->UpdateVisuals(r->RuneLevel, false));
            // LoadData wrote the level directly, so the strength derived from it has to be worked
            // out again here.
            r->UpdateRuneEffectStrength();
        }
        co_await NextFrame{};
    }
    // Last, so that the lock checks see all the runes with their loaded strengths.
    CheckAllRuneLockedStatus();
}

}  // namespace lex
