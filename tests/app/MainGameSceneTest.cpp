// The run's scene as a player meets it: everything the run director needs is
// there, the opening ends in a dealt round, the row and the board share the
// screen in both window shapes, guesses typed or clicked in the row are
// judged by the board, and the round-end arrow moves the desk on.
#include "app/GameApp.h"
#include "app/MainGameScene.h"
#include "app/templates/WordBoard.h"
#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonBuilder.h"
#include "dungeon/TableMover.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderModule.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "powers/CurseManager.h"
#include "powers/LanternBehavior.h"
#include "powers/LootManager.h"
#include "powers/PermaBuffBehavior.h"
#include "powers/RuneManager.h"
#include "powers/ScaleBehavior.h"
#include "presentation/CameraController.h"
#include "presentation/CinematicController.h"
#include "presentation/FlameSprite.h"
#include "presentation/GameSoundManager.h"
#include "presentation/MusicController.h"
#include "presentation/TorchFlicker.h"
#include "round/GameManager.h"
#include "round/GenerateWordBank.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "round/InputField.h"
#include "round/KeyTile.h"
#include "testkit/ImageProbe.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

using namespace lex;

namespace {

struct Shape {
    int width, height;
};

class MainGameSceneTest : public ::testing::TestWithParam<Shape> {
protected:
    // A headless game in its own player folder, in a window of this shape.
    void Launch(const std::string& scene, Shape shape = {1280, 720}) {
        ::setenv("XDG_DATA_HOME", _temp.Path().c_str(), 1);
        LaunchOptions launch;
        launch.headless = true;
        launch.scene = scene;
        launch.seed = 21;
        launch.width = shape.width;
        launch.height = shape.height;
        launch.saveDir = (_temp.Path() / "save").string();
        _app = std::make_unique<GameApp>(launch);
        engine().StepFrames(1);
    }
    Engine& engine() { return _app->GetEngine(); }
    Scene& scene() { return engine().ActiveScene(); }
    // Null when the scene has none: the callers assert on it, so a missing
    // director fails the test instead of crashing the run.
    GameManager* director() { return scene().FindObjectOfType<GameManager>(); }
    // Steps half a second at a time until the condition holds or the time is up.
    template <class Pred>
    bool StepUntil(Pred done, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.5f) {
            if (done()) return true;
            engine().StepSeconds(0.5f);
        }
        return done();
    }
    bool StepUntilRoundInPlay() {
        return StepUntil([this] { return director() && director()->RoundInPlay(); }, 45.0f);
    }

    test::TempDir _temp;
    std::unique_ptr<GameApp> _app;
};

// Screen rectangle of an interface element, window pixels.
UiRect ScreenRectOf(Scene& scene, const char* name) {
    GameObject* o = scene.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<RectTransform>()->ScreenRect() : UiRect{};
}

Vec3 OnScreen(const Vec3& world) { return Camera::Main()->WorldToScreenPoint(world); }

Ref<HiddenWord> WordOnBoard(HiddenWordManager& board, const std::string& text) {
    for (HiddenWord* word : board.GetAllHiddenWords()) {
        if (word->GetMyWord() == text) return Ref<HiddenWord>(word);
    }
    return {};
}

// The big word's letters in an order that is no word of the board.
std::string NoWordOf(HiddenWordManager& board, std::string letters) {
    std::sort(letters.begin(), letters.end());
    do {
        if (!WordOnBoard(board, letters)) return letters;
    } while (std::next_permutation(letters.begin(), letters.end()));
    return {};
}

bool InWindow(const Vec3& screen) {
    return screen.z > 0.0f && screen.x >= 0.0f && screen.x <= Screen::Width() && screen.y >= 0.0f &&
           screen.y <= Screen::Height();
}

// The window rectangle the drawn pieces under a root cover (their boxes' corners on the screen).
UiRect ScreenBoxOf(Scene& scene, const Transform& root) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->visible || !r->mesh || !(r->transform().IsChildOf(root) || &r->transform() == &root)) continue;
        const Bounds local = r->mesh->ComputeBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                         (corner & 4) ? local.max.z : local.min.z);
            const Vec2 at(OnScreen(Vec3(r->transform().LocalToWorld() * Vec4(p, 1.0f))));
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
        }
    }
    return UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The drawn pieces whose box (world axes) the segment from one point to
