/*
 * Runs one word of the board from its assignment to its removal: its kind, look, hints and reveal.
 * RevealWord is the gate to the end: it shows the letters, then starts either the satisfying path,
 * which scores the word and breaks it into gibs, or the unsatisfying one, which drops it. The kind
 * flags are shared state that running routines read again when they resume, so changing one can
 * redirect or end a routine already under way. AssignWord has to run before a reveal, because
 * score, gold and bonanza letters come from the stored word.
 */
#include "round/HiddenWord.h"

#include "dungeon/CursorBehavior.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "powers/CurseManager.h"
#include "powers/RuneBonanza.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneManager.h"
#include "powers/RuneRevealFirst.h"
#include "round/GameManager.h"
#include "round/HiddenCharacter.h"
#include "round/HiddenWordManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lex {

namespace {

// A word's round-end reveal counts on the board's WordsBeingRevealed for as
// long as the routine lives, however it ends: run to its end, or cut short
// because the word was destroyed mid-shake (the run's end clears the board
// while words are still being revealed, and the round end waits on the count).
class RevealCount {
public:
    // Both ends test the board, so a word without one is not counted and a board that has gone is
    // not touched.
    explicit RevealCount(const Ref<HiddenWordManager>& board) : _board(board) {
        if (HiddenWordManager* b = _board.Get()) ++b->WordsBeingRevealed;
    }
    ~RevealCount() {
        if (HiddenWordManager* b = _board.Get()) --b->WordsBeingRevealed;
    }
    // A copy would lower the count a second time without having raised it.
    RevealCount(const RevealCount&) = delete;
    RevealCount& operator=(const RevealCount&) = delete;

private:
    Ref<HiddenWordManager> _board;
};

}  // namespace

HiddenWord::HiddenWord(Setup setup)
    : _gibTemplate(std::move(setup.gibTemplate)),
      _hiddenChars(std::move(setup.hiddenChars)),
      _revealButton(setup.revealButton),
      _pulsingSprite(setup.pulsingSprite),
      _enhancedVfx(setup.enhancedVfx),
      _lootExplosion(setup.lootExplosion),
      _revealFirstGlowVfx(setup.revealFirstGlowVfx),
      _bonanzaSprite(std::move(setup.bonanzaSprite)),
      _cursedSprite(std::move(setup.cursedSprite)),
      _deathSprite(std::move(setup.deathSprite)),
      _lootSprite(std::move(setup.lootSprite)),
      _renderer(setup.renderer),
      _audioSource(setup.audioSource),
      _breakClips(std::move(setup.breakClips)),
      _breakLoot(std::move(setup.breakLoot)),
      _breakDeathWord(std::move(setup.breakDeathWord)),
      _revealCursed(std::move(setup.revealCursed)),
      _bonanzaSingle(std::move(setup.bonanzaSingle)),
      _curseBreakSingle(std::move(setup.curseBreakSingle)) {}

void HiddenWord::Awake() {
    _gameManager = FindObjectOfType<GameManager>(true);
    _runeManager = FindObjectOfType<RuneManager>(true);
    _hwm = FindObjectOfType<HiddenWordManager>(true);
    _rigidbody = GetComponent<Rigidbody>();
}

void HiddenWord::Start() { StartRoutine(MarkerRoutine()); }

// ---- Values -----------------------------------------------------------------

int HiddenWord::ScoreFor(std::size_t letters) {
    // A seven-letter word earns six times what a three-letter one does, here and in GoldFor. Other
    // lengths are worth nothing.
    switch (letters) {
        case 3: return 100;
        case 4: return 150;
        case 5: return 250;
        case 6: return 400;
        case 7: return 600;
        default: return 0;
    }
}

int HiddenWord::GoldFor(std::size_t letters) {
    switch (letters) {
        case 3: return 2;
        case 4: return 3;
        case 5: return 5;
        case 6: return 8;
        case 7: return 12;
        default: return 0;
    }
}

