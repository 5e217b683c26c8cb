#pragma once
// What the autoplay bot does at an escape door: holding all three escape
// keys, it clicks the door through the pointer as a player would, once to
// unlock it and, when it stands ajar, once more to open it and leave the
// dungeon. Without the keys it leaves the door to the event arrow.
namespace lex {

class TurnEventHandler;

class AutoEscaper {
public:
    static constexpr int CLICKS_MAX = 8;  // clicks on one door before the bot gives it up

    enum class Did { Nothing, Waits, Clicked };

    // The bot has moved to another event cell.
    void NewCell() { _clicks = 0; }
    // Acts at the settled event cell (null: none); Nothing when the door is not its business.
    Did Act(const TurnEventHandler* handler);

private:
    int _clicks = 0;
};

}  // namespace lex