// another passes through, apart from those under `except`.
std::vector<std::string> PiecesBetween(Scene& scene, const Vec3& from, const Vec3& to, const Transform& except) {
    std::vector<std::string> hit;
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->visible || !r->mesh || r->transform().IsChildOf(except) || &r->transform() == &except) continue;
        const Bounds local = r->mesh->ComputeBounds();
        Vec3 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                         (corner & 4) ? local.max.z : local.min.z);
            const Vec3 w = Vec3(r->transform().LocalToWorld() * Vec4(p, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        // Slabs: the part of the segment inside each axis's range, all three overlapping.
        float enter = 0.0f, leave = 1.0f;
        const Vec3 d = to - from;
        for (int a = 0; a < 3 && enter <= leave; ++a) {
            if (std::fabs(d[a]) < 1e-6f) {
                if (from[a] < lo[a] || from[a] > hi[a]) enter = 2.0f;
                continue;
            }
            float t0 = (lo[a] - from[a]) / d[a], t1 = (hi[a] - from[a]) / d[a];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        if (enter <= leave) hit.push_back(r->gameObject().Name());
    }
    return hit;
}

}  // namespace

TEST_F(MainGameSceneTest, TheDirectorIsHandedEveryPieceItUses) {
    Launch("Intro");
    const GameManager::Setup setup = AssembleMainGame(scene());
    const std::vector<std::pair<const char*, bool>> wired = {
        {"continueArrow", bool(setup.continueArrow)},   {"easyArrow", bool(setup.easyArrow)},
        {"lantern", bool(setup.lantern)},               {"scale", bool(setup.scale)},
        {"hearts", bool(setup.hearts)},                 {"reduceDifficultyRune", bool(setup.reduceDifficultyRune)},
        {"reduceThreshRune", bool(setup.reduceThreshRune)}, {"extendTimeRune", bool(setup.extendTimeRune)},
        {"runeLootContainer", bool(setup.motion.runeLootContainer)}, {"cameraController", bool(setup.cameraController)},
        {"inputFieldObject", bool(setup.motion.inputFieldObject)}, {"tileContainer", bool(setup.motion.tileContainer)},
        {"cameraStand", bool(setup.motion.cameraStand)},       {"playFieldObject", bool(setup.playFieldObject)},
        {"tutorialManager", bool(setup.tutorialManager)}, {"dataManager", bool(setup.dataManager)},
        {"annoyingUI", bool(setup.annoyingUI)},         {"highStakes", bool(setup.highStakes)},
        {"lootManager", bool(setup.lootManager)},       {"saveIcon", bool(setup.saveIcon)},
        {"deadZone", bool(setup.deadZone)},             {"uiCanvasGroup", bool(setup.uiCanvasGroup)},
    };
    for (const auto& [name, present] : wired) EXPECT_TRUE(present) << name;
    EXPECT_NE(setup.continueArrow.Get(), setup.easyArrow.Get());
    EXPECT_TRUE(setup.easyArrow && setup.easyArrow->IsEasyArrow());
    EXPECT_FALSE(setup.continueArrow && setup.continueArrow->IsEasyArrow());
    // The holder the director moves is an interface element; the stand holds the game camera.
    ASSERT_TRUE(setup.motion.inputFieldObject && setup.motion.cameraStand);
    EXPECT_NE(setup.motion.inputFieldObject->GetComponent<RectTransform>(), nullptr);
    EXPECT_NE(setup.motion.cameraStand->GetComponentInChildren<Camera>(), nullptr);
    EXPECT_NE(setup.motion.cameraStand->transform().Parent(), nullptr);  // the lost run's end detaches it
    // Three different poses.
    EXPECT_GT(glm::length(setup.motion.camOriginPos - setup.motion.camZoomPos), 0.5f);
    EXPECT_GT(glm::length(setup.motion.camOriginRot - setup.motion.camEventRot), 20.0f);

    // What the director finds by type, and what it takes from its own object.
    Scene& s = scene();
    EXPECT_NE(s.FindObjectOfType<HiddenWordManager>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<GenerateWordBank>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<InputField>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<GameSoundManager>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<DungeonBuilder>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<MusicController>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<TableMover>(), nullptr);
    GameManager* director = s.FindObjectOfType<GameManager>();
    ASSERT_NE(director, nullptr);
    EXPECT_NE(director->GetComponent<CurseManager>(), nullptr);
    EXPECT_NE(director->GetComponent<RuneManager>(), nullptr);
    EXPECT_NE(director->GetComponent<CinematicController>(), nullptr);
}