void HiddenWord::AssignWord(const std::string& s) {
    // A word can be assigned before its Awake has run, so the manager is looked up here when it is
    // still unset.
    if (!_gameManager) _gameManager = FindObjectOfType<GameManager>(true);
    _myWord = s;
    // Stops at the shorter of the two: spare slots keep the character they had, and spare letters
    // have no slot to show them.
    for (std::size_t i = 0; i < _hiddenChars.size() && i < s.size(); ++i) {
        if (_hiddenChars[i]) _hiddenChars[i]->SetChar(s[i]);
    }
    const int score = ScoreFor(s.size());
    // The word's worth is reported on assignment, before it is found, so assigning a second word
    // to this plate reports again.
    if (score > 0 && _gameManager) _gameManager->MaxScore(score);
}

void HiddenWord::ScoreAndGold() {
    if (_gameManager) _gameManager->Score(ScoreFor(_myWord.size()), GoldFor(_myWord.size()));
}

// ---- Look -------------------------------------------------------------------

void HiddenWord::ApplyLook(const ImagePtr& sprite, const Color& markerColor, const Color& border) {
    if (_pulsingSprite) {
        _pulsingSprite->sprite = sprite;
        // The marker routine owns the opacity; the kind sets the colour.
        _pulsingSprite->color = Color(Vec3(markerColor), _pulsingSprite->color.a);
    }
    if (_renderer) _renderer->material.SetColor(BORDER_COLOR, border);
}

void HiddenWord::SetGlyphColor(const Color& color) {
    if (_enhancedVfx) _enhancedVfx->SetColor(GLYPH_COLOR, color);
}

void HiddenWord::PlayEffect() {
    if (_enhancedVfx) _enhancedVfx->Play();
}

// Without clips or an audio source the word simply stays silent.
void HiddenWord::PlayRandom(const std::vector<Clip>& clips) {
    if (clips.empty() || !_audioSource) return;
    _audioSource->PlayOneShot(clips[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(clips.size())))]);
}

void HiddenWord::DetachFromPlayField() { transform().SetParent(nullptr, true); }

void HiddenWord::MakeDynamic() {
    if (_rigidbody) _rigidbody->SetKinematic(false);
    // A dropped word is debris: it may come to rest on the round-end arrow,
    // and the pointer must still reach the arrow through it.
    for (Collider* c : gameObject().GetComponents<Collider>()) c->SetRayTarget(false);
}

Routine HiddenWord::MarkerRoutine() {
    // A random phase and speed for each word keep the markers from flashing in step. With f from
    // 0.75 to 1, a cycle lasts about 8.4 to 6.3 seconds.
    const float w = FxRandom::Range(0.0f, 0.75f);
    const float f = FxRandom::Range(0.75f, 1.0f);
    while (true) {
        if (_pulsingSprite) {
            // Read every frame, so switching the setting takes effect during a round. The opacity
            // is the sine minus 0.8, cut off at 0: a sine of 1 gives 0.2, and 0.8 or less gives
            // nothing.
            const bool colorBlind = _gameManager && _gameManager->ColorBlindEnabled;
            // A brief flash once a cycle, for players who cannot tell the borders apart.
            _pulsingSprite->color.a = colorBlind ? std::max(0.0f, 0.2f + std::sin((Time::Now() + w) * f) - 1.0f) : 0.0f;
        }
        co_await NextFrame{};
    }
}

// ---- Kinds ------------------------------------------------------------------

void HiddenWord::MakeLootWord() {
    // Loot replaces a curse. Clearing the flag also ends a running DestabilizeRoutine, which
    // checks it every frame.
    if (IsCursedWord) {
        IsCursedWord = false;
        if (_enhancedVfx) _enhancedVfx->SetFloat(GRAVITY_MOD, 0.0f);
    }
    IsLootWord = true;
    PlayEffect();
    SetGlyphColor(_lootColor * 1.5f);
    ApplyLook(_lootSprite, _lootColor, _lootColor * 2.0f);
}

