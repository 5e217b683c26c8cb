#pragma once
// The run's screen shell: the notice banner that drops from the top edge,
// the extra-loot panel that slides out under the loot panel from its tab,
// and the developers' on-screen log.
#include "engine/core/Ref.h"
#include "powers/LootManager.h"

#include <array>

namespace lex {

class AnnoyingUIBlockController;
class ConsoleUI;
class CursorBehavior;
class ExtraLootMasker;
class GameObject;
class Scene;
class Transform;
class UiImage;

namespace ScreenShell {

// The banner, hanging from the top edge of parent (the safe part of the screen).
Ref<AnnoyingUIBlockController> NoticeBanner(Scene& scene, Transform& parent);

struct ExtraLoot {
    Ref<ExtraLootMasker> masker;
    Ref<GameObject> button;     // the tab, hidden until there is extra loot
    Ref<GameObject> attention;  // the mark on the tab
    std::array<Ref<UiImage>, LootManager::UI_LOOT_COUNT> icons;  // by LootManager::UILoot
};
// The tab and the panel under a loot panel whose top-right corner is at
// `at` (canvas units from parent's top-right corner) and which is `size` big.
ExtraLoot ExtraLootPanel(Scene& scene, Transform& parent, Vec2 at, Vec2 size);

// A click into the scene (not on the interface) closes the panel.
void CloseOnSceneClick(CursorBehavior& cursor, ExtraLootMasker& masker);

// The on-screen log on its own canvas over everything, shown or not.
Ref<ConsoleUI> Console(Scene& scene, bool shown);

}  // namespace ScreenShell
}  // namespace lex