// The lantern, the candle and both torches burn with a flame picture and a
// glow, drawn additively and turned to the camera; the candle's and the
// torches' follow their flickering lights, the lantern's follows its fuel.
// None is a few loose sparks any more.
TEST_F(MainGameSceneTest, TheLanternCandleAndTorchesBurnWithFlamePictures) {
    Launch("Intro");
    AssembleMainGame(scene());
    engine().StepFrames(2);
    std::multiset<std::string> burning;
    for (FlameSprite* flame : scene().FindObjectsOfType<FlameSprite>()) {
        const std::string& holder = flame->gameObject().Name();
        burning.insert(holder);
        EXPECT_EQ(flame->GetComponent<TorchFlicker>() != nullptr, holder != "LanternFlame") << holder;
        EXPECT_EQ(flame->GetComponent<ParticleEffect>() != nullptr, holder == "Torch") << holder << ": embers only off torches";
        int pictures = 0;
        for (Transform* child : flame->transform().Children()) {
            auto* sprite = child->gameObject().GetComponent<SpriteRenderer>();
            if (!sprite) continue;
            ++pictures;
            EXPECT_TRUE(sprite->sprite && sprite->billboard && sprite->blend == BlendMode::Additive) << child->gameObject().Name();
        }
        EXPECT_EQ(pictures, 2) << holder;  // the flame and its glow
    }
    EXPECT_EQ(burning, (std::multiset<std::string>{"CandleFlame", "LanternFlame", "Torch", "Torch"}));

    // The lantern's flame is the one its fuel drives: dark on a fresh desk, full at half fuel.
    auto* lantern = scene().FindObjectOfType<LanternBehavior>();
    GameObject* holder = scene().Find("LanternFlame");
    ASSERT_TRUE(lantern && holder);
    ASSERT_TRUE(holder->transform().Parent() && &holder->transform().Parent()->gameObject() == &lantern->gameObject());
    auto* flame = holder->GetComponent<FlameSprite>();
    EXPECT_FLOAT_EQ(flame->Strength(), 0.0f);
    lantern->UpdateNeedlePosition(0.5f);
    EXPECT_FLOAT_EQ(flame->Strength(), 1.0f);
    lantern->UpdateFlameColor(true);
    EXPECT_TRUE(flame->IsPaused());
}