void HiddenWord::MakeCursedWord(bool cheap) {
    // IsLootWord is left alone, so a loot word that is being destabilized still pays out when it
    // is found in time.
    IsCursedWord = true;
    if (!cheap) {
        PlayEffect();
        SetGlyphColor(_cursedColor * 2.0f);
    }
    ApplyLook(_cursedSprite, _cursedColor, _cursedColor * 2.0f);
}

void HiddenWord::MakeDeathWord() {
    IsDeathWord = true;
    PlayEffect();
    SetGlyphColor(_deathColor * 3.0f);
    ApplyLook(_deathSprite, _deathColor, _deathColor * 2.0f);
}

void HiddenWord::MakeBonanzaWord() {
    // Words with a harmful kind refuse the bonanza and only flash. A loot word accepts it and then
    // carries both flags, with the bonanza look on top.
    if (IsCursedWord || IsDumDum || IsDeathWord || IsUnstableWord) {
        StartRoutine(BonanzaBlockedRoutine());
        return;
    }
    IsBonanzaWord = true;
    PlayRandom(_bonanzaSingle);
    PlayEffect();
    SetGlyphColor(_bonanzaColor * 3.0f);
    ApplyLook(_bonanzaSprite, _bonanzaColor, _bonanzaColor);
}

Routine HiddenWord::BonanzaBlockedRoutine() {
    const Color remembered = _enhancedVfx ? _enhancedVfx->GetColor(GLYPH_COLOR) : Color(1.0f);
    SetGlyphColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    PlayEffect();
    // The frame in between lets the effect start in black before the remembered colour returns.
    co_await NextFrame{};
    SetGlyphColor(remembered);
}

bool HiddenWord::ApplyDumDumCurse() {
    // False means that nothing was changed, so the caller can turn to another word.
    if (IsCursedWord || IsLootWord || IsDeathWord || _myWord.size() != 3) return false;
    PlayEffect();
    SetGlyphColor(_dumdumColor * 3.0f);
    ApplyLook(_cursedSprite, _dumdumColor, _dumdumColor * 2.0f);
    // A dum-dum is also a cursed word, so when it is missed it goes through CursedRoutine and
    // fills the curse meter.
    IsCursedWord = true;
    IsDumDum = true;
    return true;
}

void HiddenWord::RemoveCurseOrDumDum() {
    // Keeps the curse-break sound and effect from playing on a word that had nothing to lift.
    if (!IsCursedWord && !IsDumDum) return;
    StartRoutine(CurseBrokenRoutine());
    IsCursedWord = false;
    IsDumDum = false;
}

Routine HiddenWord::CurseBrokenRoutine() {
    SetGlyphColor(_curseBreakerColor * 3.0f);
    PlayEffect();
    PlayRandom(_curseBreakSingle);
    if (_renderer) _renderer->material.SetColor(BORDER_COLOR, _defaultColor);
    if (_pulsingSprite) _pulsingSprite->sprite = nullptr;
    co_await WaitSeconds{CURSE_BREAK_TIME};
    // Tested again after the wait, because a reveal in the meantime may have detached and
    // destroyed the effect.
    if (_enhancedVfx) _enhancedVfx->Stop();
}

// ---- Reveals ----------------------------------------------------------------

