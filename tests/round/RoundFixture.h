/*
 * Gives each test a freshly wired round in which time moves only when the test steps the engine.
 * SetUp builds the parts in dependency order and hands the board, the hint line and the alert to
 * the word manager through its Setup. A test then calls Generate, fetches plates with Word, and
 * reads results from the managers kept as members. Those pointers are plain views of scene
 * components, so a word that has been destroyed must not be used through one.
 */
#pragma once
// A headless engine with the word round's components: the run director's
// stand-in, the word bank, the board with the game's own plate templates and
// slots, the dictionary panel's stand-in, the rune stand-ins and the curses
// with their meter, panel and screen effect.
#include "app/templates/Curses.h"
#include "app/templates/WordBoard.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "frontend/DictionaryController.h"
#include "powers/CurseManager.h"
#include "powers/RuneBonanza.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneManager.h"
#include "powers/RuneReveal.h"
#include "powers/RuneRevealFirst.h"
#include "presentation/GameSoundManager.h"
#include "round/GameManager.h"
#include "round/GenerateWordBank.h"
#include "round/HiddenCharacter.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "tests/core/LogLines.h"
#include "tests/core/TestEngine.h"
#include "testkit/RuneSet.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lex::test {

class RoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetConsoleLevel(LogLevel::Error);
        // Added before any object is built; dropped plates and the raycasts in the tests depend on
        // it.
        engine().AddModule(std::make_unique<PhysicsWorld>());
        Scene& s = scene();
        GameObject& run = s.CreateObject("Run");
        // The curses first: the director finds the high-stakes curse as it wakes.
        look = &s.CreateObject("Look").AddComponent<RenderSettings>();
        look->post.contrast = 10.0f;  // the room's own grading, which the curses' effect starts from
        look->post.saturation = -8.0f;
        look->post.vignetteIntensity = 0.34f;
        look->post.grainIntensity = 0.08f;
        meter = Curses::DeskMeter(s, s.CreateObject("Desk").transform(), Vec3(0.0f), 0.0f, 1.0f);
        GameObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        cursePanel = Curses::CursePanel(s, canvas.transform());
        // The meter, the panel and the render settings are passed in, so all three have to exist
        // by now.
        curses = &Curses::AddCurses(s, run, meter, cursePanel, look);
        gm = &run.AddComponent<GameManager>(GameManager::Passive());
        // While RoundOver is true, revealing a word plays its unfound path, so tests begin with it
        // off and set it themselves.
        gm->RoundOver = false;
        runes = &run.AddComponent<RuneManager>();
        runes->SetRunes(AddEightRunes(s));
        // These casts are unchecked: the indices 0, 1, 4 and 5 must match the order in which
        // AddEightRunes returns the runes.
        revealFirst = static_cast<RuneRevealFirst*>(runes->RuneAt(0));
        reveal = static_cast<RuneReveal*>(runes->RuneAt(1));
        bonanza = static_cast<RuneBonanza*>(runes->RuneAt(4));
        breaker = static_cast<RuneCurseBreaker*>(runes->RuneAt(5));
        dictionary = &s.CreateObject("Dictionary").AddComponent<DictionaryController>();
        s.CreateObject("Sounds").AddComponent<GameSoundManager>(GameSoundManager::Setup{});
        board = WordBoard::BuildPlayField(s, Vec3(0.0f, 5.0f, 0.0f), Quat(1, 0, 0, 0));
        HiddenWordManager::Setup setup;
        setup.allWordSlots = board.slots;
        setup.playField = board.field;
        setup.solvedWordDictionary = dictionary;
        setup.hwTemplates = WordPlates::HiddenWordTemplates();
        hint = &s.CreateObject("HintLine").AddComponent<UiText>();
        // The hint line and the alert start fully transparent, so anything visible later was put
        // there by the round.
        hint->color.a = 0.0f;
        alert = &s.CreateObject("Alert").AddComponent<UiImage>();
        alert->color = Color(0.0f);
        setup.hinterText = hint;
        setup.destabilizerUIAlert = alert;
        GameObject& words = s.CreateObject("WordRound");
        // The setup is moved from here and must not be read afterwards; board keeps its own slots
        // and field for the tests.
        hwm = &words.AddComponent<HiddenWordManager>(std::move(setup));
        engine().StepFrames(1);
    }

    // Builds the board of these words the way the round start does, and waits until it stands.
    void Generate(const std::vector<std::string>& words) {
        hwm->ResetGlobalIndex();
        hwm->GenerateHiddenWordList(words);
        // The board is built over several frames. The limit of 400 keeps a build that never
        // finishes from hanging the test run.
        for (int i = 0; i < 400 && hwm->BusyInstantiating; ++i) engine().StepFrames(1);
        hwm->RescaleView(hwm->GetNumberValidWords(), true);
    }

    // Returns null when no plate carries the text, which tests also use to show that a word has
    // left the board.
    HiddenWord* Word(const std::string& text) const {
        for (HiddenWord* w : hwm->GetAllHiddenWords()) {
            if (w->GetMyWord() == text) return w;
        }
        return nullptr;
    }

    float FieldScale() const { return board.field->transform().LocalScale().x; }

    // n distinct words of the given length ("AAA", "AAB", ...).
    static std::vector<std::string> Words(int n, int letters) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            std::string w(static_cast<std::size_t>(letters), 'A');
            // Counts in base 26 with the last letter changing fastest: i = 27 with three letters
            // gives B, then B, then the untouched A, so "ABB". The words stay distinct only up to
            // 26^letters, which is 17576 for three; beyond that the higher digits are cut off and
            // words repeat.
            for (int k = letters - 1, v = i; k >= 0 && v > 0; --k, v /= 26) w[static_cast<std::size_t>(k)] = static_cast<char>('A' + v % 26);
            out.push_back(w);
        }
        return out;
    }

    GameManager* gm = nullptr;
    RuneManager* runes = nullptr;
    CurseManager* curses = nullptr;
    RenderSettings* look = nullptr;
    Curses::Meter meter;
    Curses::Panel cursePanel;
    RuneReveal* reveal = nullptr;
    RuneRevealFirst* revealFirst = nullptr;
    RuneBonanza* bonanza = nullptr;
    RuneCurseBreaker* breaker = nullptr;
    DictionaryController* dictionary = nullptr;
    HiddenWordManager* hwm = nullptr;
    UiText* hint = nullptr;
    UiImage* alert = nullptr;
    WordBoard::PlayField board;
};

}  // namespace lex::test