// Whatever cell the desk stands on and whichever way it faces, the camera sees
// the board, the lantern and the scale where it saw them at the start; what
// else travels with the desk (the premonition's camera, the dead zone, the
// reading light, the depth effect) keeps its place to the camera, the
// opening's resting places follow, and the desk top still stops the pointer.
TEST_P(MainGameSceneTest, TheDeskCarriesItsPiecesAndCameraWhereverItGoes) {
    Launch("Intro", GetParam());
    AssembleMainGame(scene());
    engine().StepFrames(2);
    GameObject* desk = scene().Find("Desk");
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(desk->GetComponent<TableMover>(), nullptr);
    auto* cinematic = scene().FindObjectOfType<CinematicController>();
    ASSERT_NE(cinematic, nullptr);
    const Transform& eye = Camera::Main()->transform();
    const std::vector<std::string> carried = {"PlayField", "Slate",   "Lantern",   "Scale",    "PremonitionCamera",
                                              "DeadZone",  "CandleLight", "DepthMotes", "DeskTop", "EasyArrow"};
    std::vector<Vec3> seen, near;
    for (const std::string& name : carried) {
        GameObject* piece = scene().Find(name, true);
        ASSERT_NE(piece, nullptr) << name;
        seen.push_back(OnScreen(piece->transform().Position()));
        near.push_back(eye.InverseTransformPoint(piece->transform().Position()));
    }
    // (The opening has lifted the board, the lantern and the scale, and
    // narrowed the view, for now.)
    for (std::size_t i : {1u, 8u}) EXPECT_TRUE(InWindow(seen[i])) << carried[i];
    const Vec3 lanternOnScreen = OnScreen(cinematic->LanternDefPos());
    const Vec3 scaleOnScreen = OnScreen(cinematic->ScaleDefPos());

    // Three cells on and one along, turned to a hall going sideways.
    desk->transform().SetPosition(Vec3(3.0f, 0.0f, 1.0f) * 34.0f);
    desk->transform().SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    for (std::size_t i = 0; i < carried.size(); ++i) {
        const Vec3 at = scene().Find(carried[i], true)->transform().Position();
        if (i < 4) EXPECT_LT(glm::distance(Vec2(OnScreen(at)), Vec2(seen[i])), 1.0f) << carried[i];
        EXPECT_LT(glm::distance(eye.InverseTransformPoint(at), near[i]), 1e-3f) << carried[i];
    }
    EXPECT_LT(glm::distance(Vec2(OnScreen(cinematic->LanternDefPos())), Vec2(lanternOnScreen)), 1.0f);
    EXPECT_LT(glm::distance(Vec2(OnScreen(cinematic->ScaleDefPos())), Vec2(scaleOnScreen)), 1.0f);
    // The desk faces the way it goes: the board ahead of the camera along the pivot's +Z.
    const Vec3 board = scene().Find("PlayField")->transform().Position();
    EXPECT_GT(glm::dot(board - eye.Position(), desk->transform().Rotation() * Vec3(0, 0, 1)), 3.0f);
    engine().StepFrames(1);
    RaycastHit hit;
    const Vec3 easy = OnScreen(scene().Find("EasyArrow")->transform().Position());
    ASSERT_TRUE(Physics::Raycast(Camera::Main()->ScreenPointToRay(Vec2(easy)), hit));
    EXPECT_EQ(hit.gameObject->Name(), "DeskTop");
}

TEST_P(MainGameSceneTest, AFreshRunOpensOnADealtRoundThatBoardAndRowShare) {
    Launch("MainGame", GetParam());
    ASSERT_TRUE(StepUntilRoundInPlay());
    GameManager* run = director();
    ASSERT_NE(run, nullptr);
    auto* board = scene().FindObjectOfType<HiddenWordManager>();
    auto* row = scene().FindObjectOfType<InputField>();
    ASSERT_TRUE(board && row);

    // The big word's letters are in the row, and the board holds words.
    std::string dealt = row->RowOrder(), big = run->BigWord();
    dealt.erase(std::remove(dealt.begin(), dealt.end(), '_'), dealt.end());
    std::sort(dealt.begin(), dealt.end());
    std::sort(big.begin(), big.end());
    EXPECT_FALSE(big.empty());
    EXPECT_EQ(dealt, big);
    ASSERT_GT(board->GetNumberValidWords(), 0);
    // The countdown runs, and the opening's black has lifted.
    const float before = run->Countdown();
    engine().StepSeconds(1.0f);
    EXPECT_LT(run->Countdown(), before - 0.5f);
    EXPECT_LT(scene().Find("BlackOverlay")->GetComponent<UiImage>()->color.a, 0.05f);

    // Every word is in view above the row, and so are the lantern and the scale.
    const UiRect tiles = ScreenRectOf(scene(), "Row");
    EXPECT_GE(tiles.x, 0.0f);
    EXPECT_LE(tiles.x + tiles.width, Screen::Width());
    EXPECT_LE(tiles.y + tiles.height, Screen::Height());
    // Each tile sits in the screen's lower part, a finger's width wide even in a phone-like window.
    for (const Ref<KeyTile>& tile : row->CharacterTiles()) {
        const UiRect r = tile->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GT(r.y, Screen::Height() * 0.6f) << tile->GetChar();
        EXPECT_GE(r.width, 40.0f) << tile->GetChar();
    }
    const UiRect panel = ScreenRectOf(scene(), "Panel");
    for (HiddenWord* word : board->GetAllHiddenWords()) {
        const Vec3 at = OnScreen(word->transform().Position());
        EXPECT_TRUE(InWindow(at)) << word->gameObject().Name();
        EXPECT_LT(at.y, panel.y) << word->gameObject().Name();
    }
    EXPECT_TRUE(InWindow(OnScreen(run->GetComponent<CinematicController>()->LanternDefPos())));
    EXPECT_TRUE(InWindow(OnScreen(run->GetComponent<CinematicController>()->ScaleDefPos())));
}

