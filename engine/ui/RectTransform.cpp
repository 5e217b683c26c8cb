/*
 * Computes where an element lies by composing frames from the root canvas, or the screen, down to
 * it. FrameIn does one step from parent to child, and FrameOf recurses up the hierarchy to supply
 * the parent. The getters read from the resulting frame, and the setters invert the same sums to
 * find sizeDelta or anchoredPosition. Frame first lets the interface system refresh a stale
 * layout; FrameOf and ParentFrame do not.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace lex {

namespace {

// The element's own scale and turn from its Transform, in y-down canvas space.
glm::mat3 TurnAndScale(const Transform& transform) {
    // The turn is read from where the rotation sends the x axis, so only its direction in the xy
    // plane counts.
    const Vec3 right = transform.LocalRotation() * Vec3(1, 0, 0);
    const float angle = std::atan2(right.y, right.x);  // y up: positive turns counter-clockwise
    const float c = std::cos(angle), s = std::sin(angle);
    // glm takes the matrix column by column: the first column is where the element's x axis goes,
    // the second its y axis, each stretched by its own scale.
    const Vec3 scale = transform.LocalScale();
    // With y down, counter-clockwise on screen takes right (1, 0) to up (0, -1).
    return glm::mat3(c * scale.x, -s * scale.x, 0, s * scale.y, c * scale.y, 0, 0, 0, 1);
}

UiFrame ScreenFrame() {
    UiFrame frame;
    frame.rect = UiRect{0, 0, float(Screen::Width()), float(Screen::Height())};
    return frame;
}

}  // namespace

// The point anchoredPosition is measured from. With anchors 0 and 1 across a parent 400 wide and
// starting at 0, pivot 0.25 gives 100; with equal anchors the pivot drops out.
Vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
    const Vec2 origin(parentRect.x, parentRect.y), size(parentRect.width, parentRect.height);
    const Vec2 lo = origin + anchorMin * size, hi = origin + anchorMax * size;
    return lo + (hi - lo) * pivot;
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
    const Vec2 parentSize(parent.rect.width, parent.rect.height);
    // A sizeDelta more negative than the anchor span would give a negative size, so it stops at an
    // empty rectangle.
    const Vec2 size = glm::max((anchorMax - anchorMin) * parentSize + sizeDelta, Vec2(0.0f));
    const Vec2 at = AnchorReference(parent.rect) + anchoredPosition;
    glm::mat3 local = TurnAndScale(transform());
    // The third column is the translation. It puts the local origin, which is the pivot, at its
    // spot in the parent, so turn and scale act about the pivot.
    local[2] = glm::vec3(at, 1.0f);

    UiFrame frame;
    // Offsets the rectangle so that the pivot is at (0, 0): a 100x40 element with pivot (0.5, 0.5)
    // starts at (-50, -20).
    frame.rect = UiRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    frame.toWindow = parent.toWindow * local;
    frame.canvasScale = parent.canvasScale;
    return frame;
}

UiFrame RectTransform::FrameOf(const GameObject& object) {
    // A root canvas ends the climb, so nothing above it affects its elements. A nested canvas
    // falls through and is placed like any other element.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->RootFrame();
    const Transform* parent = object.transform().Parent();
    const UiFrame parentFrame = parent ? FrameOf(parent->gameObject()) : ScreenFrame();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect ? rect->FrameIn(parentFrame) : parentFrame;
}

UiFrame RectTransform::Frame() const {
    // Grids place their children during the layout, which a headless run
    // skips on frames without pointer activity.
    if (UiSystem* ui = UiSystem::Current()) ui->LayOutIfStale();
    return FrameOf(gameObject());
}

UiFrame RectTransform::ParentFrame() const {
    const Transform* parent = transform().Parent();
    return parent ? FrameOf(parent->gameObject()) : ScreenFrame();
}

void RectTransform::Stretch(float margin) {
    anchorMin = Vec2(0.0f), anchorMax = Vec2(1.0f);
    anchoredPosition = Vec2(0.0f);
    // The size shrinks by both margins together, and the centred pivot splits that evenly: margin
    // 10 in a parent 200 wide gives 180, with 10 left on each side.
    sizeDelta = Vec2(-2.0f * margin);
    pivot = Vec2(0.5f);
}

void RectTransform::SetSize(const Vec2& size) {
    const UiRect parent = ParentFrame().rect;
    // Solves FrameIn's size sum for sizeDelta: 300 wide with anchors 0 and 1 in a parent of 400
    // gives -100. The result fits the parent's present size only, so a stretched element still
    // follows later changes.
    sizeDelta = size - (anchorMax - anchorMin) * Vec2(parent.width, parent.height);
}

Vec2 RectTransform::Size() const {
    const UiRect r = Rect();
    return Vec2(r.width, r.height);
}

UiRect RectTransform::CanvasRect() const {
    const UiFrame frame = Frame();
    const UiRect window = frame.Bounds();
    // Only the canvas scale is divided out; the element's own turn and scale stay in the bounds.
    const float s = frame.canvasScale;
    return UiRect{window.x / s, window.y / s, window.width / s, window.height / s};
}

Vec2 RectTransform::ScreenPosition() const { return Frame().ToWindow(Vec2(0.0f)); }

Vec2 RectTransform::ScreenCenter() const {
    const UiFrame frame = Frame();
    return frame.ToWindow(Vec2(frame.rect.x + frame.rect.width * 0.5f, frame.rect.y + frame.rect.height * 0.5f));
}

Vec2 RectTransform::CanvasPosition() const {
    const UiFrame frame = Frame();
    return frame.ToWindow(Vec2(0.0f)) / frame.canvasScale;
}

void RectTransform::SetScreenPosition(const Vec2& window) {
    const UiFrame parent = ParentFrame();
    // ToLocal gives nothing when the parent is scaled to zero, and the element then keeps its
    // position.
    if (const std::optional<Vec2> local = parent.ToLocal(window)) anchoredPosition = *local - AnchorReference(parent.rect);
}

void RectTransform::SetCanvasPosition(const Vec2& canvas) { SetScreenPosition(canvas * ParentFrame().canvasScale); }

Canvas* RectTransform::GetCanvas() const {
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        // The search includes this object and passes over nested canvases.
        if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas;
    }
    return nullptr;
}

void RectTransform::SetParent(RectTransform* parent, bool keepScreenPosition) {
    SetParent(parent ? &parent->transform() : nullptr, keepScreenPosition);
}

void RectTransform::SetParent(Transform* parent, bool keepScreenPosition) {
    // Must be read before the move, since the same anchoredPosition means another point under the
    // new parent.
    const Vec2 was = ScreenPosition();
    transform().SetParent(parent, false);
    if (keepScreenPosition) SetScreenPosition(was);
}

}  // namespace lex
