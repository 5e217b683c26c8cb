#pragma once
// The run's screen interface round the guess row: the canvas with the
// destabilizer's edge glow, the controls' group (the gauges, the hint line,
// the guess row in its holder, the quit control), the save icon, the loot
// panel with the gold and the skill coins, and the black fade over it all.
#include "app/templates/GaugeHud.h"
#include "app/templates/GuessEntryPanel.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lex {

class Canvas;
class CanvasGroup;
class ExtraLootMasker;
class GameObject;
class LootManager;
class MobileUI;
class SafeCanvas;
class Scene;
class Transform;
class UiImage;
class UiText;

namespace Interface {

struct Screen {
    Ref<Canvas> canvas;
    Ref<GameObject> controls;
    Ref<CanvasGroup> controlsGroup;
    Ref<UiText> hint;
    Ref<UiImage> alert, saveIcon, overlay;
    Ref<SafeCanvas> safeCanvas;  // keeps the controls in the screen's safe area
    GaugeHud::Hud hud;
};
// The canvas and every control the player uses, in one group the run's end fades out.
Screen RunScreen(Scene& scene);

struct LootPanel {
    Ref<MobileUI> panel;  // the loot manager itself: it flashes its panel
    Ref<LootManager> manager;
    Ref<ExtraLootMasker> extraLoot;  // the escape keys, skill coins and buffs owned
    Ref<GameObject> extraLootButton;  // its tab
};
// Where on the desk the owned buffs stand and the gains float up from
// (desk-local); no desk: from the loot manager's own object.
struct LootPlace {
    Transform* desk = nullptr;
    Vec3 at{0.0f};
    float scale = 1.0f;  // of the buffs standing there
};
// The loot panel (the run's gold, coins, keys and escape keys held) with the
// extra-loot panel under it (the escape keys, skill coins and buffs owned,
// dim until they are) and the loot manager counting them.
LootPanel Loot(Scene& scene, Transform& parent, const LootPlace& place = {});

struct Row {
    GuessEntryPanel panel;
    Ref<GameObject> holder;
    Ref<GameObject> quit;
};
// The guess row in its holder. The holder fills the canvas and is moved up
// from the bottom edge by the run director; the quit control stays in the
// top-left corner under the gauges.
Row GuessRow(Scene& scene, Transform& controls);

}  // namespace Interface
}  // namespace lex