void HiddenWord::RevealWord() {
    // Once only: a second reveal would cost its life or fill the curse meter again.
    if (IsRevealed) return;
    // Set ahead of the routines below, as the hint and destabilize routines watch this flag to
    // know when to stop.
    IsRevealed = true;
    if (_pulsingSprite) _pulsingSprite->visible = false;
    StartRoutine(RevealFlashRoutine());
    for (const Ref<HiddenCharacter>& c : _hiddenChars) {
        if (c) c->HardReveal();
    }
    // The order matters. Once the round is over, a reveal counts as a miss, and an unstable word
    // is then not removed or reported here. During the round, an unstable word has run out its
    // countdown and leaves the board at once. What remains was found by the player.
    if (_gameManager && _gameManager->RoundOver) {
        StartRoutine(UnsatisfyingRoutine());
    } else if (IsUnstableWord) {
        StartRoutine(UnsatisfyingRoutine());
        if (_hwm) {
            _hwm->RemoveWord(*this, true);
            _hwm->RevealedWordSmashed();
        }
    } else {
        StartRoutine(SatisfyingRoutine());
    }
}

Routine HiddenWord::RevealFlashRoutine() {
    for (float t = 0.0f; t < REVEAL_FLASH_TIME; t += Time::DeltaTime()) {
        // The glow falls from 2^3 = 8 to 2^-8 = 0.00390625, halving with each eleventh of the
        // time. The loop stops at whichever frame passes the end, so the last line sets that final
        // value exactly.
        const float e = std::exp2(3.0f - 11.0f * (t / REVEAL_FLASH_TIME));
        if (_renderer) _renderer->material.SetColor(EMISSION_COLOR, Color(e, e, e, e));
        co_await NextFrame{};
    }
    if (_renderer) _renderer->material.SetColor(EMISSION_COLOR, Color(0.00390625f));
}

