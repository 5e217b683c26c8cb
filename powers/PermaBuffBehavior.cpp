/*
 * Carries out one permanent buff at the start of a round and plays its show. ActivateBuffThisRound
 * branches on BuffType: some buffs act through routines that hold IsBusy while they work, one
 * lowers the goal at once, and two hand themselves to the director for later. The helpers are
 * looked up in the scene when needed and may be absent, in which case that part of the work is
 * skipped. Both shows end in Puff and PlayClip, which do nothing without their effect, source or
 * clips.
 */
#include "powers/PermaBuffBehavior.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "powers/BoardWord.h"
#include "powers/LootManager.h"
#include "powers/RuneBoard.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneDirector.h"
#include "powers/RuneReveal.h"

#include <algorithm>

namespace lex {

void PermaBuffBehavior::ActivateBuffThisRound() {
    ++_rounds;
    RuneDirector* director = RuneDirector::Of(*this);
    switch (BuffType) {
        case PermaBuffType::SuperReveal:
            // This buff shows itself before its work; the first-letter and curse buffs do so after
            // theirs.
            ActivateEffects();
            StartRoutine(SuperRevealRoutine());
            break;
        case PermaBuffType::SuperFirst: StartRoutine(SuperRevealFirstRoutine()); break;
        case PermaBuffType::SuperBonanza:
            if (director) director->ActivateSuperBonanza(this);
            break;
        case PermaBuffType::SuperScale:
            // At its lowest the goal stays, and the buff has nothing to show.
            if (director && director->ReduceThreshold(SUPER_SCALE_POINTS)) ActivateEffects();
            break;
        case PermaBuffType::SuperLantern:
            if (director) director->ActivateSuperLantern(this);
            break;
        case PermaBuffType::SuperCurse: StartRoutine(SuperCurseRoutine()); break;
    }
}

Routine PermaBuffBehavior::SuperRevealRoutine() {
    auto* reveal = scene().FindObjectOfType<RuneReveal>(true);
    if (!reveal) co_return;
    IsBusy = true;
    reveal->PartialRevealMain(SUPER_REVEAL_LETTERS);
    // The reveal is searched for again at each check, so if it is destroyed during the wait the
    // condition turns false and IsBusy is still released.
    WaitWhile revealing{[this] {
        const auto* r = scene().FindObjectOfType<RuneReveal>(true);
        return r && r->BusyRevealing;
    }};
    co_await revealing;
    IsBusy = false;
}

Routine PermaBuffBehavior::SuperRevealFirstRoutine() {
    IsBusy = true;
    std::vector<BoardWord*> words;
    if (RuneBoard* board = RuneBoard::Of(*this)) words = board->GetBoardWords();
    // Only cuts a longer list; a board with fewer than ten words keeps them all.
    if (words.size() > static_cast<std::size_t>(SUPER_FIRST_WORDS)) words.resize(SUPER_FIRST_WORDS);
    // The words are the board's; one it has destroyed meanwhile is looked up again, not touched.
    for (std::size_t i = 0; i < words.size(); ++i) {
        RuneBoard* board = RuneBoard::Of(*this);
        if (!board) break;
        const std::vector<BoardWord*> now = board->GetBoardWords();
        if (std::find(now.begin(), now.end(), words[i]) == now.end()) continue;
        words[i]->RevealFirstNextLetter();
        // Waits two frames when these last longer than 0.125 seconds: at 10 frames a second that
        // is 0.2, at 60 the fixed time applies.
        co_await WaitSeconds{std::max(2.0f * Time::DeltaTime(), SUPER_FIRST_WAIT)};
    }
    // Released before the show, so a sequence waiting on IsBusy goes on while the icon and chime
    // play.
    IsBusy = false;
    ActivateEffects();
}

Routine PermaBuffBehavior::SuperCurseRoutine() {
    // Without a curse breaker there is nothing to wait for, and the show still plays.
    if (auto* breaker = scene().FindObjectOfType<RuneCurseBreaker>(true)) {
        IsBusy = true;
        breaker->CurseBreakerMain(SUPER_CURSE_FILLS);
        WaitWhile lifting{[this] {
            const auto* b = scene().FindObjectOfType<RuneCurseBreaker>(true);
            return b && b->BusyRemovingCurses;
        }};
        co_await lifting;
        IsBusy = false;
    }
    ActivateEffects();
}

void PermaBuffBehavior::ActivateEffects() {
    ++_shows;
    if (LootManager* loot = LootManager::Instance()) loot->CreateFloaty(LootManager::BuffSprite(BuffType), true);
    Puff();
    PlayClip(1.0f, 1.0f);
}

// Counted apart from the full shows, and its clip is lower and quieter.
void PermaBuffBehavior::ActivateEffectSingle() {
    ++_effects;
    if (LootManager* loot = LootManager::Instance()) loot->CreateFloaty(LootManager::BuffSprite(BuffType), true);
    PlayClip(SINGLE_PITCH, SINGLE_VOLUME);
    Puff();
}

void PermaBuffBehavior::Puff() {
    if (ParticleEffect* poof = _looks.poofEffect.Get()) {
        poof->SetColor("FXColor", _looks.fxColor);
        poof->Play();
    }
}

void PermaBuffBehavior::PlayClip(float pitch, float volume) {
    AudioSource* source = _looks.mainAudioSource.Get();
    // An empty list has no valid index to draw, so it must be caught before the pick.
    if (!source || _looks.buffActivateClips.empty()) return;
    const int pick = FxRandom::Range(0, static_cast<int>(_looks.buffActivateClips.size()));
    // Pitch belongs to the source and would carry over from the other show, so it is set each
    // time; the volume goes with the single shot.
    source->SetPitch(pitch);
    source->PlayOneShot(_looks.buffActivateClips[static_cast<std::size_t>(pick)], volume);
}

}  // namespace lex
