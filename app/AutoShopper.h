#pragma once
// What the autoplay bot does at a shop and at a well, through the same
// pointer as a player. At a shop it buys the shop escape key first, then
// what it can use (a buff it lacks, runes while one can grow, a key while
// it holds fewer than two), keeping coins back for the shop key while that
// is still to be found; it tips the jar when it has no luck and a coin to
// spare. At a well it throws coins while it has coins to spare (always the
// run's first, which never comes up empty), taking what rises before the
// next throw. It holds the bot in the cell while a purchase or a throw plays out.
#include "engine/core/Math.h"

namespace lex {

class GameManager;
class GameObject;
class TurnEventHandler;

class AutoShopper {
public:
    static constexpr int SHOP_KEY_RESERVE = 4;  // coins kept for the shop key while it is still to be found
    static constexpr int WELL_KEY_RESERVE = 2;  // fewer kept back at a well that can still give its key
    static constexpr int KEYS_WANTED = 2;
    static constexpr int THROWS_MAX = 6;        // coins into one well at most
    static constexpr int CLICKS_MAX = 12;       // clicks in one cell before the bot gives up on it
    static constexpr int WAIT_FRAMES_MAX = 900; // frames it waits on one throw (and its item) before it gives up

    // What it did this frame: Nothing means it is done in the cell.
    enum class Did { Nothing, Waits, Bought, Tipped, Threw };

    // The bot has moved to another event cell.
    void NewCell();
    // Acts in the settled event cell.
    Did Act(const TurnEventHandler& handler, const GameManager& director);

private:
    Did Shop(const TurnEventHandler& handler, const GameManager& director);
    Did Well(const TurnEventHandler& handler, const GameManager& director);
    // Points at world on target, rests and clicks; false when the pointer cannot reach it.
    bool Click(const Vec3& world, const GameObject& target);
    // Coins the bot keeps back now.
    static int Reserve(const GameManager& director, bool atWellWithKey);

    int _clicks = 0;
    int _throws = 0;
    int _waited = 0;  // frames waited on the last throw
    bool _tipped = false;
};

}  // namespace lex
