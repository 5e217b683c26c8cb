/*
 * Turns the pointer into a ray, and what the ray meets into clicks, hover focus and a cursor
 * picture. Update takes the touch or the mouse path; both set _ray, and Cast fills _hitinfo from
 * it. InteractWithHit and HitTakesReveal read that shared hit, so they must follow a successful
 * Cast. A press on the interface stops before the scene hears of it; any other press reaches the
 * OnNonInterfaceClick listeners first and the Interactable second.
 */
#include "dungeon/CursorBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/InputState.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "presentation/HapticMaster.h"

namespace lex {

// Ids only count up, and Clear does not reset them, so an old id cannot remove a later listener.
int CursorBehavior::NonInterfaceClickEvent::Add(NonInterfaceClick listener) {
    const int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void CursorBehavior::NonInterfaceClickEvent::Remove(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void CursorBehavior::NonInterfaceClickEvent::Raise() const {
    // Works on a copy because a listener that calls Add or Remove would upset a loop over
    // _listeners itself. A listener added meanwhile waits for the next Raise, and one removed by
    // another listener is still called this time.
    const auto listeners = _listeners;
    for (const auto& [id, listener] : listeners) {
        // Calling an empty std::function would throw.
        if (listener) listener();
    }
}

CursorBehavior::CursorBehavior(Setup setup)
    : _mobileCursor(setup.mobileCursor),
      _camera(setup.camera),
      _main(std::move(setup.main)),
      _active(std::move(setup.active)),
      _revealMain(std::move(setup.revealMain)),
      _revealActive(std::move(setup.revealActive)),
      _cursorImage(setup.cursorImage) {}

CursorBehavior::~CursorBehavior() = default;

CursorBehavior* CursorBehavior::Instance() { return Scenes::Service<CursorBehavior>(); }

void CursorBehavior::Awake() { scene().Services().Set(*this); }

void CursorBehavior::Start() {
    if (!_cursorImage) return;
    // The drawn cursor never takes hits itself, or the pointer would always be "over the interface".
    _cursorImage->raycastTarget = false;
    _cursorImage->color = _mobileCursor ? Color(0, 0, 0, 0) : Color(1, 1, 1, 1);
    if (!_mobileCursor) SetCursorPicture(_main);
    // On a desktop the drawn cursor replaces the system's pointer.
    if (!_mobileCursor) Screen::SetSystemCursorVisible(false);
}

void CursorBehavior::OnDestroy() {
    // The system pointer's visibility outlives this component, so what Start hid is given back
    // here.
    if (!_mobileCursor) Screen::SetSystemCursorVisible(true);
}

void CursorBehavior::Update() {
    if (_mobileCursor) MobileUpdate();
    else DesktopUpdate();
}

void CursorBehavior::MobileUpdate() {
    if (Input::TouchCount() == 0) return;
    const Touch& touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Began) return;  // a held finger acts once
    if (PointerOverInterface(touch.fingerId)) return;
    // Raised before the camera and the ray are looked at, so listeners hear a press that meets
    // nothing.
    OnNonInterfaceClick.Raise();
    Camera* camera = ViewCamera();
    if (!camera) return;
    _ray = camera->ScreenPointToRay(touch.position);
    if (Cast()) InteractWithHit();
}

void CursorBehavior::DesktopUpdate() {
    const Vec2 mouse = Input::MousePosition();
    // Placed only when the mouse moves (or the window changes), so a still
    // pointer costs no interface layout.
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (_cursorImage && (mouse != _cursorPlacedAt || screen != _cursorScreen)) {
        if (RectTransform* rect = _cursorImage->GetComponent<RectTransform>()) rect->SetScreenPosition(mouse);
        _cursorPlacedAt = mouse;
        _cursorScreen = screen;
    }
    Camera* camera = ViewCamera();
    if (!camera) return;
    _ray = camera->ScreenPointToRay(mouse);

    if (Input::GetMouseButtonDown(MOUSE_LEFT)) {
        // The return also skips HoverUpdate, so focus and picture stay as they were for this
        // frame.
        if (PointerOverInterface(UiSystem::MOUSE_POINTER)) return;
        OnNonInterfaceClick.Raise();
        if (Cast()) InteractWithHit();
    }
    // Casts again even after a click, since Interact may have changed what lies under the pointer.
    HoverUpdate();
}

void CursorBehavior::HoverUpdate() {
    // Empty space and the interface leave the focus as it was.
    if (!Cast() || PointerOverInterface(UiSystem::MOUSE_POINTER)) return;
    if (_hitinfo.tag == TAG_INTERACT) {
        // A tagged collider with no Interactable on it or above it gives null: the old focus ends
        // and nothing takes its place, though the active picture still shows.
        Interactable* hit = _hitinfo.gameObject ? _hitinfo.gameObject->GetComponentInParent<Interactable>() : nullptr;
        if (hit != _cursorFocus.Get()) {
            // The old focus ends before the new one starts, so two objects are not lit together.
            if (Interactable* old = _cursorFocus.Get()) old->MouseOverEnd();
            _cursorFocus.Reset(hit);
            if (hit) hit->MouseOverStart();
        }
        // Set on each hovering frame, not just on a change of focus, because RevealActive can
        // change while the pointer rests.
        SetCursorPicture(RevealActive && HitTakesReveal() ? _revealActive : _active);
        return;
    }
    if (Interactable* old = _cursorFocus.Get()) {
        // Cleared before the call, so code run by MouseOverEnd already finds CursorFocus empty.
        _cursorFocus.Reset();
        old->MouseOverEnd();
    }
    SetCursorPicture(RevealActive ? _revealMain : _main);
}

bool CursorBehavior::Cast() { return Physics::Raycast(_ray, MAXDIST, _hitinfo); }

void CursorBehavior::InteractWithHit() {
    if (_hitinfo.tag != TAG_INTERACT || !_hitinfo.gameObject) return;
    // The search climbs from the collider's object, so a collider may sit on a child of the
    // Interactable.
    Interactable* target = _hitinfo.gameObject->GetComponentInParent<Interactable>();
    if (!target) return;
    if (HapticMaster* haptics = HapticMaster::Instance()) haptics->MediumFeedback();
    target->Interact();
}

void CursorBehavior::SetCursorPicture(const ImagePtr& picture) {
    if (_cursorImage && !_mobileCursor) _cursorImage->picture = picture;
}

// Looks exactly one level up: the reveal picture needs the Interactable on the direct parent of
// the collider's object, a narrower search than the one for clicks.
bool CursorBehavior::HitTakesReveal() const {
    if (!_hitinfo.gameObject) return false;
    const Transform* parent = _hitinfo.gameObject->transform().Parent();
    const Interactable* target = parent ? parent->gameObject().GetComponent<Interactable>() : nullptr;
    return target && target->TakesReveal();
}

bool CursorBehavior::PointerOverInterface(int pointerId) {
    const UiSystem* ui = UiSystem::Current();
    return ui && ui->IsPointerOverUi(pointerId);
}

// Asked for on each use rather than kept, so a change of main camera is followed. Callers test for
// null.
Camera* CursorBehavior::ViewCamera() const { return _camera ? _camera.Get() : Camera::Main(); }

}  // namespace lex
