#include "app/templates/Interface.h"

#include "app/templates/DeskBuffs.h"
#include "app/templates/LootItems.h"
#include "app/templates/SceneKit.h"
#include "app/templates/ScreenShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "powers/LootManager.h"
#include "engine/ui/UiPictures.h"
#include "presentation/InterfacePictures.h"
#include "presentation/LootPictures.h"
#include "presentation/MobileUI.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/LoadingSpinner.h"
#include "presentation/SafeCanvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace lex::Interface {

namespace {

using SceneKit::Corner;
using SceneKit::Element;

const Color PANEL_COLOR{0.11f, 0.075f, 0.055f, 0.86f};
constexpr float LOOT_PANEL_WIDTH = 264.0f;
constexpr float LOOT_PANEL_HEIGHT = 112.0f;
const Vec2 LOOT_PANEL_AT{-32.0f, 228.0f};  // its top-right corner under the score ring

// The guess row's holder is anchored on the canvas's bottom edge; the run
// director sets its height (canvas units) to 215..330 in the play view and
// 60 in the close-up. At 60 the panel sits where its layout puts it on a bare
// screen, so the row is lowered by this much inside the holder.
constexpr float ROW_REST_HEIGHT = 60.0f;
constexpr float ROW_START_HEIGHT = 215.0f;

// A picture on an element that the pointer passes through.
UiImage& Picture(GameObject& element, ImagePtr picture, const Color& color) {
    auto& image = element.AddComponent<UiImage>();
    image.picture = std::move(picture);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

UiImage& Icon(Scene& scene, const std::string& name, Transform& parent, Vec2 at, float size, ImagePtr picture, const Color& color) {
    GameObject& o = Element(scene, name, parent);
    Corner(o, Vec2(0.0f), at, Vec2(size));
    UiImage& image = Picture(o, std::move(picture), color);
    image.preserveAspect = true;
    return image;
}

// A counter's text, placed by its top-left corner (or top-right).
UiText& Count(Scene& scene, const std::string& name, Transform& parent, Vec2 at, Vec2 size, float fontSize, bool right) {
    GameObject& o = Element(scene, name, parent);
    Corner(o, Vec2(right ? 1.0f : 0.0f, 0.0f), at, size);
    auto& text = o.AddComponent<UiText>("0");
    text.fontSize = fontSize;
    text.align = right ? TextAlign::Right : TextAlign::Left;
    text.verticalAlign = TextVerticalAlign::Middle;
    text.wordWrap = false;
    text.raycastTarget = false;
    return text;
}

UiText& HintLine(Scene& scene, Transform& parent) {
    GameObject& line = Element(scene, "HintLine", parent);
    auto* rect = line.GetComponent<RectTransform>();
    rect->SetAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
    rect->pivot = Vec2(0.5f, 0.0f);
    rect->anchoredPosition = Vec2(0.0f, 40.0f);
    rect->sizeDelta = Vec2(-760.0f, 80.0f);
    auto& text = line.AddComponent<UiText>();
    text.fontSize = 52.0f;
    text.align = TextAlign::Center;
    text.wordWrap = false;
    text.autoSize = true;
    text.raycastTarget = false;
    text.color = Color(1.0f, 0.93f, 0.75f, 0.0f);
    return text;
}

}  // namespace

Screen RunScreen(Scene& scene) {
    Screen ui;
    GameObject& root = scene.CreateObject("Interface");
    root.AddComponent<RectTransform>();
    ui.canvas = root.AddComponent<Canvas>();

    GameObject& alert = Element(scene, "DestabilizerAlert", root.transform());
    alert.GetComponent<RectTransform>()->Stretch();
    ui.alert = Picture(alert, ProceduralTextures::EdgeGlow(), Color(0.0f));

    GameObject& controls = Element(scene, "Controls", root.transform());
    controls.GetComponent<RectTransform>()->Stretch();
    // Phones (or a desktop simulating one) keep the controls clear of notches.
    SafeCanvas::Setup safe;
    safe.mobile = SafeCanvas::ScreenHasSafeArea();
    safe.mainCanvasRect = controls.GetComponent<RectTransform>();
    safe.mainUI = root.GetComponent<RectTransform>();
    // The guess row fits itself to the window's shape, so it needs no shrinking here.
    ui.safeCanvas = controls.AddComponent<SafeCanvas>(std::move(safe));
    ui.controls = controls;
    ui.controlsGroup = controls.AddComponent<CanvasGroup>();
    ui.hud = GaugeHud::Build(scene, controls.transform());
    ui.hint = HintLine(scene, controls.transform());

    // Saving shows in the bottom-left corner, clear of the row on a wide screen.
    GameObject& save = Element(scene, "SaveIcon", root.transform());
    Corner(save, Vec2(0.0f, 1.0f), Vec2(28.0f, -28.0f), Vec2(72.0f));
    ui.saveIcon = Picture(save, InterfacePictures::Ring(), Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Three quarters of the ring, turning, so that saving reads as work going on.
    ui.saveIcon->type = ImageType::Filled;
    ui.saveIcon->fillMethod = FillMethod::Radial360;
    ui.saveIcon->fillOrigin = FillOrigin::Top;
    ui.saveIcon->fillAmount = 0.75f;
    save.AddComponent<LoadingSpinner>();

    GameObject& layer = scene.CreateObject("FadeCanvas");
    layer.AddComponent<RectTransform>();
    layer.AddComponent<Canvas>().sortOrder = 50;
    GameObject& cover = Element(scene, "BlackOverlay", layer.transform());
    cover.GetComponent<RectTransform>()->Stretch();
    ui.overlay = Picture(cover, nullptr, Color(0.0f, 0.0f, 0.0f, 1.0f));
    return ui;
}

LootPanel Loot(Scene& scene, Transform& parent, const LootPlace& place) {
    // Under the score ring in the top-right corner: the gold and the three counts, with
    // the extra loot's tab below once the first escape key or buff is owned.
    const Vec2 size(LOOT_PANEL_WIDTH, LOOT_PANEL_HEIGHT);
    GameObject& shadow = Element(scene, "LootShadow", parent);
    Corner(shadow, Vec2(1.0f, 0.0f), LOOT_PANEL_AT + Vec2(6.0f, 8.0f), size);
    UiImage& shade = Picture(shadow, nullptr, Color(0.0f, 0.0f, 0.0f, 0.45f));
    shade.SetRounded(20.0f);
    GameObject& base = Element(scene, "LootPanel", parent);
    Corner(base, Vec2(1.0f, 0.0f), LOOT_PANEL_AT, size);
    UiImage& back = Picture(base, nullptr, PANEL_COLOR);
    back.SetRounded(20.0f);
    back.raycastTarget = true;  // a click on the panel is not a click into the scene
    Transform& panel = base.transform();

    LootManager::Setup setup;
    setup.panel = MobileUI::Setup{PANEL_COLOR, &back, &shade};
    Icon(scene, "GoldIcon", panel, Vec2(14.0f, 10.0f), 44.0f, LootPictures::Coin(), Color(1.0f));
    setup.goldText = Count(scene, "GoldCount", panel, Vec2(-16.0f, 8.0f), Vec2(190.0f, 48.0f), 44.0f, true);
    setup.goldText->color = Color(1.0f, 0.86f, 0.5f, 1);
    // Coins, keys and escape keys held.
    const ImagePtr counted[3] = {LootPictures::Coin(), LootPictures::Key(), LootPictures::EscapeKey(0)};
    Ref<UiText>* texts[3] = {&setup.coinText, &setup.keyText, &setup.escapeKeyText};
    const char* names[3] = {"Coin", "Key", "EscapeKey"};
    for (int i = 0; i < 3; ++i) {
        const float x = 12.0f + 86.0f * static_cast<float>(i);
        Icon(scene, std::string(names[i]) + "Icon", panel, Vec2(x, 64.0f), 36.0f, counted[i], Color(1.0f));
        *texts[i] = Count(scene, std::string(names[i]) + "Count", panel, Vec2(x + 38.0f, 60.0f), Vec2(44.0f, 42.0f), 36.0f, false);
    }
    // The escape keys, skill coins and buffs owned: in the panel that slides out under this one.
    const ScreenShell::ExtraLoot extra = ScreenShell::ExtraLootPanel(scene, parent, LOOT_PANEL_AT, size);
    setup.uiLootImages = extra.icons;
    setup.extraLootButton = extra.button;
    setup.attentionIndicatorSpecial = extra.attention;

    if (place.desk) {
        GameObject& spawn = scene.CreateObject("PermaBuffSpawn", place.desk);
        spawn.transform().SetLocalPosition(place.at);
        spawn.transform().SetLocalScale(Vec3(place.scale));
        setup.permaBuffSpawn = spawn;
    }
    setup.floatingLootTemplate = LootItems::FloatingLoot();
    setup.permaBuffsAvailable = DeskBuffs::All();
    LootPanel loot;
    loot.manager = scene.CreateObject("LootManager").AddComponent<LootManager>(std::move(setup));
    loot.panel = static_cast<MobileUI*>(loot.manager.Get());
    loot.extraLoot = extra.masker;
    loot.extraLootButton = extra.button;
    return loot;
}

Row GuessRow(Scene& scene, Transform& controls) {
    Row row;
    GameObject& holder = Element(scene, "GuessRowHolder", controls);
    auto* rect = holder.GetComponent<RectTransform>();
    rect->Stretch();
    rect->pivot = Vec2(0.5f, 1.0f);
    rect->anchoredPosition = Vec2(0.0f, -ROW_START_HEIGHT);
    row.holder = holder;
    GuessEntryPanelSetup entry;  // the board and the director are found by type
    entry.fitSafeArea = false;   // the controls' group fits the safe area
    row.panel = BuildGuessEntryPanel(scene, holder.transform(), entry);
    row.panel.root->GetComponent<RectTransform>()->anchoredPosition = Vec2(0.0f, ROW_REST_HEIGHT);
    GameObject& quit = row.panel.quitButton->gameObject();
    auto* quitRect = quit.GetComponent<RectTransform>();
    quitRect->SetParent(controls.gameObject().GetComponent<RectTransform>(), false);
    quitRect->anchoredPosition = Vec2(40.0f, 226.0f);
    row.quit = quit;
    return row;
}

}  // namespace lex::Interface
