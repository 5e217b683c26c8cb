#include "app/templates/Interface.h"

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
#include "presentation/InterfacePictures.h"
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
const Color COIN_DIM{0.32f, 0.3f, 0.28f, 0.55f};

// The guess row's holder is anchored on the canvas's bottom edge; the run
// director sets its height (canvas units) to 215..330 in the play view and
// 60 in the close-up. At 60 the panel sits where its layout puts it on a bare
// screen, so the row is lowered by this much inside the holder.
constexpr float ROW_REST_HEIGHT = 60.0f;
constexpr float ROW_START_HEIGHT = 215.0f;

// A skill coin: a gold rim round a face of the coin's colour.
ImagePtr CoinPicture(const Color& face) {
    constexpr int N = 64;
    auto image = std::make_shared<Image>(N, N);
    const Color rim(1.0f, 0.78f, 0.32f, 1.0f);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const float u = (x + 0.5f) / N * 2.0f - 1.0f, v = (y + 0.5f) / N * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            const Color c = r < 0.68f ? face * (1.05f - 0.35f * v) : rim * (1.0f - 0.25f * v);
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * N + x) * 4)];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
            p[3] = static_cast<std::uint8_t>(std::clamp((0.98f - r) * N * 0.5f, 0.0f, 1.0f) * 255.0f);
        }
    }
    return image;
}

// A picture on an element that the pointer passes through.
UiImage& Picture(GameObject& element, ImagePtr picture, const Color& color) {
    auto& image = element.AddComponent<UiImage>();
    image.picture = std::move(picture);
    image.color = color;
    image.raycastTarget = false;
    return image;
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

LootPanel Loot(Scene& scene, Transform& parent) {
    GameObject& shadow = Element(scene, "LootShadow", parent);
    Corner(shadow, Vec2(1.0f, 0.0f), Vec2(-26.0f, 236.0f), Vec2(240.0f, 124.0f));
    UiImage& shade = Picture(shadow, nullptr, Color(0.0f, 0.0f, 0.0f, 0.45f));
    shade.SetRounded(20.0f);
    GameObject& base = Element(scene, "LootPanel", parent);
    Corner(base, Vec2(1.0f, 0.0f), Vec2(-32.0f, 228.0f), Vec2(240.0f, 124.0f));
    UiImage& back = Picture(base, nullptr, PANEL_COLOR);
    back.SetRounded(20.0f);

    GameObject& coin = Element(scene, "GoldIcon", base.transform());
    Corner(coin, Vec2(0.0f), Vec2(18.0f, 12.0f), Vec2(46.0f));
    Picture(coin, CoinPicture(Color(1.0f, 0.7f, 0.22f, 1)), Color(1.0f));
    GameObject& gold = Element(scene, "GoldCount", base.transform());
    Corner(gold, Vec2(1.0f, 0.0f), Vec2(-18.0f, 8.0f), Vec2(160.0f, 54.0f));
    auto& goldText = gold.AddComponent<UiText>("0");
    goldText.fontSize = 44.0f;
    goldText.align = TextAlign::Right;
    goldText.verticalAlign = TextVerticalAlign::Middle;
    goldText.wordWrap = false;
    goldText.raycastTarget = false;
    goldText.color = Color(1.0f, 0.86f, 0.5f, 1);

    LootManager::Setup setup;
    setup.goldText = goldText;
    const Color faces[LootManager::SKILL_COINS] = {Color(0.35f, 0.6f, 1.0f, 1), Color(0.95f, 0.3f, 0.3f, 1),
                                                   Color(0.4f, 0.85f, 0.45f, 1)};
    for (int i = 0; i < LootManager::SKILL_COINS; ++i) {
        GameObject& skill = Element(scene, "SkillCoin" + std::to_string(i), base.transform());
        Corner(skill, Vec2(0.0f), Vec2(26.0f + 66.0f * static_cast<float>(i), 70.0f), Vec2(44.0f));
        setup.skillCoinImages[static_cast<std::size_t>(i)] = Picture(skill, CoinPicture(faces[i]), COIN_DIM);
    }
    LootPanel loot;
    loot.panel = base.AddComponent<MobileUI>(MobileUI::Setup{PANEL_COLOR, &back, &shade});
    loot.manager = scene.CreateObject("LootManager").AddComponent<LootManager>(std::move(setup));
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