// The eight rune stones stand in the strip of desk below the row, inside the
// window, clear of the tile rack; their glyphs and counts are where the
// player sees them, and the number keys are theirs.
TEST_P(MainGameSceneTest, TheRunesStandInViewBelowTheRowAndClearOfTheRack) {
    Launch("MainGame", GetParam());
    ASSERT_TRUE(StepUntilRoundInPlay());
    engine().StepSeconds(1.0f);
    const RuneManager* runes = director()->GetComponent<RuneManager>();
    ASSERT_EQ(runes->AllRunes().size(), 8u);
    const UiRect panel = ScreenRectOf(scene(), "Panel");
    float rackLeft = 1e9f;
    for (const Transform* t : scene().Find("TileRack")->transform().Children()) rackLeft = std::min(rackLeft, OnScreen(t->Position()).x);
    for (const Ref<Rune>& rune : runes->AllRunes()) {
        const Rune::Looks& looks = rune->GetLooks();
        for (const Vec3& at : {looks.mainSprite->transform().Position(), looks.chargeText->transform().Position()}) {
            const Vec3 p = OnScreen(at);
            EXPECT_TRUE(InWindow(p) && p.y < Screen::Height() - 12.0f) << rune->DisplayName() << " " << p.x << "," << p.y;
            EXPECT_GT(p.y, panel.y + panel.height) << rune->DisplayName() << " below the row";
            EXPECT_LT(p.x + 20.0f, rackLeft) << rune->DisplayName() << " clear of the rack";
        }
        EXPECT_TRUE(looks.collider->gameObject().CompareTag(TAG_INTERACT));
    }
}

TEST_P(MainGameSceneTest, AllSixBuffsStandWhollyInViewClearOfTheRowAndTheRack) {
    Launch("MainGame", GetParam());
    ASSERT_TRUE(StepUntilRoundInPlay());
    LootManager* loot = LootManager::Instance();
    ASSERT_NE(loot, nullptr);
    for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) loot->DropPermaBuff(static_cast<PermaBuffType>(t));
    engine().StepSeconds(1.0f);
    ASSERT_EQ(loot->BuffStack.size(), 6u);
    const UiRect panel = ScreenRectOf(scene(), "Panel");
    const UiRect rack = ScreenBoxOf(scene(), scene().Find("TileRack")->transform());
    for (const Ref<PermaBuffBehavior>& buff : loot->BuffStack) {
        const UiRect box = ScreenBoxOf(scene(), buff->transform());
        const std::string where = std::to_string(static_cast<int>(buff->BuffType)) + " at " + std::to_string(box.x) + "," +
                                  std::to_string(box.y) + " " + std::to_string(box.width) + "x" + std::to_string(box.height);
        EXPECT_GT(box.width, 8.0f) << where;
        EXPECT_TRUE(box.x >= 0.0f && box.y >= 0.0f && box.x + box.width <= Screen::Width() &&
                    box.y + box.height <= Screen::Height())
            << where << " in the window";
        EXPECT_FALSE(Overlap(box, panel)) << where << " clear of the row";
        EXPECT_FALSE(Overlap(box, rack)) << where << " clear of the rack, which ends at " << rack.x + rack.width;
    }
}

TEST_P(MainGameSceneTest, TheCloseUpLowersTheRowAndBringsTheBoardNearer) {
    Launch("MainGame", GetParam());
    ASSERT_TRUE(StepUntilRoundInPlay());
    GameManager* run = director();
    ASSERT_NE(run, nullptr);
    const Vec3 field = scene().FindObjectOfType<HiddenWordManager>()->transform().Position();
    GameObject* stand = scene().Find("CameraStand");
    const float playTop = ScreenRectOf(scene(), "Row").y;
    const float playDistance = glm::length(stand->transform().Position() - field);
    run->ZoomIn();
    engine().StepSeconds(2.0f);
    const UiRect zoomed = ScreenRectOf(scene(), "Row");
    EXPECT_GT(zoomed.y, playTop + 40.0f);
    EXPECT_LE(zoomed.y + zoomed.height, Screen::Height());
    EXPECT_LT(glm::length(stand->transform().Position() - field), playDistance - 0.3f);
    const UiRect panel = ScreenRectOf(scene(), "Panel");
    for (HiddenWord* word : scene().FindObjectOfType<HiddenWordManager>()->GetAllHiddenWords()) {
        const Vec3 at = OnScreen(word->transform().Position());
        EXPECT_GT(at.z, 0.0f);
        EXPECT_LT(at.y, panel.y) << word->gameObject().Name();
    }
    run->ZoomOut();
    engine().StepSeconds(2.0f);
    EXPECT_NEAR(ScreenRectOf(scene(), "Row").y, playTop, 2.0f);
}

