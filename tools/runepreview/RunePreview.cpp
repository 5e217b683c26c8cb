// Plays a fresh, seeded Easy run to its first round, gives one rune some
// charges, uses it through its number key (and, for the reveal-first rune,
// clicks a word, or finds a bonanza word) and writes a PNG of its effect in
// play. "easy" plays the
// round out with the reduce-difficulty rune charged and pictures the easy
// arrow raised; "easier" takes it and pictures the shorter round's start.
// Run with SDL_VIDEODRIVER=offscreen.
//
//   runepreview WHAT OUT.png [WIDTHxHEIGHT]
//   WHAT: reveal, first, time, life, goal, bonanza, curse, easy, easier
#include "app/GameApp.h"
#include "dungeon/ContinueButton.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Key.h"
#include "engine/core/Scene.h"
#include "powers/CurseManager.h"
#include "powers/RuneManager.h"
#include "round/GameManager.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

using namespace lex;

namespace {

using Name = Rune::RuneName;

struct Preview {
    Engine& engine;

    Scene& scene() { return engine.ActiveScene(); }
    GameManager* Director() { return scene().FindObjectOfType<GameManager>(true); }
    HiddenWordManager* Board() { return scene().FindObjectOfType<HiddenWordManager>(true); }
    RuneManager* Runes() { return scene().FindObjectOfType<RuneManager>(true); }

    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine.Frame();
        return done();
    }
    bool ToPlay() {
        return StepUntil([this] { return Director() && Director()->RoundInPlay() && Board() && !Board()->BusyInstantiating; },
                         6000);
    }
    // The rune with charges as drops would leave it, and its number key pressed.
    void Use(Name name, int level) {
        Rune* rune = Runes() ? Runes()->Find(name) : nullptr;
        if (!rune) return;
        Charge(*rune, level);
        engine.Inject().Tap(static_cast<Key>(static_cast<int>(Key::Alpha1) + Runes()->IndexOf(*rune)));
    }
    void Charge(Rune& rune, int level) {
        rune.RuneUnlocked = true;
        rune.RuneLevel = level;
        rune.UpdateRuneEffectStrength();
        rune.UpdateVisualsInstant();
        rune.LockSpriteCheck();
    }
    void ClickWord(HiddenWord& word) {
        const Camera* camera = Camera::Main();
        if (!camera) return;
        const Vec3 at = camera->WorldToScreenPoint(word.transform().Position());
        engine.Inject().MoveMouse(Vec2(at.x, at.y)).Wait(4).MouseDown().MouseUp();
    }
};

bool Stage(Preview& p, const std::string& what) {
    if (!p.ToPlay()) return false;
    p.engine.StepFrames(30);
    if (what == "reveal") {
        p.Use(Name::RevealRandom, 9);
        p.engine.StepFrames(50);
    } else if (what == "first") {
        p.Use(Name::RevealFirst, 6);
        p.engine.StepFrames(20);
        std::vector<HiddenWord*> words = p.Board()->GetAllHiddenWords();
        if (!words.empty()) p.ClickWord(*words[words.size() / 2]);
        p.engine.StepFrames(14);
    } else if (what == "time") {
        p.Use(Name::ExtendTime, 5);
        p.engine.StepFrames(40);
    } else if (what == "life") {
        p.Director()->LoseLife();
        p.engine.StepFrames(90);
        p.Use(Name::ExtraLife, 2);
        p.engine.StepFrames(12);
    } else if (what == "goal") {
        p.Use(Name::ReduceGoal, 6);
        p.engine.StepFrames(18);
    } else if (what == "bonanza") {
        p.Use(Name::Bonanza, 6);
        p.engine.StepFrames(90);
        // One of them found: its letters light up across the board.
        for (HiddenWord* word : p.Board()->GetAllHiddenWords()) {
            if (!word->IsBonanzaWord) continue;
            p.Board()->SubmitWord(word->GetMyWord());
            p.engine.StepFrames(62);
            break;
        }
    } else if (what == "curse") {
        std::vector<HiddenWord*> words = p.Board()->GetAllHiddenWords();
        for (std::size_t i = 0; i < words.size() && i < 6; i += 2) words[i]->MakeCursedWord(false);
        if (CurseManager* curses = p.scene().FindObjectOfType<CurseManager>(true)) curses->FillCurseMeter();
        p.engine.StepFrames(60);
        p.Use(Name::CurseBreak, 4);
        p.engine.StepFrames(10);
    } else if (what == "easy" || what == "easier") {
        if (Rune* rune = p.Runes()->Find(Name::ReduceDiff)) p.Charge(*rune, 2);
        p.Director()->DebugKillLantern();
        ContinueButton* easy = nullptr;
        const bool raised = p.StepUntil([&] {
            for (ContinueButton* arrow : p.scene().FindObjectsOfType<ContinueButton>(true)) {
                if (arrow->IsEasyArrow() && arrow->IsRaised()) easy = arrow;
            }
            return easy != nullptr;
        }, 3000);
        if (!raised) return false;
        p.engine.StepFrames(60);
        if (what == "easier") {
            const Vec3 at = Camera::Main()->WorldToScreenPoint(easy->ClickPoint());
            p.engine.Inject().MoveMouse(Vec2(at.x, at.y)).Wait(6).MouseDown().MouseUp();
            p.engine.StepFrames(30);
            if (!p.ToPlay()) return false;
            p.engine.StepFrames(20);
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: runepreview reveal|first|time|life|goal|bonanza|curse|easy|easier OUT.png [WxH]\n");
        return 2;
    }
    const std::string what = argv[1];
    LaunchOptions launch;
    launch.newRun = true;
    // A hard run's big words are long enough to be shortened.
    launch.difficulty = what == "easy" || what == "easier" ? 3 : 1;
    launch.seed = 4;
    launch.saveDir = (std::filesystem::temp_directory_path() / ("lexidelve-runepreview-" + what)).string();
    if (argc >= 4 && std::sscanf(argv[3], "%dx%d", &launch.width, &launch.height) != 2) {
        std::fprintf(stderr, "the size reads WIDTHxHEIGHT, e.g. 1280x720\n");
        return 2;
    }
    GameApp app(launch);
    Engine& engine = app.GetEngine();
    Preview preview{engine};
    if (!Stage(preview, what)) {
        std::fprintf(stderr, "runepreview: the run did not get to '%s'\n", what.c_str());
        return 1;
    }
    engine.RequestScreenshot(argv[2]);
    engine.Frame();
    return engine.ScreenshotWritten() == true ? 0 : 1;
}
