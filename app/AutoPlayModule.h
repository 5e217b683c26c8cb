#pragma once
// Autoplay for a launch: puts an AutoPlayer into the run's scene each time
// that scene opens, ends the game once the victory screen has opened, and
// sums the run up for the command line as one line of JSON:
//   {"rounds":N,"events":N,"escapeDoors":N,"curses":N,"lives":N,"gold":N,"level":N,"halls":N,
//    "coins":N,"keys":N,"escapeKeys":N,"purchases":N,"tips":N,"wellThrows":N,
//    "shopKey":0|1,"wellKey":0|1,"result":"...","scene":"NAME",
//    "runesUsed":{"RevealFirst":N,...,"CurseBreak":N}}
// The figures come from the run director while the run's scene is open, and
// from the saved run once it has gone.
#include "app/AutoPlayer.h"
#include "engine/core/EngineModule.h"

#include <memory>
#include <string>

namespace lex {

class AutoPlayModule : public EngineModule {
public:
    struct Report {
        int rounds = 0;   // rounds the bot saw dealt
        int events = 0;   // event cells the desk left while the bot played
        int escapeDoors = 0;  // of them, escape doors
        int curses = 0;   // curses laid on the player (the meter's eighth mark)
        int lives = 0;
        int gold = 0;
        int coins = 0;
        int keys = 0;
        int escapeKeys = 0;
        int purchases = 0;   // wares the bot bought
        int tips = 0;
        int wellThrows = 0;  // coins it threw into wells
        int sacrifices = 0;  // sacrifice pads it confirmed
        int buffs = 0;       // permanent buffs owned
        bool shopKey = false;  // the shop and well escape keys are held
        bool wellKey = false;
        int level = 0;    // the run's internal difficulty
        int halls = 0;
        std::string result = "running";  // "dead", "escaped" or "running"
        std::string scene;
        AutoPlayerRunes::Uses runesUsed{};  // the bot's uses by the rune's RuneName value
        std::string ToJson() const;
    };

    explicit AutoPlayModule(float skill, bool quitOnVictory = true);

    void LateFrame(Engine& engine) override;
    void SceneUnloading(Engine& engine, Scene& leaving) override;

    // The run as it stands now.
    Report MakeReport(Engine& engine) const;
    const AutoPlayer::Tally& GetTally() const { return *_tally; }
    float Skill() const { return _skill; }

private:
    float _skill;
    bool _quitOnVictory;
    std::shared_ptr<AutoPlayer::Tally> _tally = std::make_shared<AutoPlayer::Tally>();
    const Scene* _attachedTo = nullptr;  // the run's scene that has its bot
};

}  // namespace lex
