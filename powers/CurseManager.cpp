/*
 * Counts marks on a meter, turns a full meter into a randomly chosen curse, and runs the strikes
 * and the lifting of active curses. Fills queue up in _cursesToApply and a single DropRoutine
 * works them off, reaching CursePlayer through CurseCinematic when the meter is full.
 * UseActiveCurses strikes in list order, each strike lowering that curse's RemainingCharges, and a
 * later StopAllCurses lifts those with none left. The camera effect and the saved state are both
 * taken from these same counts.
 */
#include "powers/CurseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "powers/Curse.h"
#include "powers/CurseDirector.h"
#include "presentation/CurseCamFXController.h"
#include "presentation/CurseMeterMarks.h"

#include <algorithm>
#include <cmath>

namespace lex {

CurseManager::CurseManager(Setup setup) : _setup(std::move(setup)) {}

void CurseManager::Play(const Ref<ParticleEffect>& fx) {
    if (ParticleEffect* effect = fx.Get()) effect->Play();
}

// ---- The meter ----------------------------------------------------------------

void CurseManager::FillCurseMeter() {
    ++_fills;
    // A running drop routine takes the new mark in its turn.
    if (_cursesToApply++ <= 0) StartRoutine(DropRoutine());
}

// The waiting count drops only once a mark has settled, so it stays above zero through every wait
// and a fill arriving meanwhile joins this loop instead of starting a second routine. With 7 marks
// and two fills waiting, the first reaches 8, curses the player and empties the meter, and the
// second leaves it at 1.
Routine CurseManager::DropRoutine() {
    CinematicPlaying = true;
    while (_cursesToApply > 0) {
        Play(_setup.curseDropFX);
        if (AudioSource* source = _setup.audioSource.Get(); source && _setup.curseDropClip) source->PlayOneShot(_setup.curseDropClip);
        _curseMeterLevel = std::min(_curseMeterLevel + 1, MAX_MARKS);
        co_await WaitSeconds{MARK_WAIT};
        UpdateVisuals(_curseMeterLevel);
        if (_curseMeterLevel >= MAX_MARKS) {
            co_await WaitSeconds{CURSE_BUILD_UP};
            CurseCinematic();
            co_await WaitSeconds{CURSE_AFTER};
        }
        co_await WaitSeconds{MARK_SETTLE};
        --_cursesToApply;
    }
    CinematicPlaying = false;
}

// Taking 5 from a meter of 2 leaves 0. An empty meter returns at once, so the breaker effect
// doesn't play for nothing.
void CurseManager::RemoveCurseFill(int value) {
    if (_curseMeterLevel <= 0) return;
    Play(_setup.curseBreakerFX);
    _curseMeterLevel = std::clamp(_curseMeterLevel - value, 0, MAX_MARKS);
    UpdateVisuals(_curseMeterLevel);
}

void CurseManager::UpdateVisuals(int lvl) {
    if (CurseMeterMarks* marks = _setup.deskMark.Get()) marks->SetMarkIndex(lvl);
    // The size runs from 0 on an empty meter to 8 x 0.125 = 1 on a full one.
    if (ParticleEffect* glow = _setup.cursePassiveFX.Get()) glow->SetFloat("Size", static_cast<float>(lvl) * 0.125f);
}

// ---- The cursing ----------------------------------------------------------------

void CurseManager::CurseCinematic() {
    if (AudioSource* source = _setup.audioSource.Get(); source && _setup.cursedClip) source->PlayOneShot(_setup.cursedClip);
    Play(_setup.curseActivateFX);
    if (CurseMeterMarks* marks = _setup.deskMark.Get()) marks->Flare();
    _curseMeterLevel = 0;
    CursePlayer();
    UpdateVisuals(0);
}

// Active curses are passed over, so a running one is never reset to full rounds. Even when no
// candidate is left, the received count, the loot entry and the camera effect are updated.
void CurseManager::CursePlayer() {
    CurseDirector* director = CurseDirector::Of(*this);
    const bool hardCore = director && director->GetHardCoreStatus();
    std::vector<Curse*> candidates;
    for (const Ref<Curse>& ref : _setup.allTheCurses) {
        Curse* curse = ref.Get();
        if (!curse || curse->IsActive) continue;
        if (hardCore && curse->GetCurseName() == HIGH_STAKES) {
            Log::Info("It's hardcore, no high stakes.");
            continue;
        }
        candidates.push_back(curse);
    }
    if (candidates.empty()) {
        Log::Info("No more curses");
    } else {
        candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))]->ActivateCurse();
    }
    ++_cursesReceived;
    if (director) director->AddLootToIndex(CURSE_LOOT_CODE);
    UpdateCameraFX();
}

