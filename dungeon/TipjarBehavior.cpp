/*
 * Runs a tip jar from its first glow to its one tip. Start lights it faintly and starts a routine
 * that jingles after each wait until the tipped or skipped flag is set. Interact takes the coin,
 * records the tip, tells the merchant and plays the same jingle at full pitch and volume. The
 * tipped flag ties the two together: it ends the begging and turns away later clicks.
 */
#include "dungeon/TipjarBehavior.h"

#include "dungeon/DungeonDirector.h"
#include "dungeon/MerchantBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "powers/LootDirector.h"
#include "powers/LootManager.h"
#include "presentation/ColorConsistency.h"

namespace lex {

void TipjarBehavior::Start() {
    Glow(BEG_GLOW);
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && _setup.slideSound) source->PlayOneShot(_setup.slideSound);
    StartRoutine(BegRoutine());
}

void TipjarBehavior::SetMerchant(MerchantBehavior* merchant) { _merchant = merchant; }

Routine TipjarBehavior::BegRoutine() {
    while (!_tipped && !_skipped) {
        co_await WaitSeconds{JingleTime};
        // Checked again because the tip or the skip can come during the wait, and no begging
        // jingle may follow it.
        if (_tipped || _skipped) break;
        Jingle(BEG_PITCH, BEG_VOLUME);
    }
}

void TipjarBehavior::Jingle(float pitch, float volume) {
    // Counted before the lookups, so the count rises even with no animator or sound set.
    ++_jingles;
    if (Animator* animator = _setup.jingleAnimator.Get()) animator->SetTrigger("JingleOnce");
    AudioSource* source = _setup.mainAudioSource.Get();
    if (!source || !_setup.tippedJingleSound) return;
    source->SetPitch(pitch);
    source->PlayOneShot(_setup.tippedJingleSound, volume);
}

void TipjarBehavior::Glow(float strength) {
    if (MeshRenderer* jar = _setup.jarRenderer.Get()) {
        jar->material.SetColor("_EmissionColor", Color(Vec3(ColorConsistency::LootGreen) * strength * _setup.glowShown, 1.0f));
    }
}

void TipjarBehavior::Interact() {
    if (_tipped) return;
    LootManager* loot = LootManager::Instance();
    if (!loot || loot->GetCoinCount() <= 0) {
        Log::Info("You're broke dude");
        return;
    }
    // Set only after the coin check, so a player without coins can come back later; from here on a
    // second click returns at the top and cannot pay twice.
    _tipped = true;
    if (GameObject* jar = _setup.jarModel.Get()) jar->SetTag(TAG_UNTAGGED);
    if (DungeonDirector* director = DungeonDirector::Of(*this)) director->AddLuck(TIP_LUCK);
    if (LootDirector* record = LootDirector::Of(*this)) record->AddLootToIndex(TIP_LOOT_CODE);
    loot->SpendMoney(1);
    if (GameObject* spawn = _setup.coinSpawn.Get(); spawn && _setup.physCoin) {
        scene().Instantiate(_setup.physCoin, spawn->transform().Position(), Quat(1, 0, 0, 0));
    }
    if (MerchantBehavior* merchant = _merchant.Get()) {
        merchant->MakePurchaseForAchievement();
        merchant->UpdateAnimationState(MerchantBehavior::TIPPED);
    }
    Jingle(1.0f, 1.0f);
    Glow(TIPPED_GLOW);
}

Vec3 TipjarBehavior::ClickPoint() const {
    const GameObject* jar = _setup.jarModel.Get();
    if (!jar) return transform().Position();
    // The collider's centre is in the jar's own space, so the jar's transform carries it into the
    // world. Without a collider the jar's position serves, and without a jar this object's.
    if (const auto* box = jar->GetComponent<Collider>()) return jar->transform().TransformPoint(box->Center());
    return jar->transform().Position();
}

}  // namespace lex
