#include "dungeon/ContinueButton.h"

#include "dungeon/DungeonDirector.h"
#include "dungeon/TableMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Clock.h"
#include "engine/scene/MeshRenderer.h"
#include "powers/RuneReduceDifficulty.h"

namespace lex {

ContinueButton::ContinueButton(Setup setup) : _setup(std::move(setup)) {}

void ContinueButton::Start() {
    Scene& scene = gameObject().scene();
    if (!_setup.tableMover) _setup.tableMover = scene.FindObjectOfType<TableMover>();
    if (GameObject* model = _setup.model.Get()) {
        _arrowDefaultPosition = model->transform().LocalPosition();
        _arrowDownPosition = _arrowDefaultPosition - Vec3(0.0f, _setup.arrowDownDistance, 0.0f);
        model->transform().SetLocalPosition(_arrowDownPosition);
    }
    ArrowRaise(false);
}

void ContinueButton::ArrowRaise(bool up) {
    StopRoutine(_raiseRoutine);
    _raiseRoutine = StartRoutine(ArrowRaiseRoutine(up));
}

Routine ContinueButton::ArrowRaiseRoutine(bool up) {
    DisableInteract = true;
    if (!up) _raised = false;
    GameObject* model = _setup.model.Get();
    const Vec3 from = model ? model->transform().LocalPosition() : Vec3(0.0f);
    const Vec3 to = up ? _arrowDefaultPosition : _arrowDownPosition;
    for (float t = 0.0f; t < RAISE_TIME; t += Time::DeltaTime()) {
        if (model) model->transform().SetLocalPosition(Math::Lerp(from, to, t / RAISE_TIME));
        co_await NextFrame{};
    }
    if (model) model->transform().SetLocalPosition(to);
    if (up) _raised = true;
    else SetGlow(false);
    DisableInteract = false;
}

void ContinueButton::Interact() {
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

}  // namespace lex