// ---- Striking and lifting ---------------------------------------------------------

void CurseManager::UseActiveCurses() {
    // Raised before the routine starts, so a caller that polls IsManagingCurses right after this
    // call already sees it. The routine clears it at both of its exits.
    _managingCurses = true;
    StartRoutine(CursingRoutine());
}

Routine CurseManager::CursingRoutine() {
    const bool anyActive = std::any_of(_setup.allTheCurses.begin(), _setup.allTheCurses.end(),
                                       [](const Ref<Curse>& c) { return c && c->IsActive; });
    if (!anyActive) {
        _managingCurses = false;
        co_return;
    }
    if (GameObject* panel = _setup.curseUIMain.Get()) panel->SetActive(true);
    for (const Ref<Curse>& ref : _setup.allTheCurses) {
        Curse* curse = ref.Get();
        if (!curse || !curse->IsActive) {
            co_await NextFrame{};
            continue;
        }
        curse->UseCurse();
        // A named wait: a lambda holding a handle must not be a temporary of the co_await.
        WaitWhile striking{[ref = Ref<Curse>(ref)] { return ref && ref->StillStriking(); }};
        co_await striking;
        co_await WaitSeconds{STRIKE_WAIT};
    }
    _managingCurses = false;
}

void CurseManager::StopAllCurses() {
    // The strikes have lowered the counts since the effect was last set, and this brings it down
    // to match.
    UpdateCameraFX();
    bool anyActive = false;
    for (const Ref<Curse>& ref : _setup.allTheCurses) {
        Curse* curse = ref.Get();
        if (!curse || !curse->IsActive) continue;
        if (curse->RemainingCharges <= 0) curse->RemoveCurse();
        else anyActive = true;
    }
    if (GameObject* panel = _setup.curseUIMain.Get(); panel && !anyActive) panel->SetActive(false);
}

int CurseManager::RoundsOwed() const {
    int owed = 0;
    for (const Ref<Curse>& curse : _setup.allTheCurses) {
        if (curse) owed += curse->RemainingCharges;
    }
    return owed;
}

void CurseManager::UpdateCameraFX() {
    // One fresh curse owes 3 rounds, which gives sqrt(0.24), about 0.49. From 13 rounds on the cap
    // holds it at 1.
    _intensity = std::min(std::sqrt(FX_PER_ROUND * static_cast<float>(RoundsOwed())), 1.0f);
    if (CurseCamFXController* fx = _setup.ccFX.Get()) fx->Intensity = _intensity;
}

Curse* CurseManager::Find(const std::string& name) const {
    for (const Ref<Curse>& curse : _setup.allTheCurses) {
        if (curse && curse->GetCurseName() == name) return curse.Get();
    }
    return nullptr;
}

// ---- Saving -------------------------------------------------------------------

void CurseManager::SaveData(GameData& data) {
    data.CurseMeterLevel = _curseMeterLevel;
    data.CurseSimple.clear();
    // A missing curse still writes a 0, because LoadData matches counts to curses by their place
    // in the list.
    for (const Ref<Curse>& curse : _setup.allTheCurses) data.CurseSimple.push_back(curse ? curse->RemainingCharges : 0);
}

void CurseManager::LoadData(GameData& data) {
    // The icons and the strikes' own flags come back with the next strike.
    const std::size_t n = std::min(data.CurseSimple.size(), _setup.allTheCurses.size());
    for (std::size_t i = 0; i < n; ++i) {
        Curse* curse = _setup.allTheCurses[i].Get();
        if (!curse) continue;
        curse->RemainingCharges = data.CurseSimple[i];
        // The active flag isn't saved but worked out from the rounds: 2 left means active, 0 means
        // not.
        curse->IsActive = curse->RemainingCharges > 0;
    }
    // Has to follow the loop, since it sums the rounds just loaded.
    UpdateCameraFX();
    _curseMeterLevel = data.CurseMeterLevel;
    UpdateVisuals(_curseMeterLevel);
}

}  // namespace lex