// The board judges what the row sends it: a guess it does not hold changes
// nothing; one of its words, typed or spelled by clicking the tiles, is
// revealed, and its gold goes onto the scale.
TEST_P(MainGameSceneTest, GuessesTypedOrClickedInTheRowReachTheBoard) {
    Launch("MainGame", GetParam());
    ASSERT_TRUE(StepUntilRoundInPlay());
    auto* board = scene().FindObjectOfType<HiddenWordManager>();
    auto* row = scene().FindObjectOfType<InputField>();
    auto* scale = scene().FindObjectOfType<ScaleBehavior>();
    ASSERT_TRUE(board && row && scale && director());
    const std::vector<HiddenWord*> words = board->GetAllHiddenWords();
    const int before = board->GetNumberValidWords();
    ASSERT_GE(before, 3) << "two words found must leave the round going";
    const float needle = scale->NeedleGoal();
    // Typed as a player would, in small letters, and sent with Return.
    const auto send = [&](std::string guess) {
        std::transform(guess.begin(), guess.end(), guess.begin(), ::tolower);
        engine().Inject().Type(guess + "\n");
        engine().StepFrames(engine().Inject().PendingFrames() + 2);
    };

    const std::string wrong = NoWordOf(*board, director()->BigWord());
    ASSERT_FALSE(wrong.empty());
    send(wrong);
    EXPECT_EQ(board->GetNumberValidWords(), before);
    for (HiddenWord* word : words) EXPECT_FALSE(word->IsRevealed) << word->GetMyWord();
    EXPECT_EQ(scale->GoldPieceCount() + scale->GoldLeftToSpawn(), 0);

    const Ref<HiddenWord> first(words.front()), second(words.back());
    send(first->GetMyWord());
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsRevealed);
    EXPECT_FALSE(WordOnBoard(*board, first->GetMyWord()));
    EXPECT_EQ(board->GetNumberValidWords(), before - 1);
    EXPECT_FALSE(second->IsRevealed);

    // The second word spelled on the tiles, through the pointer, and sent with Return.
    engine().StepSeconds(1.0f);  // the tiles settle in the order the found word left them
    for (char c : second->GetMyWord()) {
        const auto& tiles = row->CharacterTiles();
        const auto tile = std::find_if(tiles.begin(), tiles.end(),
                                       [c](const Ref<KeyTile>& t) { return t && t->GetChar() == c && !t->IsUsed; });
        ASSERT_NE(tile, tiles.end()) << c;
        engine().Inject().Click((*tile)->GetComponent<RectTransform>()->ScreenCenter());
        engine().StepFrames(engine().Inject().PendingFrames() + 2);
    }
    EXPECT_EQ(row->Submission(), second->GetMyWord());
    send("");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsRevealed);
    EXPECT_EQ(board->GetNumberValidWords(), before - 2);
    EXPECT_FALSE(director()->RoundOver);
    engine().StepSeconds(1.0f);
    EXPECT_GT(scale->GoldPieceCount() + scale->GoldLeftToSpawn(), 0);
    EXPECT_GT(scale->NeedleGoal(), needle);
}

