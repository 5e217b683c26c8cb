#include "app/templates/Interface.h"

#include "app/templates/LootItems.h"
#include "app/templates/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "powers/LootManager.h"
#include "engine/ui/UiPictures.h"
#include "presentation/InterfacePictures.h"
#include "presentation/LootPictures.h"
#include "presentation/MobileUI.h"
#include "presentation/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace lex::Interface {

namespace {

using SceneKit::Corner;
using SceneKit::Element;

const Color PANEL_COLOR{0.11f, 0.075f, 0.055f, 0.86f};
const Color ICON_DIM{0.3f, 0.28f, 0.26f, 0.5f};  // not owned yet
constexpr float LOOT_PANEL_WIDTH = 264.0f;
constexpr float LOOT_PANEL_HEIGHT = 208.0f;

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
    controls.AddComponent<SafeArea>();
    ui.controls = controls;
    ui.controlsGroup = controls.AddComponent<CanvasGroup>();
    ui.hud = GaugeHud::Build(scene, controls.transform());
    ui.hint = HintLine(scene, controls.transform());

    // Saving shows in the bottom-left corner, clear of the row on a wide screen.
    GameObject& save = Element(scene, "SaveIcon", root.transform());
    Corner(save, Vec2(0.0f, 1.0f), Vec2(28.0f, -28.0f), Vec2(72.0f));
    ui.saveIcon = Picture(save, InterfacePictures::Ring(), Color(1.0f, 1.0f, 1.0f, 0.0f));

    GameObject& layer = scene.CreateObject("FadeCanvas");
    layer.AddComponent<RectTransform>();
    layer.AddComponent<Canvas>().sortOrder = 50;
    GameObject& cover = Element(scene, "BlackOverlay", layer.transform());
    cover.GetComponent<RectTransform>()->Stretch();
    ui.overlay = Picture(cover, nullptr, Color(0.0f, 0.0f, 0.0f, 1.0f));
    return ui;
}

LootPanel Loot(Scene& scene, Transform& parent, const LootPlace& place) {
    // Under the score ring in the top-right corner: the gold, the three counts, then the
    // escape keys and skill coins, then the permanent buffs once the first is owned.
    const Vec2 size(LOOT_PANEL_WIDTH, LOOT_PANEL_HEIGHT);
    GameObject& shadow = Element(scene, "LootShadow", parent);
    Corner(shadow, Vec2(1.0f, 0.0f), Vec2(-26.0f, 236.0f), size);
    UiImage& shade = Picture(shadow, nullptr, Color(0.0f, 0.0f, 0.0f, 0.45f));
    shade.SetRounded(20.0f);
    GameObject& base = Element(scene, "LootPanel", parent);
    Corner(base, Vec2(1.0f, 0.0f), Vec2(-32.0f, 228.0f), size);
    UiImage& back = Picture(base, nullptr, PANEL_COLOR);
    back.SetRounded(20.0f);
    back.raycastTarget = true;  // a touch on the panel clears its attention dot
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
    // The extra loot: escape keys and skill coins in one row, the buffs below.
    using UILoot = LootManager::UILoot;
    const auto at = [&setup](UILoot icon) -> Ref<UiImage>& { return setup.uiLootImages[static_cast<std::size_t>(icon)]; };
    const UILoot keys[3] = {UILoot::EKTreasure, UILoot::EKWell, UILoot::EKShop};
    for (int i = 0; i < 3; ++i) {
        at(keys[i]) = Icon(scene, "ExtraEscapeKey" + std::to_string(i), panel, Vec2(12.0f + 42.0f * static_cast<float>(i), 112.0f),
                           38.0f, LootPictures::EscapeKey(i), ICON_DIM);
        at(static_cast<UILoot>(static_cast<int>(UILoot::SKStrength) + i)) =
            Icon(scene, "SkillCoin" + std::to_string(i), panel, Vec2(140.0f + 42.0f * static_cast<float>(i), 112.0f), 38.0f,
                 LootPictures::SkillCoin(i), ICON_DIM);
    }
    GameObject& buffs = Element(scene, "ExtraLoot", panel);
    buffs.GetComponent<RectTransform>()->Stretch();
    for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) {
        at(LootManager::BuffIcon(static_cast<PermaBuffType>(t))) =
            Icon(scene, "Buff" + std::to_string(t), buffs.transform(), Vec2(12.0f + 42.0f * static_cast<float>(t), 158.0f), 38.0f,
                 LootPictures::Buff(t), ICON_DIM);
    }
    buffs.SetActive(false);
    setup.extraLootButton = buffs;
    // A new escape key or buff is marked until the player touches the panel.
    GameObject& marker = Element(scene, "LootAttention", panel);
    Corner(marker, Vec2(0.0f), Vec2(-8.0f, -8.0f), Vec2(24.0f));
    Picture(marker, UiPictures::Disc(32), Color(1.0f, 0.45f, 0.15f, 1.0f));
    marker.SetActive(false);
    setup.attentionIndicatorSpecial = marker;
    auto& button = base.AddComponent<Button>();
    button.AddOnClick([m = Ref<GameObject>(marker)] {
        if (GameObject* o = m.Get()) o->SetActive(false);
    });

    if (place.desk) {
        GameObject& spawn = scene.CreateObject("PermaBuffSpawn", place.desk);
        spawn.transform().SetLocalPosition(place.at);
        setup.permaBuffSpawn = spawn;
    }
    setup.floatingLootTemplate = LootItems::FloatingLoot();
    setup.permaBuffsAvailable = LootItems::DeskBuffs();
    LootPanel loot;
    loot.manager = scene.CreateObject("LootManager").AddComponent<LootManager>(std::move(setup));
    loot.panel = static_cast<MobileUI*>(loot.manager.Get());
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
