/*
 * Builds three parts of the screen: a notice banner, the extra loot tab with its sliding panel,
 * and a console. Each builder creates its elements, fills a controller's Setup with references to
 * them, adds the controller and returns references for the caller to drive. Positions count from
 * an anchored corner with y growing downwards, so (0, 0) is the top left and (0, 1) the bottom
 * left. Shapes and labels let clicks through unless a builder turns their raycastTarget on.
 */
#include "app/templates/ScreenShell.h"

#include "app/templates/InterfacePalette.h"
#include "app/templates/SceneKit.h"
#include "dungeon/CursorBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPictures.h"
#include "engine/ui/UiText.h"
#include "frontend/ExtraLootMasker.h"
#include "presentation/AnnoyingUIBlockController.h"
#include "presentation/AttentionIndicatorScalar.h"
#include "presentation/ConsoleUI.h"
#include "presentation/LootPictures.h"

#include <string>

namespace lex::ScreenShell {

namespace {

using SceneKit::Corner;
using SceneKit::Element;

// The shell's colours: the loot panel's dark wood, brass trim, parchment and ink.
using namespace InterfacePalette;
const Color PANEL_COLOR{0.11f, 0.075f, 0.055f, 0.86f};
const Color TAB_COLOR{0.30f, 0.19f, 0.10f, 0.95f};
const Color ICON_DIM{0.3f, 0.28f, 0.26f, 0.5f};  // not owned yet

// Fits the narrow side of the canvas (1080 units on a tall screen) with a margin.
constexpr float BANNER_WIDTH = 940.0f;
constexpr float BANNER_HEIGHT = 170.0f;
constexpr float BANNER_RIM = 8.0f;

constexpr float TAB_WIDTH = 200.0f;
constexpr float TAB_HEIGHT = 46.0f;
constexpr float EXTRA_PANEL_HEIGHT = 300.0f;
constexpr float ICON = 46.0f;
constexpr float BUFF_ICON = 38.0f;

UiImage& Rounded(GameObject& o, const Color& color, float radius) {
    auto& image = o.AddComponent<UiImage>();
    image.SetRounded(radius);
    image.color = color;
    // Off by default, so decoration does not swallow clicks meant for what lies under it. The tab
    // and the loot panel turn it on again.
    image.raycastTarget = false;
    return image;
}

UiText& Label(GameObject& o, const std::string& text, float size, const Color& color, TextAlign align) {
    auto& label = o.AddComponent<UiText>(text);
    label.fontSize = size;
    label.color = color;
    label.align = align;
    label.verticalAlign = TextVerticalAlign::Middle;
    label.raycastTarget = false;
    return label;
}

UiImage& Icon(Scene& scene, const std::string& name, Transform& parent, Vec2 at, float size, ImagePtr picture) {
    GameObject& o = Element(scene, name, parent);
    Corner(o, Vec2(0.0f), at, Vec2(size));
    auto& image = o.AddComponent<UiImage>();
    image.picture = std::move(picture);
    // Icons start in the dim colour; whoever holds the reference has to change it when the item is
    // owned.
    image.color = ICON_DIM;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

void Heading(Scene& scene, const std::string& name, Transform& panel, float y, const std::string& text) {
    GameObject& o = Element(scene, name, panel);
    Corner(o, Vec2(0.0f), Vec2(16.0f, y), Vec2(232.0f, 34.0f));
    Label(o, text, 30.0f, CREAM, TextAlign::Left).wordWrap = false;
}

// The panel's contents: the three escape keys, the three skill coins and
// the six buffs, each under its heading.
void ExtraLootRows(Scene& scene, Transform& panel, ExtraLoot& loot) {
    using UILoot = LootManager::UILoot;
    // Returns a reference into loot.icons, so assigning to at(...) fills the caller's array
    // directly.
    const auto at = [&loot](UILoot icon) -> Ref<UiImage>& { return loot.icons[static_cast<std::size_t>(icon)]; };
    Heading(scene, "EscapeKeysHeading", panel, 10.0f, "Escape keys");
    Heading(scene, "SkillCoinsHeading", panel, 104.0f, "Skill coins");
    Heading(scene, "BuffsHeading", panel, 198.0f, "Permanent buffs");
    const UILoot keys[3] = {UILoot::EKTreasure, UILoot::EKWell, UILoot::EKShop};
    for (int i = 0; i < 3; ++i) {
        // The columns start at 16, 72 and 128, and each one holds an escape key with a skill coin
        // below it.
        const float x = 16.0f + 56.0f * static_cast<float>(i);
        at(keys[i]) = Icon(scene, "ExtraEscapeKey" + std::to_string(i), panel, Vec2(x, 46.0f), ICON, LootPictures::EscapeKey(i));
        // Counts on from SKStrength, so the three skill entries of the enum must stay consecutive
        // and in the order of the SkillCoin pictures. The keys are listed by name above and need
        // no such order.
        at(static_cast<UILoot>(static_cast<int>(UILoot::SKStrength) + i)) =
            Icon(scene, "SkillCoin" + std::to_string(i), panel, Vec2(x, 140.0f), ICON, LootPictures::SkillCoin(i));
    }
    // The buffs stand closer than the rows above: 38 wide, a step of 40. With six kinds the last
    // starts at 214 and ends at 252, so a seventh would need a panel at least 292 wide.
    for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) {
        at(LootManager::BuffIcon(static_cast<PermaBuffType>(t))) =
            Icon(scene, "Buff" + std::to_string(t), panel, Vec2(14.0f + 40.0f * static_cast<float>(t), 236.0f), BUFF_ICON,
                 LootPictures::Buff(t));
    }
}

}  // namespace

Ref<AnnoyingUIBlockController> NoticeBanner(Scene& scene, Transform& parent) {
    // Hangs by its bottom edge from the top edge: the controller moves it
    // from out of sight (50 above) to 250 below, where the whole plate shows.
    GameObject& banner = Element(scene, "NoticeBanner", parent);
    RectTransform& rect = Corner(banner, Vec2(0.5f, 0.0f), Vec2(0.0f), Vec2(BANNER_WIDTH, BANNER_HEIGHT));
    // Corner has just set the pivot to the anchor's point, so this must come after it. With the
    // pivot on the bottom edge, position 0 puts the whole banner above the top of the screen.
    rect.pivot = Vec2(0.5f, 1.0f);
    Rounded(banner, BRASS, 26.0f);
    GameObject& plate = Element(scene, "Plate", banner.transform());
    // The plate is inset by the rim's width, and the brass behind it shows as a frame.
    plate.GetComponent<RectTransform>()->Stretch(BANNER_RIM);
    Rounded(plate, PARCHMENT, 20.0f);
    GameObject& words = Element(scene, "NoticeText", plate.transform());
    words.GetComponent<RectTransform>()->Stretch(22.0f);
    UiText& text = Label(words, "", 44.0f, INK, TextAlign::Center);
    // A long notice is set in smaller type to fit the plate, but not below minFontSize.
    text.autoSize = true;
    text.minFontSize = 30.0f;
    text.lineSpacing = 0.95f;
    AnnoyingUIBlockController::Setup setup;
    setup.messageText = text;
    setup.banner = rect;
    setup.group = banner.AddComponent<CanvasGroup>();
    return banner.AddComponent<AnnoyingUIBlockController>(std::move(setup));
}

ExtraLoot ExtraLootPanel(Scene& scene, Transform& parent, Vec2 at, Vec2 size) {
    ExtraLoot loot;
    // The tab hangs from the loot panel's bottom edge, right of its middle.
    GameObject& tab = Element(scene, "ExtraLootButton", parent);
    // The position is that of the tab's top right corner. With at.x -20 and size.x 300 the right
    // edge is at -20 - 50 = -70 and the left at -270, 50 in from either side of a panel running
    // from -320 to -20. The -6 tucks the tab's top under the loot panel's edge.
    Corner(tab, Vec2(1.0f, 0.0f), Vec2(at.x - (size.x - TAB_WIDTH) * 0.5f, at.y + size.y - 6.0f), Vec2(TAB_WIDTH, TAB_HEIGHT));
    UiImage& face = Rounded(tab, TAB_COLOR, 14.0f);
    // Rounded turned this off; the tab needs it on, or the Button added below would get no clicks.
    face.raycastTarget = true;
    GameObject& trim = Element(scene, "Trim", tab.transform());
    Corner(trim, Vec2(0.0f, 1.0f), Vec2(10.0f, -4.0f), Vec2(TAB_WIDTH - 20.0f, 3.0f));
    Rounded(trim, BRASS, 1.5f);
    GameObject& label = Element(scene, "Label", tab.transform());
    label.GetComponent<RectTransform>()->Stretch();
    Label(label, "Extra loot", 30.0f, CREAM, TextAlign::Center).wordWrap = false;
    GameObject& marker = Element(scene, "LootAttention", tab.transform());
    // The negative offset lets the dot stick out over the tab's top left corner.
    Corner(marker, Vec2(0.0f), Vec2(-10.0f, -8.0f), Vec2(24.0f));
    auto& dot = marker.AddComponent<UiImage>();
    dot.picture = UiPictures::Disc(32);
    dot.color = Color(1.0f, 0.45f, 0.15f, 1.0f);
    dot.raycastTarget = false;
    marker.AddComponent<AttentionIndicatorScalar>();
    marker.SetActive(false);
    loot.attention = marker;
    // Tab and marker both start hidden. They are handed back in loot, and the caller shows them
    // when there is something to see.
    tab.SetActive(false);
    loot.button = tab;

    // The mask keeps its top edge under the tab; the panel hangs from the
    // mask's bottom edge, so it slides up out of sight as the mask closes.
    GameObject& mask = Element(scene, "ExtraLootMask", parent);
    // The tab ends at at.y + size.y - 6 + 46, so the mask begins 6 units below it. The rectangle
    // is kept because the masker works on it to open and close the panel.
    RectTransform& maskRect =
        Corner(mask, Vec2(1.0f, 0.0f), Vec2(at.x, at.y + size.y + TAB_HEIGHT), Vec2(size.x, EXTRA_PANEL_HEIGHT));
    mask.AddComponent<RectMask>();
    GameObject& panel = Element(scene, "ExtraLootPanel", mask.transform());
    // The panel has the mask's full open size and is pinned to its bottom left corner. Pinned to
    // the top, it would be cut off from below instead of sliding.
    Corner(panel, Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(size.x, EXTRA_PANEL_HEIGHT));
    UiImage& back = Rounded(panel, PANEL_COLOR, 20.0f);
    back.raycastTarget = true;  // a click on the open panel is not a click into the scene
    ExtraLootRows(scene, panel.transform(), loot);

    ExtraLootMasker::Setup setup;
    setup.rectangleMask = maskRect;
    loot.masker = mask.AddComponent<ExtraLootMasker>(std::move(setup));
    auto& button = tab.AddComponent<Button>();
    // The lambda copies the Refs rather than pointing at the local loot, which is gone once this
    // function returns. Each is tested at the click, as its object may have been destroyed by
    // then. One click both hides the marker and toggles the panel.
    button.AddOnClick([masker = loot.masker, m = loot.attention] {
        if (GameObject* o = m.Get()) o->SetActive(false);
        if (ExtraLootMasker* panel = masker.Get()) panel->ToggleUI();
    });
    return loot;
}

void CloseOnSceneClick(CursorBehavior& cursor, ExtraLootMasker& masker) {
    // The handler may outlive the masker, so it holds a Ref and tests it. It calls ToggleUIOff
    // rather than ToggleUI, so that a click into the scene does not open a closed panel.
    cursor.OnNonInterfaceClick.Add([m = Ref<ExtraLootMasker>(&masker)] {
        if (ExtraLootMasker* panel = m.Get()) panel->ToggleUIOff();
    });
}

Ref<ConsoleUI> Console(Scene& scene, bool shown) {
    // The console gets a canvas of its own at the scene's root, so its sort order does not depend
    // on any other screen layer.
    GameObject& layer = scene.CreateObject("ConsoleCanvas");
    layer.AddComponent<RectTransform>();
    layer.AddComponent<Canvas>().sortOrder = 90;  // over the fade, under the cursor
    GameObject& panel = Element(scene, "Console", layer.transform());
    // Anchored at the bottom left; the negative y lifts it 24 units off the screen's edge.
    Corner(panel, Vec2(0.0f, 1.0f), Vec2(24.0f, -24.0f), Vec2(1000.0f, 470.0f));
    Rounded(panel, Color(0.05f, 0.035f, 0.025f, 0.8f), 12.0f);
    panel.AddComponent<RectMask>();  // long lines are cut at the panel's edge
    GameObject& lines = Element(scene, "ConsoleText", panel.transform());
    lines.GetComponent<RectTransform>()->Stretch(14.0f);
    auto& text = lines.AddComponent<UiText>(ConsoleUI::HEADER);
    text.fontSize = 26.0f;
    text.color = CREAM;
    text.wordWrap = false;
    text.richText = false;  // lines show as logged, mark-up and all
    text.raycastTarget = false;
    ConsoleUI::Setup setup;
    setup.consoleText = text;
    Ref<ConsoleUI> console = panel.AddComponent<ConsoleUI>(std::move(setup));
    // Only the panel is switched, after its controller has been added, so the returned reference
    // is valid even for a hidden console. The canvas above it stays active, and activating the
    // panel is enough to show it.
    panel.SetActive(shown);
    return console;
}

}  // namespace lex::ScreenShell
