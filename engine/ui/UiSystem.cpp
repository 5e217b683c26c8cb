/*
 * Flattens the scene's canvases into one list of entries, which drawing reads forwards and hit
 * testing backwards, so what is drawn last is hit first. Layout rebuilds that list and the list of
 * buttons, and has to run before UpdateButtons, which hit-tests against it. Draw comes last, so
 * that it leaves out what a click has just hidden. Graphics and buttons are held through Ref and
 * fetched anew at each use. With drawing off, layout waits until the pointer acts or LayOutIfStale
 * is called.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiGraphic.h"

#include <algorithm>

namespace lex {

namespace {

// Layout treats a disabled component like a missing one: a disabled mask stops clipping, but the
// children are still visited.
template <class T>
T* EnabledComponent(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

}  // namespace

UiSystem* UiSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<UiSystem>() : nullptr;
}

UiSystem& UiSystem::Install(Engine& engine) {
    if (UiSystem* existing = engine.GetModule<UiSystem>()) return *existing;
    auto system = std::make_unique<UiSystem>();
    // The reference stays good after the move, because only the pointer to the system changes
    // hands.
    UiSystem& ref = *system;
    engine.AddModule(std::move(system));
    return ref;
}

const std::string& UiSystem::DefaultFont() {
    // Looked up on first need and then kept. While there is no engine or no font in its options,
    // the next call tries again.
    if (_defaultFont.empty()) {
        const Engine* engine = Engine::Current();
        if (engine && !engine->Options().defaultFont.empty()) _defaultFont = Paths::Data(engine->Options().defaultFont).string();
    }
    return _defaultFont;
}

void UiSystem::LateFrame(Engine& engine) { Run(engine.ActiveScene(), engine.GetInput()); }

void UiSystem::SceneUnloading(Engine&, Scene&) {
    // Without a scene LayOutIfStale does nothing, so it cannot lay out the one going away.
    // Dropping the presses keeps a release in the next scene from completing a click begun in this
    // one.
    _scene = nullptr;
    _layoutStale = false;
    _entries.clear();
    _buttons.clear();
    _pressed.clear();
    _drawList.Clear();
}

void UiSystem::Run(Scene& scene, const InputState& input) {
    _scene = &scene;
    if (!drawEachFrame && !PointerActed(input)) {
        _layoutStale = true;  // laid out when the pointer acts or a position is asked for
        return;
    }
    _layoutStale = false;
    Layout(scene);
    UpdateButtons(input);
    if (drawEachFrame) Draw();
}

void UiSystem::LayOutIfStale() {
    if (!_layoutStale || !_scene) return;
    // Cleared before the layout, so a position asked for while it runs does not start another one
    // inside it.
    _layoutStale = false;
    Layout(*_scene);
}

bool UiSystem::PointerActed(const InputState& input) {
    const bool moved = input.MousePosition() != _lastMouse;
    _lastMouse = input.MousePosition();
    bool buttons = false;
    for (int b = MOUSE_LEFT; b <= MOUSE_MIDDLE; ++b) {
        // Down and up are asked as well, since a quick press and release can leave the button not
        // held.
        buttons = buttons || input.GetMouseButton(b) || input.GetMouseButtonDown(b) || input.GetMouseButtonUp(b);
    }
    return moved || buttons || input.TouchCount() > 0 || input.MouseScrollDelta() != Vec2(0.0f);
}

void UiSystem::Refresh(Scene& scene) {
    Layout(scene);
    Draw();
}

std::vector<Canvas*> UiSystem::RootCanvases(Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        if (canvas->Enabled() && canvas->IsRoot()) canvases.push_back(canvas);
    }
    // Stable, so canvases with equal sortOrder keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

void UiSystem::Layout(Scene& scene) {
    _entries.clear();
    _buttons.clear();
    // Each canvas starts from a fresh Inherited: full alpha, no clip, hits allowed.
    for (Canvas* canvas : RootCanvases(scene)) Visit(canvas->gameObject(), canvas->RootFrame(), Inherited{}, true);
}

// inherited is a copy, so what an object adds to it reaches its descendants but not its siblings.
void UiSystem::Visit(GameObject& object, const UiFrame& parentFrame, Inherited inherited, bool isRoot) {
    if (!object.ActiveSelf()) return;
    RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform passes its parent's frame on, and its own graphics use it
    // too.
    UiFrame frame = parentFrame;
    if (rect && !isRoot) {
        // Goes before FrameIn, so the frame is worked out from the rect as Apply leaves it.
        if (const SafeArea* safe = EnabledComponent<SafeArea>(object)) safe->Apply(*rect, parentFrame);
        frame = rect->FrameIn(parentFrame);
    }
    if (rect) rect->SetLastFrame(frame);

    if (const CanvasGroup* group = EnabledComponent<CanvasGroup>(object)) {
        // Done before the entries are made, so a group also covers graphics on its own object.
        // Alphas multiply, 0.5 inside 0.5 giving 0.25, and once a group lets hits through no group
        // below can block them again.
        inherited.alpha *= Math::Clamp01(group->alpha);
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    for (UiGraphic* graphic : object.GetComponents<UiGraphic>()) {
        if (!graphic->Enabled()) continue;
        _entries.push_back(Entry{graphic, frame, inherited.alpha, inherited.clipped, inherited.clip,
                                 inherited.blocksRaycasts});
    }
    if (Button* button = EnabledComponent<Button>(object)) _buttons.emplace_back(button);

    // A mask clips what is below it, not its own picture.
    if (EnabledComponent<RectMask>(object)) {
        // The upright bounds are used, so a turned mask clips to the box around it. Nested masks
        // keep only their common part: 0 to 100 and 50 to 150 leave 50 to 100.
        const UiRect bounds = frame.Bounds();
        inherited.clip = inherited.clipped ? UiRects::Intersect(inherited.clip, bounds) : bounds;
        inherited.clipped = true;
    }
    // Has to come before the visits below, so that children are framed where the grid puts them in
    // this same pass.
    if (GridLayout* grid = EnabledComponent<GridLayout>(object)) grid->Apply(frame.rect);

    // A copy: nothing here reorders children, but a component hook might.
    const std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children) Visit(child->gameObject(), frame, inherited, false);
}

void UiSystem::Draw() {
    _drawList.Clear();
    for (const Entry& entry : _entries) {
        UiGraphic* graphic = entry.graphic.Get();
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;  // a click may have hidden it
        if (graphic->DrawColor(entry.alpha).a <= 0.0f) continue;
        if (entry.clipped && !UiRects::Overlaps(entry.clip, entry.frame.Bounds())) continue;
        if (entry.clipped && (entry.clip.width <= 0 || entry.clip.height <= 0)) continue;
        // The context points at the entry's own clip, so _entries must not change while Populate
        // runs.
        const UiDrawContext context{_drawList, _fonts, DefaultFont(), entry.frame, entry.alpha,
                                    entry.clipped ? &entry.clip : nullptr};
        graphic->Populate(context);
    }
}

std::vector<UiGraphic*> UiSystem::RaycastAll(const Vec2& window) const {
    std::vector<UiGraphic*> hits;
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        UiGraphic* graphic = it->graphic.Get();
        // raycastTarget and the active state are read now, while frame, clip and blocksRaycasts
        // are those of the last layout.
        if (!graphic || !graphic->raycastTarget || !it->blocksRaycasts || !graphic->IsActiveAndEnabled()) continue;
        if (it->clipped && !UiRects::Contains(it->clip, window)) continue;
        if (it->frame.Contains(window)) hits.push_back(graphic);
    }
    return hits;
}

UiGraphic* UiSystem::Raycast(const Vec2& window) const {
    const std::vector<UiGraphic*> hits = RaycastAll(window);
    return hits.empty() ? nullptr : hits.front();
}

bool UiSystem::IsPointerOverUi() const {
    const InputState& input = Input::State();
    if (IsPointOverUi(input.MousePosition())) return true;
    for (const Touch& touch : input.Touches()) {
        if (IsPointOverUi(touch.position)) return true;
    }
    return false;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    const InputState& input = Input::State();
    if (pointerId == MOUSE_POINTER) return IsPointOverUi(input.MousePosition());
    for (const Touch& touch : input.Touches()) {
        if (touch.fingerId == pointerId) return IsPointOverUi(touch.position);
    }
    return false;
}

Button* UiSystem::ButtonAt(const Vec2& window) const {
    const UiGraphic* hit = Raycast(window);
    if (!hit) return nullptr;
    // Climbs from the topmost hit only: a graphic with no button at or above it hides the buttons
    // behind it. A disabled button is passed over and the climb goes on to its parents.
    for (const Transform* t = &hit->transform(); t; t = t->Parent()) {
        if (Button* button = t->gameObject().GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
    }
    return nullptr;
}

// Clicks are gathered first and fired at the very end, because a click may change the scene while
// the plain Button pointers found here are still in use.
void UiSystem::UpdateButtons(const InputState& input) {
    std::vector<Ref<Button>> clicked;
    const auto release = [&](int pointer, Button* under) {
        const auto it = _pressed.find(pointer);
        if (it == _pressed.end()) return;
        // A click needs the press and the release on the same button. The first test rules out a
        // press that began on nothing and ended on nothing.
        if (it->second && it->second.Get() == under) clicked.emplace_back(under);
        _pressed.erase(it);
    };

    // The mouse: a press and its release may fall in one frame.
    Button* underMouse = ButtonAt(input.MousePosition());
    // A press on empty space is stored as null, so sliding onto a button and letting go there does
    // not click it.
    if (input.GetMouseButtonDown(MOUSE_LEFT)) _pressed[MOUSE_POINTER] = underMouse;
    if (input.GetMouseButtonUp(MOUSE_LEFT)) release(MOUSE_POINTER, underMouse);
    // Must follow the release, which needs the entry.
    if (!input.GetMouseButton(MOUSE_LEFT)) _pressed.erase(MOUSE_POINTER);

    // Fingers; a press whose finger has gone (focus lost, cancelled) is dropped.
    std::map<int, Button*> underFinger;
    for (const Touch& touch : input.Touches()) {
        Button* under = ButtonAt(touch.position);
        underFinger[touch.fingerId] = under;
        if (touch.phase == TouchPhase::Began) _pressed[touch.fingerId] = under;
        else if (touch.phase == TouchPhase::Ended) release(touch.fingerId, under);
        else if (touch.phase == TouchPhase::Canceled) _pressed.erase(touch.fingerId);
    }
    std::erase_if(_pressed, [&](const auto& entry) {
        return entry.first != MOUSE_POINTER && !underFinger.contains(entry.first);
    });

    for (const Ref<Button>& ref : _buttons) {
        Button* button = ref.Get();
        if (!button) continue;
        bool pressed = false;
        for (const auto& [pointer, target] : _pressed) {
            // A button looks pressed only while the pointer is over the one it began on. Sliding
            // off keeps the entry, so coming back shows it pressed again. Each finger left in
            // _pressed has its place in underFinger, as the others were erased above.
            const Button* under = pointer == MOUSE_POINTER ? underMouse : underFinger[pointer];
            pressed = pressed || (target.Get() == button && under == button);
        }
        button->SetPointerState(underMouse == button, pressed);
    }

    // One click per button a frame, even when a finger and the mouse it moves both let go.
    std::vector<Button*> fired;
    for (const Ref<Button>& ref : clicked) {
        // Fetched again for each click, since an earlier one in this loop may have removed the
        // button.
        Button* button = ref.Get();
        if (!button || std::find(fired.begin(), fired.end(), button) != fired.end()) continue;
        fired.push_back(button);
        button->Click();
    }
}

}  // namespace lex
