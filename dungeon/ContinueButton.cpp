/*
 * Runs an arrow in one of two modes, picked by isEventButton. A round-end arrow slides between two
 * stored positions and takes clicks only once fully up. An event arrow sends Interact to
 * EventInteract, which refuses the press, leaves at once through LeaveEvent, or runs
 * ConsolationRoutine, which leaves after its waits. DisableInteract is the click lock for both
 * modes, and the shake works from one clock, _animationTime, and one resting turn, _defaultAngle.
 */
#include "dungeon/ContinueButton.h"

#include "dungeon/DungeonBuilder.h"
#include "dungeon/DungeonDirector.h"
#include "dungeon/TableMover.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "powers/CurseManager.h"
#include "powers/RuneReduceDifficulty.h"

#include <cmath>

namespace lex {

ContinueButton::ContinueButton(Setup setup) : _setup(std::move(setup)) {}

// An event arrow may be shaken before its first frame: its resting turn is known from the start.
void ContinueButton::Awake() { _defaultAngle = transform().LocalRotation(); }

void ContinueButton::Start() {
    Scene& scene = gameObject().scene();
    if (!_setup.tableMover) _setup.tableMover = scene.FindObjectOfType<TableMover>(true);
    if (!_dungeonBuilder) _dungeonBuilder = scene.FindObjectOfType<DungeonBuilder>(true);
    if (_setup.isEventButton) {
        // A shake begun before Start has already tilted the arrow. Reading the rotation now would
        // make that tilt the resting turn, so Awake's value is kept.
        if (!_alreadyAnimating) _defaultAngle = transform().LocalRotation();
        _storedColor = DEFAULT_COLOR;
        // Leaving here skips ArrowRaise, so an event arrow stays locked until code outside this
        // class clears DisableInteract.
        return;
    }
    if (GameObject* model = _setup.model.Get()) {
        _arrowDefaultPosition = model->transform().LocalPosition();
        _arrowDownPosition = _arrowDefaultPosition - Vec3(0.0f, _setup.arrowDownDistance, 0.0f);
        model->transform().SetLocalPosition(_arrowDownPosition);
    }
    // The model is already down, so this run shows no movement. It still matters: when it ends it
    // unlocks DisableInteract, and _raised alone then keeps clicks out.
    ArrowRaise(false);
}

// ---- Round-end arrows ----------------------------------------------------------

void ContinueButton::ArrowRaise(bool up) {
    // Two moves at once would both write the model's position each frame. The new one starts from
    // wherever the old one left the model.
    StopRoutine(_raiseRoutine);
    _raiseRoutine = StartRoutine(ArrowRaiseRoutine(up));
}

Routine ContinueButton::ArrowRaiseRoutine(bool up) {
    DisableInteract = true;
    // _raised falls as soon as a lowering starts but rises only when a raise has finished, so a
    // moving arrow never counts as newly raised.
    if (!up) _raised = false;
    GameObject* model = _setup.model.Get();
    const Vec3 from = model ? model->transform().LocalPosition() : Vec3(0.0f);
    const Vec3 to = up ? _arrowDefaultPosition : _arrowDownPosition;
    for (float t = 0.0f; t < RAISE_TIME; t += Time::DeltaTime()) {
        if (model) model->transform().SetLocalPosition(Math::Lerp(from, to, t / RAISE_TIME));
        co_await NextFrame{};
    }
    // The loop stops before t / RAISE_TIME reaches 1, so this puts the model exactly on its
    // target.
    if (model) model->transform().SetLocalPosition(to);
    if (up) _raised = true;
    else SetGlow(false);
    DisableInteract = false;
}

void ContinueButton::Interact() {
    if (_setup.isEventButton) {
        EventInteract();
        return;
    }
    // A lowered arrow is out of play even when the pointer reaches it.
    if (DisableInteract || !_raised) return;
    if (TableMover* mover = _setup.tableMover.Get()) mover->TurnMoveNext();
    if (_setup.isEasyArrow) {
        if (RuneReduceDifficulty* rune = _setup.reduceDifficultyRune.Get()) rune->ButtonActivate();
    }
    if (DungeonDirector* director = DungeonDirector::Of(*this)) director->DropBothArrows();
}

void ContinueButton::MouseOverStart() {
    if (_raised) SetGlow(true);
}

void ContinueButton::MouseOverEnd() { SetGlow(false); }

Vec3 ContinueButton::ClickPoint() const {
    const GameObject* model = _setup.model.Get();
    return model ? model->transform().Position() : gameObject().transform().Position();
}

void ContinueButton::SetGlow(bool on) {
    if (MeshRenderer* renderer = _setup.renderer.Get()) {
        renderer->material.SetColor("_EmissionColor", on ? _setup.glow * 2.0f : Color(0.0f));
    }
}

// ---- Event arrows --------------------------------------------------------------

void ContinueButton::SetEventHandler(TurnEventHandler* handler, int nextEventNumber) {
    _myEventHandler.Reset(handler);
    UpdateSprite(nextEventNumber);
}

void ContinueButton::UpdateSprite(int eventIndex) {
    // Recorded before the checks, so ShownEvent tells the last index asked for, even when the icon
    // could not change.
    _shownEvent = eventIndex;
    SpriteRenderer* icon = _setup.nextEventSpriteRenderer.Get();
    if (!icon) return;
    if (eventIndex < 0 || eventIndex >= EVENT_ICONS) {
        Log::Warning("No icon for event {}", eventIndex);
        return;
    }
    icon->sprite = _setup.nextEventSprites[static_cast<std::size_t>(eventIndex)];
}

// Mirrors by multiplying the x scale by -1, so a second call would turn the picture back. The
// mirroring happens even when no leftSprite is set.
void ContinueButton::SetLeftSprite() {
    SpriteRenderer* arrow = _setup.arrowSprite.Get();
    if (!arrow) return;
    if (_setup.leftSprite) arrow->sprite = _setup.leftSprite;
    // The picture reads the other way round on the left side.
    arrow->transform().SetLocalScale(arrow->transform().LocalScale() * Vec3(-1.0f, 1.0f, 1.0f));
}

// Leaves _storedColor alone, which lets a busy spell be undone: a completed event goes green, then
// DISABLED_COLOR, then back to green through EventNotBusyUpdateColor.
void ContinueButton::ChangeColor(const Color& c) {
    if (ParticleEffect* fx = _setup.arrowChangeFX.Get()) {
        fx->SetColor("Color", c);
        fx->Play();
    }
    if (SpriteRenderer* arrow = _setup.arrowSprite.Get()) arrow->color = c;
}

void ContinueButton::EventCompleteUpdateColor() {
    _storedColor = COMPLETE_COLOR;
    ChangeColor(COMPLETE_COLOR);
    // PeriodicShake never ends by itself, so the flag keeps a repeated completion from starting a
    // second loop.
    if (!_shakeContinuously) {
        _shakeContinuously = true;
        StartRoutine(PeriodicShake());
    }
    ShakeClick();
}

void ContinueButton::EventBusyUpdateColor() {
    ChangeColor(DISABLED_COLOR);
    ShakeClick();
}

void ContinueButton::EventNotBusyUpdateColor() {
    ChangeColor(_storedColor);
    ShakeClick();
}

Routine ContinueButton::PeriodicShake() {
    for (;;) {
        // The period of 2.1 seconds is a little longer than SHAKE_TIME, which leaves room for one
        // shake to finish before the next nudge.
        co_await WaitSeconds{SHAKE_PERIOD};
        const TurnEventHandler* handler = _myEventHandler.Get();
        // A busy event only skips this nudge; the loop goes on and tries again after another
        // period.
        if (handler && handler->DenyEscape) continue;
        if (ParticleEffect* fx = _setup.arrowChangeFX.Get()) fx->Play();
        ShakeClick();
    }
}

void ContinueButton::ShakeClick() {
    if (_alreadyAnimating) {
        // Winding the clock back restarts the running routine's swing. A second routine would
        // fight it over the rotation and clear _alreadyAnimating too early.
        _animationTime = 0.0f;
        return;
    }
    StartRoutine(ShakeRoutine());
}

Routine ContinueButton::ShakeRoutine() {
    _alreadyAnimating = true;
    _animationTime = 0.0f;
    while (_animationTime < SHAKE_TIME) {
        const float t = _animationTime;
        // A cosine that dies away: 10 degrees at t = 0, a swing of about 0.07 at one second and
        // under 0.001 at two, so the arrow can stop there without a visible jump.
        const float degrees = SHAKE_DEGREES * std::cos(SHAKE_FREQUENCY * t) * std::exp(-SHAKE_DAMPING * t);
        // Built from the resting turn each frame rather than from the current rotation, so tilts
        // do not add up.
        transform().SetLocalRotation(_defaultAngle * Math::AngleAxis(degrees, Vec3(0.0f, 0.0f, -1.0f)));
        co_await NextFrame{};
        _animationTime += Time::DeltaTime();
    }
    _alreadyAnimating = false;
}

void ContinueButton::PlaySound(const Clip& clip) {
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

// The checks run from lock to tray to busy event, and a press stopped by any of them changes no
// event state. With no handler the event counts as undone and takes the consolation path.
void ContinueButton::EventInteract() {
    if (DisableInteract) {
        ShakeClick();
        return;
    }
    const DungeonDirector* director = DungeonDirector::Of(*this);
    if (director && director->IsMovingRunesLoots()) return;  // dropped silently while the tray slides
    TurnEventHandler* handler = _myEventHandler.Get();
    if (handler && handler->DenyEscape) {
        PlaySound(_setup.denyContinueSound);
        ShakeClick();
        return;
    }
    // Pressed once: the desk leaves once, however often the arrow is clicked after.
    DisableInteract = true;
    if (handler && handler->EventComplete) {
        PlaySound(_setup.continueSound);
        ChangeColor(COMPLETE_COLOR);
        LeaveEvent();
    } else {
        // Tells IsLeaving callers that the press was taken although the desk stays put through the
        // waits.
        _leaving = true;
        StartRoutine(ConsolationRoutine());
        PlaySound(_setup.consolationSound);
        ChangeColor(CURSED_COLOR);
        ShakeClick();
    }
    // Runs within the click on both paths, without waiting for the consolation's pauses to end.
    if (handler) handler->CleanUp();
}

// The save is asked for last, after the desk's move and the extra hall. A missing partner skips
// only its own step.
void ContinueButton::LeaveEvent() {
    if (TableMover* mover = _setup.tableMover.Get()) mover->TurnMoveNext();
    if (DungeonBuilder* builder = _dungeonBuilder.Get()) builder->IncrementIndexBuild();
    if (DungeonDirector* director = DungeonDirector::Of(*this)) director->AutoSave();
}

Routine ContinueButton::ConsolationRoutine() {
    if (TurnEventHandler* handler = _myEventHandler.Get()) handler->ConsolationPrize();
    co_await WaitSeconds{CONSOLATION_WAIT};
    const DungeonDirector* director = DungeonDirector::Of(*this);
    // Without a director no curse is given. The desk then leaves after 2.1 + 0.5 = 2.6 seconds; a
    // curse cinematic adds its own length between the two waits.
    const bool cursed = director && !director->EasyEarlyGame();
    CurseManager* curses = cursed ? scene().FindObjectOfType<CurseManager>(true) : nullptr;
    if (curses) {
        curses->FillCurseMeter();
        // The condition is checked over many frames, so it goes through a Ref: an empty one ends
        // the wait, and the leaving is not held up.
        const Ref<CurseManager> watched(curses);
        WaitWhile cinematic{[watched] {
            const CurseManager* c = watched.Get();
            return c && c->CinematicPlaying;
        }};
        co_await cinematic;
    }
    co_await WaitSeconds{AFTER_CURSE_WAIT};
    LeaveEvent();
    _leaving = false;
}

}  // namespace lex