// The last heart lost at a round's end: the board of DEAD stands in the play
// view with its tiles dealt, and the word found there is carried off with the
// camera into the dark, staying in view while the picture fades.
TEST_P(MainGameSceneTest, ALostRunEndsOnABoardOfDeadWhoseFoundWordStaysInView) {
    Launch("MainGame", GetParam());
    ASSERT_TRUE(StepUntilRoundInPlay());
    ASSERT_NE(director(), nullptr);
    GameManager& run = *director();
    GameObject* stand = scene().Find("CameraStand");
    const Vec3 playPose = stand->transform().Position();
    run.LoseLife();
    run.LoseLife();
    run.IncreaseGoal(100);  // out of reach: the round's end takes the last heart
    run.DebugKillLantern();
    ASSERT_TRUE(StepUntil([&] { return run.OnDeadBoard(); }, 40.0f));
    engine().StepSeconds(1.5f);  // the tiles are dealt one by one

    EXPECT_LT(glm::length(stand->transform().Position() - playPose), 0.01f);
    auto* board = scene().FindObjectOfType<HiddenWordManager>();
    auto* row = scene().FindObjectOfType<InputField>();
    const std::vector<HiddenWord*> words = board->GetAllHiddenWords();
    ASSERT_FALSE(words.empty());
    const UiRect panel = ScreenRectOf(scene(), "Panel");
    for (HiddenWord* word : words) {
        EXPECT_TRUE(word->gameObject().ActiveInHierarchy());
        EXPECT_TRUE(word->GetComponent<MeshRenderer>()->visible);
        const Vec3 at = OnScreen(word->transform().Position());
        EXPECT_TRUE(InWindow(at)) << word->GetMyWord();
        EXPECT_LT(at.y, panel.y) << word->GetMyWord();
    }
    std::string dealt = row->RowOrder();
    dealt.erase(std::remove(dealt.begin(), dealt.end(), '_'), dealt.end());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, "ADDE");
    EXPECT_FALSE(row->IgnoreInput);

    HiddenWord* found = words.front();
    const Vec3 shownAt = OnScreen(found->transform().Position());
    engine().Inject().Type(found->GetMyWord() + "\n");
    ASSERT_TRUE(StepUntil([&] { return run.DeadWordFound(); }, 5.0f));
    engine().StepSeconds(1.0f);
    ASSERT_EQ(found->transform().Parent(), &stand->transform());
    const Vec3 word = found->transform().Position();
    // The word keeps its place on the screen while the camera takes it away,
    // nothing drawn stands between them, and no torch reaches it.
    EXPECT_LT(glm::distance(Vec2(OnScreen(word)), Vec2(shownAt)), 1.0f);
    const Vec3 eye = Camera::Main()->transform().Position();
    EXPECT_EQ(PiecesBetween(scene(), eye, glm::mix(eye, word, 0.95f), found->transform()), std::vector<std::string>{});
    for (const Light* light : scene().FindObjectsOfType<Light>()) {
        if (light->type != Light::Type::Point) continue;
        EXPECT_GT(glm::distance(light->transform().Position(), word), light->range) << light->gameObject().Name();
    }
    EXPECT_EQ(scene().FindObjectOfType<CanvasGroup>()->alpha, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return Scenes::ActiveName() == "VictoryScreen"; }, 10.0f));
}

// In either window shape: the player must see the arrow to click it.
TEST_P(MainGameSceneTest, TheContinueArrowRisesAtTheRoundsEndAndMovesTheDeskOn) {
    Launch("MainGame", GetParam());
    ASSERT_TRUE(StepUntilRoundInPlay());
    GameManager* run = director();
    ASSERT_NE(run, nullptr);
    auto* continueArrow = scene().Find("ContinueArrow")->GetComponent<ContinueButton>();
    auto* easyArrow = scene().Find("EasyArrow")->GetComponent<ContinueButton>();
    EXPECT_FALSE(continueArrow->IsRaised());
    run->DebugKillLantern();
    ASSERT_TRUE(StepUntil([&] { return continueArrow->IsRaised(); }, 40.0f));
    engine().StepFrames(2);
    // The easy arrow stays down (no reduce-difficulty rune yet): under the desk top,
    // where the pointer meets the desk first.
    EXPECT_FALSE(easyArrow->IsRaised());
    const Vec3 hidden = OnScreen(easyArrow->ClickPoint());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Camera::Main()->ScreenPointToRay(Vec2(hidden)), hit));
    EXPECT_EQ(hit.gameObject->Name(), "DeskTop");

    const Vec3 shown = OnScreen(continueArrow->ClickPoint());
    ASSERT_TRUE(InWindow(shown));
    engine().Inject().Click(Vec2(shown));
    engine().StepFrames(engine().Inject().PendingFrames() + 2);
    EXPECT_EQ(scene().FindObjectOfType<TableMover>()->MoveIndex(), 1);
    EXPECT_FALSE(continueArrow->IsRaised());
    ASSERT_TRUE(StepUntilRoundInPlay());
    EXPECT_EQ(run->GetHallsComplete(), 1);
}

