#pragma once
// The screen interface in the frame. An engine module: in LateFrame (after
// every update, late update and destruction) it lays out each active root
// Canvas of the active scene, works the buttons from this frame's mouse and
// touches against that layout, then fills one UiDrawList. It runs headless
// too, so tests read the list; the renderer draws DrawList() over the frame.
//
//   engine.AddModule(std::make_unique<UiSystem>());   // or UiSystem::Install(engine)
//
// Draw order: canvases by sortOrder (then scene order); within a canvas,
// parents before children and siblings in Transform child order; each
// object's graphics in the order they were added. Inactive objects and
// disabled components are neither drawn nor hit.
//
// Pointer queries use the last layout (last frame's, during Update). A point
// is over the interface when a graphic with raycastTarget is under it, inside
// every mask above it and not below a CanvasGroup with blocksRaycasts off.
// Alpha plays no part: a see-through raycast target still counts.
#include "engine/core/EngineModule.h"
#include "engine/core/InputState.h"
#include "engine/core/Ref.h"
#include "engine/text/FontCache.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

#include <map>
#include <string>
#include <vector>

namespace lex {

class Button;
class Canvas;
class GameObject;
class UiGraphic;

class UiSystem : public EngineModule {
public:
    static constexpr int MOUSE_POINTER = -1;  // pointer id of the mouse; fingers use their ids

    // The running engine's interface system, or null when none was added.
    static UiSystem* Current();
    // The engine's interface system, added when it has none.
    static UiSystem& Install(Engine& engine);

    void LateFrame(Engine& engine) override;
    void SceneUnloading(Engine& engine, Scene& scene) override;

    // What LateFrame does, for a given scene and input.
    void Run(Scene& scene, const InputState& input);
    // Lays out and redraws now without touching the buttons (after building an
    // interface, to query it in the same frame).
    void Refresh(Scene& scene);

    // Off where nothing shows the interface (a headless game run): no draw list
    // is built, and the layout is brought up to date only on frames where the
    // pointer acts (the one user of it then).
    bool drawEachFrame = true;
    // Brings a skipped layout up to date (grids place their children in it);
    // asked by every on-screen position.
    void LayOutIfStale();

    const UiDrawList& DrawList() const { return _drawList; }
    FontCache& Fonts() { return _fonts; }
    // The font texts use unless they name their own: the engine's default font.
    const std::string& DefaultFont();
    void SetDefaultFont(std::string path) { _defaultFont = std::move(path); }

    // --- pointer queries (window pixels) ---
    // The topmost graphic taking hits at the point, or null.
    UiGraphic* Raycast(const Vec2& window) const;
    // Every graphic taking hits at the point, topmost first.
    std::vector<UiGraphic*> RaycastAll(const Vec2& window) const;
    bool IsPointOverUi(const Vec2& window) const { return Raycast(window) != nullptr; }
    // The mouse, or any finger on the screen, is over the interface.
    bool IsPointerOverUi() const;
    // That pointer (MOUSE_POINTER or a finger id) is over the interface; false for a finger not down.
    bool IsPointerOverUi(int pointerId) const;
    // The button a press at the point would work (the first one at or above the topmost hit).
    Button* ButtonAt(const Vec2& window) const;

private:
    bool PointerActed(const InputState& input);
    struct Entry {
        Ref<UiGraphic> graphic;
        UiFrame frame;
        float alpha = 1.0f;
        bool clipped = false;
        UiRect clip;
        bool blocksRaycasts = true;  // false below a group that lets hits through
    };
    struct Inherited {
        float alpha = 1.0f;
        bool clipped = false;
        UiRect clip;
        bool blocksRaycasts = true;
    };

    void Layout(Scene& scene);
    void Visit(GameObject& object, const UiFrame& parentFrame, Inherited inherited, bool isRoot);
    void UpdateButtons(const InputState& input);
    void Draw();
    static std::vector<Canvas*> RootCanvases(Scene& scene);

    FontCache _fonts;
    std::string _defaultFont;
    UiDrawList _drawList;
    std::vector<Entry> _entries;  // in drawing order
    std::vector<Ref<Button>> _buttons;
    std::map<int, Ref<Button>> _pressed;  // pointer id -> the button its press began on
    Vec2 _lastMouse{0.0f};
    Scene* _scene = nullptr;  // the scene last run, while it is loaded
    bool _layoutStale = false;  // the pointer's place at the last run, to see it move
};

}  // namespace lex
