#pragma once
// The pointer in the 3D scene. Each frame it turns the player's touches
// (phones) or mouse clicks and movement (desktops) into Interact(),
// MouseOverStart() and MouseOverEnd() calls on the Interactable under the
// pointer, found by a ray from the camera. Only colliders tagged "Interact"
// react, and the ray stops at the first collider it meets, tagged or not.
// On desktops it draws the cursor, whose picture shows whether something
// usable is under it and whether the reveal-first rune waits for a word.
// Panels that close on a click into the scene listen to OnNonInterfaceClick.
#include "presentation/Interactable.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Image.h"
#include "engine/ui/UiImage.h"

#include <functional>
#include <utility>
#include <vector>

namespace lex {

class CursorBehavior : public Component {
public:
    using NonInterfaceClick = std::function<void()>;

    // Listeners are added and removed one at a time, by the id Add hands out.
    class NonInterfaceClickEvent {
    public:
        int Add(NonInterfaceClick listener);
        void Remove(int id);
        void Clear() { _listeners.clear(); }
        int Count() const { return static_cast<int>(_listeners.size()); }
        // Calls every listener present when it starts; a listener may remove itself.
        void Raise() const;

    private:
        std::vector<std::pair<int, NonInterfaceClick>> _listeners;
        int _nextId = 1;
    };

    // Scene-set values.
    struct Setup {
        bool mobileCursor = false;  // touch input and no drawn cursor (phones)
        Ref<Camera> camera;         // empty: the main camera
        ImagePtr main, active, revealMain, revealActive;
        Ref<UiImage> cursorImage;   // the drawn cursor; its pivot is the arrow's tip
    };

    static constexpr float MAXDIST = 100.0f;

    // The active scene's cursor, the one awoken last (null once it is gone).
    static CursorBehavior* Instance();

    explicit CursorBehavior(Setup setup);
    ~CursorBehavior() override;

    void Awake() override;

    bool RevealActive = false;
    NonInterfaceClickEvent OnNonInterfaceClick;

    Interactable* CursorFocus() const { return _cursorFocus.Get(); }
    const Ray& LastRay() const { return _ray; }

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnDisable() override { OnNonInterfaceClick.Clear(); }

private:
    void MobileUpdate();
    void DesktopUpdate();
    void HoverUpdate();
    // Casts _ray; true when it met a collider within MAXDIST.
    bool Cast();
    void InteractWithHit();
    void SetCursorPicture(const ImagePtr& picture);
    bool HitTakesReveal() const;
    static bool PointerOverInterface(int pointerId);
    Camera* ViewCamera() const;

    bool _mobileCursor;
    Ray _ray;
    RaycastHit _hitinfo;
    Ref<Camera> _camera;
    ImagePtr _main, _active, _revealMain, _revealActive;
    Ref<UiImage> _cursorImage;
    Ref<Interactable> _cursorFocus;
    Vec2 _cursorPlacedAt{-1.0e9f};  // where the drawn cursor was last put (far off: not yet)
    Vec2 _cursorScreen{0.0f};
};

}  // namespace lex