Routine HiddenWord::SatisfyingRoutine() {
    // The button and its glow go first, so reveal-first cannot pick this word while it is
    // breaking.
    if (_revealButton) scene().Destroy(_revealButton->gameObject());
    if (_revealFirstGlowVfx) scene().Destroy(_revealFirstGlowVfx->gameObject());
    DetachFromPlayField();
    // For a dead player the manager takes over the word, and none of the scoring, loot, gibs or
    // bonanza below takes place.
    if (_gameManager && _gameManager->PlayerIsDead) {
        _gameManager->RevealedDeadEndGame(*this);
        co_return;
    }
    co_await WaitSeconds{SATISFY_WAIT};

    IsCursedWord = false;  // a found cursed word does no harm
    ScoreAndGold();
    if (IsLootWord) {
        PlayRandom(_breakLoot);
        if (_lootExplosion) {
            // Taken off the word so that it can play to its end after the word is destroyed; the
            // timed destroy then removes it.
            _lootExplosion->transform().SetParent(nullptr, true);
            _lootExplosion->Play();
            scene().Destroy(_lootExplosion->gameObject(), LOOT_EXPLOSION_LIFETIME);
        }
        if (_runeManager) _runeManager->DropRandomRune();
    }
    PlayRandom(_breakClips);
    co_await NextFrame{};

    // The plate is only hidden and its colliders switched off. The object has to stay alive
    // because this routine, which still needs its transform and flags, would end with it.
    if (_renderer) _renderer->visible = false;
    for (Collider* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
    for (const Ref<HiddenCharacter>& c : _hiddenChars) {
        if (c) scene().Destroy(c->gameObject());
    }
    if (_gibTemplate) {
        GameObject& gibs = scene().Instantiate(_gibTemplate, transform().Position(), transform().Rotation());
        // The gibs are created outside the word's hierarchy, so they are given its world scale
        // instead of its local one.
        gibs.transform().SetLocalScale(transform().LossyScale());
        gibs.SetTag(GIBS_TAG);
        scene().Destroy(gibs, GIB_LIFETIME);
    }
    co_await NextFrame{};

    // The two bonanzas add up: a bonanza word found during a super bonanza triggers both calls,
    // with the same letter count.
    if (IsBonanzaWord || (_gameManager && _gameManager->IsSuperBonanza)) {
        if (auto* bonanza = FindObjectOfType<RuneBonanza>(true)) {
            const int letters = static_cast<int>(_myWord.size());
            if (IsBonanzaWord) bonanza->BonanzaReveal(letters);
            if (_gameManager && _gameManager->IsSuperBonanza) bonanza->BonanzaReveal(letters, 0, 2);
        }
    }
    // Comes after ScoreAndGold, so whatever the board does in response already sees this word's
    // score.
    if (_hwm) _hwm->RevealedWordSmashed();

    if (_enhancedVfx) {
        if (IsBonanzaWord || IsCursedWord || IsDeathWord || IsDumDum || IsLootWord) _enhancedVfx->Play();
        co_await NextFrame{};
        // Tested again because a frame has passed since the last check.
        if (_enhancedVfx) {
            _enhancedVfx->Stop();
            _enhancedVfx->transform().SetParent(nullptr, true);
            scene().Destroy(_enhancedVfx->gameObject(), KIND_EFFECT_LIFETIME);
        }
    }
    CheckRuneLockStatus();
    // The delay leaves this routine time to finish before its object goes.
    scene().Destroy(gameObject(), DESTROY_DELAY);
    co_await NextFrame{};
}

Routine HiddenWord::UnsatisfyingRoutine() {
    const RevealCount counted(_hwm);
    DetachFromPlayField();
    // The curse takes precedence: a word that is both cursed and a death word fills the meter and
    // costs no life. It also drops without the push and spin given below.
    if (IsCursedWord) {
        co_await CursedRoutine();
        CheckRuneLockStatus();
        co_return;
    }
    if (IsDeathWord) {
        PlayRandom(_breakDeathWord);
        // The life is taken only after the shake, so a word destroyed while shaking costs none.
        co_await ShakeRoutine(DEATH_SHAKE_TIME, DEATH_SHAKE_AMPLITUDE);
        Log::Info("DEATHWORD UNSOLVED!");
        if (_gameManager) _gameManager->LoseLife();
    }
    // Forces do not move a kinematic body, so this has to come before AddForce and AddTorque.
    MakeDynamic();
    if (_rigidbody) {
        _rigidbody->AddForce(Vec3(0.0f, FALL_FORCE, 0.0f));
        _rigidbody->AddTorque(transform().Forward() * FxRandom::Range(-1.0f, 1.0f));
    }
    CheckRuneLockStatus();
}

Routine HiddenWord::CursedRoutine() {
    _curseAnimationPlaying = true;
    PlayRandom(_revealCursed);
    // An unstable word has already been shaking through its countdown, so it drops without a
    // second shake.
    if (!IsUnstableWord) co_await ShakeRoutine(CURSED_SHAKE_TIME, CURSED_SHAKE_AMPLITUDE);
    co_await NextFrame{};
    if (auto* curses = FindObjectOfType<CurseManager>(true)) curses->FillCurseMeter();
    MakeDynamic();
    if (_enhancedVfx) _enhancedVfx->Stop();
    _curseAnimationPlaying = false;
}

Routine HiddenWord::ShakeRoutine(float duration, float amplitude) {
    for (float t = 0.0f; t < duration; t += Time::DeltaTime()) {
        // The strength grows in a straight line, reaching half the amplitude at half the duration.
        // Each offset is added to the current position, so the word wanders a little and does not
        // return to its starting point.
        const float k = amplitude * Math::Clamp01(t / duration);
        transform().SetPosition(transform().Position() + FxRandom::InsideUnitSphere() * k);
        co_await NextFrame{};
    }
}

// ---- Destabilization --------------------------------------------------------

void HiddenWord::DestabilizeWord() {
    if (IsLootWord) StartRoutine(LootToCurseFadeRoutine());
    if (IsDeathWord) {
        Log::Info("Can't destabilize death words!");
        return;
    }
    StartRoutine(DestabilizeRoutine());
}

// MakeCursedWord sets the cursed glyph colour in one step; this routine overwrites it frame by
// frame, so a loot word changes gradually. The last call sets the end colour that the loop stops
// just short of.
Routine HiddenWord::LootToCurseFadeRoutine() {
    const Color from = _lootColor * 1.5f;
    const Color to = _cursedColor * 2.0f;
    for (float t = 0.0f; t < LOOT_TO_CURSE_FADE_TIME; t += Time::DeltaTime()) {
        SetGlyphColor(Math::Lerp(from, to, t / LOOT_TO_CURSE_FADE_TIME));
        co_await NextFrame{};
    }
    SetGlyphColor(to);
}

Routine HiddenWord::DestabilizeRoutine() {
    // Matched by one RemoveDestabilizedWord on either way out of the loop. A new exit must do the
    // same, or the board's count stays too high.
    if (_hwm) _hwm->AddDestabilizedWord();
    MakeCursedWord(false);
    if (auto* breaker = FindObjectOfType<RuneCurseBreaker>(true)) breaker->LockSpriteCheck();
    float elapsed = 0.0f;
    while (true) {
        // Tested before the countdown, so a word found or cured in the very frame its time runs
        // out is not revealed as lost.
        if ((_gameManager && _gameManager->RoundOver) || IsRevealed || !IsCursedWord) {
            if (_hwm) _hwm->RemoveDestabilizedWord();
            co_return;
        }
        if (elapsed >= _baseDestabilizeCountdown) break;
        // Paused time is not counted and the word holds still, but the loop keeps running, so the
        // exits above still work during a pause.
        const bool paused = _gameManager && (_gameManager->TimeStopped || _gameManager->TutorialUIActive);
        if (!paused) {
            elapsed += Time::DeltaTime();
            const float k = DESTABILIZE_SHAKE_AMPLITUDE * Math::Clamp01(elapsed / _baseDestabilizeCountdown);
            transform().SetPosition(transform().Position() + FxRandom::InsideUnitSphere() * k);
        }
        co_await NextFrame{};
    }
    if (_hwm) _hwm->RemoveDestabilizedWord();
    // A loot word whose time ran out loses its loot. The unstable flag must be set before
    // RevealWord, which would otherwise treat the word as found and score it.
    IsLootWord = false;
    IsUnstableWord = true;
    RevealWord();
}

// ---- Hints ------------------------------------------------------------------

void HiddenWord::HintWord(int numLettersRevealed) { StartRoutine(HintWordRoutine(numLettersRevealed)); }

Routine HiddenWord::HintWordRoutine(int numLettersRevealed) {
    const float start = Time::Now();
    while (true) {
        const float t = Time::Now() - start;
        if (IsRevealed || IsFullySoftRevealed || t >= HINT_TIME) break;
        // Fades in over half a second, holds at 1, and is back to 0 at t = 4. At t = 0.25 it is (2
        // - 1.75) * 2 = 0.5.
        const float a = std::min((2.0f - std::fabs(t - 2.0f)) * 2.0f, 1.0f);
        std::string hint = "Hint: ";
        std::size_t i = 0;
        // For CRANE with C already shown and two letters to hint, C raises n from 2 to 3, so R and
        // A light up and the text reads "Hint: CRA_ _ ". A negative count is treated as 0.
        for (std::size_t n = static_cast<std::size_t>(std::max(numLettersRevealed, 0)); i < _hiddenChars.size() && i < n; ++i) {
            HiddenCharacter* c = _hiddenChars[i].Get();
            if (!c) continue;
            hint += c->GetChar();
            if (c->IsRevealed) ++n;  // letters already shown do not count towards the hint
            else c->SetHintAlpha(a);
        }
        for (; i < _hiddenChars.size(); ++i) {
            HiddenCharacter* c = _hiddenChars[i].Get();
            if (c && c->IsRevealed) hint += c->GetChar();
            else hint += "_ ";
        }
        if (_hwm) _hwm->SetHintInputField(hint, a);
        co_await NextFrame{};
    }
    // The hint field belongs to the board, so it is cleared on each way out of the loop, an early
    // reveal included.
    if (_hwm) _hwm->SetHintInputField("", 0.0f);
}

// ---- Reveal-first -----------------------------------------------------------

void HiddenWord::RevealFirstActivate() {
    // SatisfyingRoutine destroys the button of a found word, so such a word is not offered again.
    if (!_revealButton) return;
    _revealButton->SetEnabled(true);
    if (_revealFirstGlowVfx) _revealFirstGlowVfx->Play();
}

void HiddenWord::RevealFirstDisableSingle() {
    if (_revealButton) _revealButton->SetEnabled(false);
    if (_revealFirstGlowVfx) _revealFirstGlowVfx->Stop();
}

void HiddenWord::RevealFirstNextLetter() {
    auto next = std::find_if(_hiddenChars.begin(), _hiddenChars.end(),
                             [](const Ref<HiddenCharacter>& c) { return c && !c->IsRevealed; });
    if (next != _hiddenChars.end()) {
        HiddenCharacter& slot = **next;
        // The slot reports back through CheckForFullySoft, so opening the last letter also marks
        // the whole word.
        slot.SoftReveal();
        if (auto* rune = FindObjectOfType<RuneRevealFirst>(true)) rune->RevealFX(slot.transform());
    }
    // Runs even when no hidden letter was left, so a pick on a full word still ends the mode.
    RevealFirstDisableAll();
}

void HiddenWord::RevealFirstDisableAll() {
    // One pick ends the mode for the whole board. The cursor is reset first, so that happens even
    // when there is no board.
    if (CursorBehavior* cursor = CursorBehavior::Instance()) cursor->RevealActive = false;
    if (!_hwm) return;
    for (HiddenWord* w : _hwm->GetAllHiddenWords()) w->RevealFirstDisableSingle();
}

// ---- Checks -----------------------------------------------------------------

std::vector<BoardLetter*> HiddenWord::BoardLetters() const {
    std::vector<BoardLetter*> letters;
    for (const Ref<HiddenCharacter>& c : _hiddenChars) {
        // Missing slots are left out, so a position in the result need not match the letter's
        // place in the word.
        if (c) letters.push_back(c.Get());
    }
    return letters;
}

void HiddenWord::CheckForFullySoft() {
    // A missing slot counts as revealed, since it could otherwise keep the word from ever being
    // complete.
    const bool all = std::all_of(_hiddenChars.begin(), _hiddenChars.end(),
                                 [](const Ref<HiddenCharacter>& c) { return !c || c->IsRevealed; });
    if (!all) return;
    IsFullySoftRevealed = true;
    if (_hwm) _hwm->CheckAllWordsSoft();
}

// Called late in the reveal paths, so the board and the two runes judge the word by its settled
// flags.
void HiddenWord::CheckRuneLockStatus() {
    if (_hwm) _hwm->CheckAllWordsSoft();
    if (auto* bonanza = FindObjectOfType<RuneBonanza>(true)) bonanza->LockSpriteCheck();
    if (auto* breaker = FindObjectOfType<RuneCurseBreaker>(true)) breaker->LockSpriteCheck();
}

// ---- Glide ------------------------------------------------------------------

void HiddenWord::ReArrangeSingle(const Vec3& startPos, const Vec3& endPos) { StartRoutine(ReArrangeRoutine(startPos, endPos)); }

// Both positions are taken by value, because the routine keeps running after the references passed
// to ReArrangeSingle may have expired.
Routine HiddenWord::ReArrangeRoutine(Vec3 startPos, Vec3 endPos) {
    IsRearranging = true;
    for (float t = 0.0f; t < _wordMoveTime; t += Time::DeltaTime()) {
        transform().SetPosition(Math::Lerp(startPos, endPos, t / _wordMoveTime));
        co_await NextFrame{};
    }
    // The last step of the loop falls short of the end, so the exact position is set here, before
    // the flag reports the move as finished.
    transform().SetPosition(endPos);
    IsRearranging = false;
}

}  // namespace lex
