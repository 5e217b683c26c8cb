#pragma once
// The autoplay bot: plays the run's scene through the same input as a
// player. While a round is in play it types a share (its skill) of the
// board's words on the keyboard, one letter every LETTER_INTERVAL seconds,
// each word followed by Enter; when the round is over it points at the
// raised continue arrow and clicks it; on an event cell it leaves by the
// event's arrow the same way, once the desk and the tray have come to rest
// and the event is no longer busy; of the events it plays the chests (the
// free chest, and locked ones while it holds keys), the shops, wells and
// sacrifice pads (its AutoShopper's and AutoSacrificer's); on the end-of-run board it types one
// of the board's words after DEAD_BOARD_WAIT seconds (a skill of 0 never
// finds one). Loot items lying in view between rounds are clicked first,
// one at a time. It reads the run director, the board, the row and the loot
// items, and touches nothing but the engine's input injection. Its use of
// the runes (number keys, a word click, the blessing's pick, the easy arrow)
// is its AutoPlayerRunes'.
#include "app/AutoEscaper.h"
#include "app/AutoPlayerRunes.h"
#include "app/AutoSacrificer.h"
#include "app/AutoShopper.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace lex {

class Camera;
class ContinueButton;
class GameManager;
class HiddenWordManager;
class InputField;
class TableMover;
class TurnEventHandler;

class AutoPlayer : public Component {
public:
    static constexpr float LETTER_INTERVAL = 0.12f;  // a quick typist
    static constexpr float THINK_TIME = 0.5f;        // from the deal to the first letter
    static constexpr float DEAD_BOARD_WAIT = 2.0f;
    static constexpr float CLICK_RETRY = 1.0f;       // a click that missed is tried again after this
    static constexpr float LOOT_CLICK_GAP = 0.4f;    // between one loot item and the next
    static constexpr float SACRIFICE_GAP = 0.35f;    // between two runes put on a pad (it locks out for 0.2 s)
    static constexpr int HOVER_FRAMES = 6;           // the pointer rests on the arrow before it presses
    static constexpr int CHEST_CLICKS_MAX = 6;       // clicks on one cell's chests before the bot gives them up
    static constexpr float EVENT_SETTLE = 0.8f;      // from an event's start to the bot's first click there (its gifts come)
    static constexpr int UNANSWERED_CLICKS_WARNING = 10;  // clicks on one raised arrow before the bot warns

    // What the bot has done; it outlives the scene, so a reloaded run counts on.
    struct Tally {
        int roundsDealt = 0;
        int wordsTyped = 0;
        int arrowClicks = 0;
        int deadBoardWords = 0;
        int eventArrowClicks = 0;
        int eventsPassed = 0;       // event cells the desk has left
        int escapeDoorsPassed = 0;  // of them, escape doors
        int lootTaken = 0;
        int chestsOpened = 0;       // clicks on chests it could open (a missed one is clicked again)
        int purchases = 0;          // wares clicked with the coins for them
        int tips = 0;
        int wellThrows = 0;
        int sacrifices = 0;         // sacrifice pads confirmed
        AutoPlayerRunes::Uses runesUsed{};  // by the rune's RuneName value
        int cursesSuffered = 0;     // times the curse meter reached its eighth mark
    };

    AutoPlayer(float skill, std::shared_ptr<Tally> tally);

    // How many of a board's words a player of this skill finds: the share
    // rounded to the nearest word, at least one when the skill is above 0.
    static int WordsToFind(float skill, int words);

    float Skill() const { return _skill; }
    const Tally& GetTally() const { return *_tally; }
    // Words still to type this round, the one being typed first.
    const std::deque<std::string>& Queue() const { return _queue; }
    // Points at world on target (or, with nearby, a point beside it the pointer
    // reaches), rests and clicks; false when it is out of the window or out of reach.
    static bool ClickAt(const Vec3& world, const GameObject& target, bool nearby);
    // Whether the pointer at screen meets target (or a piece of it) first.
    static bool PointerReaches(const Camera& camera, const Vec3& screen, const GameObject& target);
    // Where on the screen the pointer meets the target first: its click point,
    // or failing that a point a little beside it (what a player does with a
    // thing half hidden behind another); false when none does.
    static bool VisiblePoint(const Camera& camera, const GameObject& target, Vec3& screen);

protected:
    void Start() override;
    void Update() override;

private:
    void FindCollaborators();
    void PlayRound(InputField& row, float dt);
    void PlayDeadBoard(InputField& row, float dt);
    void DealtRound();
    void TypeNext(InputField& row);
    bool StillHidden(const std::string& word) const;
    std::string AnyHiddenWord();
    void ClickRaisedArrow();
    // Clicks one loot item lying in view; false when there is none.
    bool TakeLyingLoot();
    // Clicks a closed chest of the event cell that it can open; false when there is none.
    bool OpenChest();
    // The event cell the desk stands on, once it has started and settled.
    const TurnEventHandler* SettledEvent();
    ContinueButton* RaisedArrow();
    // The arrow of the event cell the desk stands on, once it may be pressed.
    ContinueButton* ReadyEventArrow();
    void Click(ContinueButton& arrow);
    void CountCellsLeft();
    // Buys at shops, throws coins at wells and sacrifices at pads; false when it is done in the cell.
    bool ShopAndWell();
    // Opens the escape door when it holds the three keys; false when it has nothing to do there.
    bool Escape();
    bool Sacrifice(const TurnEventHandler& handler, const GameManager& director);
    void WarnArrowBlocked(const Camera& camera, const Vec2& screen, const char* which) const;

    float _skill;
    std::shared_ptr<Tally> _tally;
    std::mt19937 _choices;
    AutoPlayerRunes _runes;

    Ref<GameManager> _director;
    Ref<HiddenWordManager> _board;
    Ref<InputField> _row;
    Ref<TableMover> _mover;
    std::vector<Ref<ContinueButton>> _arrows;

    bool _inRound = false;
    bool _onDeadBoard = false;
    bool _retyped = false;         // the word at the front was typed again once already
    std::deque<std::string> _queue;
    std::size_t _letter = 0;       // next letter of the word at the queue's front
    float _cooldown = 0.0f;        // until the next key
    float _clickCooldown = 0.0f;   // until the arrow may be clicked again
    float _deadBoardTime = 0.0f;
    int _unansweredClicks = 0;     // arrow clicks since the last round was dealt
    int _cellSeen = -1;            // the desk's cell when last looked at
    int _eventCellSeen = -1;       // the event cell whose start the bot last saw
    float _eventSettle = 0.0f;     // until the bot clicks in that cell
    int _chestClicks = 0;          // on that cell's chests
    AutoShopper _shopper;
    AutoEscaper _escaper;
    AutoSacrificer _sacrificer;
    int _cursesSeen = 0;           // curses this scene's meter had laid when last looked at
};

}  // namespace lex
