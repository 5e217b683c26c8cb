#pragma once
// The guess row as the player gets it (the game's own panel, templates and
// layout) in a headless scene with a stand-in board, a run director
// stand-in and the physical keyboard, at 1280x720.
#include "app/templates/GuessEntryPanel.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontend/KeyboardInterface.h"
#include "presentation/MobileUI.h"
#include "round/BlankTile.h"
#include "round/FunctionTile.h"
#include "round/GameManager.h"
#include "round/InputField.h"
#include "round/KeyTile.h"
#include "tests/ui/UiFixture.h"

#include <set>
#include <string>
#include <vector>

namespace lex::test {

class GuessEntryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::Set(1280, 720);
        gameManager = &scene().CreateObject("GameManager").AddComponent<GameManager>(GameManager::Passive());
        GameObject& ui = scene().CreateObject("Interface");
        ui.AddComponent<RectTransform>().Stretch();
        ui.AddComponent<Canvas>();
        GuessEntryPanelSetup setup;
        setup.gameManager = gameManager;
        setup.boardStandIn = [this](const std::string& guess) {
            heard.push_back(guess);
            return correct.contains(guess);
        };
        panel = BuildGuessEntryPanel(scene(), ui.transform(), setup);
        row = panel.inputField.Get();
        KeyboardInterface::Setup keys;
        keys.gameInputField = row;
        scene().CreateObject("Keyboard").AddComponent<KeyboardInterface>(keys);
        engine().StepFrames(1);
    }

    // Deals a word and lets the row settle (every fade done).
    void Deal(const std::string& word) {
        row->InitializeTiles(word);
        engine().StepSeconds(2.5f);
    }

    std::vector<KeyTile*> Tiles() const {
        std::vector<KeyTile*> tiles;
        for (const Ref<KeyTile>& t : row->CharacterTiles()) tiles.push_back(t.Get());
        return tiles;
    }
    int UsedCount() const {
        int used = 0;
        for (KeyTile* t : Tiles()) used += t->IsUsed ? 1 : 0;
        return used;
    }
    // The n-th dealt tile bearing the letter (0 = first in dealing order).
    KeyTile* TileWith(char c, int n = 0) const {
        for (KeyTile* t : Tiles()) {
            if (t->GetChar() == c && n-- == 0) return t;
        }
        return nullptr;
    }
    FunctionTile* Function(FunctionTile::Function f) {
        for (FunctionTile* t : scene().FindObjectsOfType<FunctionTile>()) {
            if (t->GetFunction() == f) return t;
        }
        return nullptr;
    }

    Vec2 CentreOf(const Component& c) const { return c.GetComponent<RectTransform>()->ScreenCenter(); }
    void Click(const Component& c) {
        engine().Inject().Click(CentreOf(c));
        engine().StepFrames(3);
    }
    void TypeKeys(const std::string& text) {
        engine().Inject().Type(text);
        engine().StepFrames(static_cast<int>(text.size()) * 2 + 1);
    }

    GameManager* gameManager = nullptr;
    GuessEntryPanel panel;
    InputField* row = nullptr;
    std::set<std::string> correct;
    std::vector<std::string> heard;
};

}  // namespace lex::test