using lex::test::Luminance;

// Drawn through the offscreen GL driver: a saved run past its opening, so the
// round is dealt within a few seconds.
class MainGameLookTest : public ::testing::TestWithParam<Shape> {};

TEST_P(MainGameLookTest, TheDealtRoundShowsItsTilesWordsAndHearts) {
    test::TempDir temp;
    ::setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
    LaunchOptions launch;
    launch.scene = "MainGame";
    launch.seed = 9;
    launch.width = GetParam().width;
    launch.height = GetParam().height;
    launch.saveDir = (temp.Path() / "save").string();
    GameApp app(launch);
    if (!app.Ready()) GTEST_SKIP() << "no GL window could be opened here";
    GameData run;
    run.IsEmptyGameFile = false;
    run.PlayIntro = false;
    const Config& config = Config::Current();
    ASSERT_TRUE(FileDataHandler(Paths::PersistentDir(), config.GetString(DataPersistenceManager::FILE_NAME_SETTING),
                                config.GetBool(DataPersistenceManager::SCRAMBLED_SETTING))
                    .Save(run));
    Engine& engine = app.GetEngine();
    // The round start's waits and fades, four times as fast.
    Time::SetTimeScale(4.0f);
    GameManager* director = nullptr;
    for (int frame = 0; frame < 600 && !(director && director->RoundInPlay()); ++frame) {
        engine.Frame();
        director = engine.ActiveScene().FindObjectOfType<GameManager>();
    }
    ASSERT_TRUE(director && director->RoundInPlay());
    // Until the fade-in has ended and the row's tiles have faded in.
    for (int frame = 0; frame < 300 && engine.ActiveScene().Find("BlackOverlay")->GetComponent<UiImage>()->color.a > 0.0f;
         ++frame) {
        engine.Frame();
    }
    engine.StepSeconds(1.0f);
    Time::SetTimeScale(1.0f);
    const Image picture = engine.GetModule<RenderModule>()->GetRenderer().ReadPixels();
    ASSERT_EQ(picture.width, Screen::Width());

    // The big word's tiles are light on the dark panel.
    int lit = 0;
    for (const Ref<KeyTile>& tile : engine.ActiveScene().FindObjectOfType<InputField>()->CharacterTiles()) {
        if (!tile) continue;
        const Vec2 middle = tile->GetComponent<RectTransform>()->ScreenCenter();
        lit += Luminance(picture, middle + Vec2(0.0f, tile->GetComponent<RectTransform>()->ScreenRect().height * 0.35f)) > 0.6f;
    }
    EXPECT_EQ(lit, static_cast<int>(director->BigWord().size()));
    // The words' plates are lit where they hang.
    auto* board = engine.ActiveScene().FindObjectOfType<HiddenWordManager>();
    ASSERT_GT(board->GetNumberValidWords(), 0);
    HiddenWord* word = board->GetAllHiddenWords().front();
    const Vec3 plate = Camera::Main()->WorldToScreenPoint(word->transform().Position());
    EXPECT_GT(Luminance(picture, Vec2(plate)), 0.3f);
    // A heart is red.
    const Vec2 heart = engine.ActiveScene().Find("Heart0")->GetComponent<RectTransform>()->ScreenCenter();
    const std::size_t i = (static_cast<std::size_t>(heart.y) * picture.width + static_cast<std::size_t>(heart.x)) * 4;
    EXPECT_GT(picture.rgba[i], 150);
    EXPECT_LT(picture.rgba[i + 1], 90);
}

const auto WINDOW_SHAPES = ::testing::Values(Shape{1280, 720}, Shape{720, 1280});
const auto SHAPE_NAME = [](const auto& info) { return info.param.width > info.param.height ? "Wide" : "Tall"; };
INSTANTIATE_TEST_SUITE_P(WindowShapes, MainGameSceneTest, WINDOW_SHAPES, SHAPE_NAME);
INSTANTIATE_TEST_SUITE_P(WindowShapes, MainGameLookTest, WINDOW_SHAPES, SHAPE_NAME);
