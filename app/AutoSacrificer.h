#pragma once
// What the autoplay bot does at a sacrifice pad, through the same pointer
// and keys as a player. When it has charges to spare it wakes the pad (a
// click on its confirm button wakes a sleeping pad), puts runes on it with
// their number keys and confirms: five charges of one kind when a rune has
// them and they still buy something (a buff it lacks, the heart coin), else
// as many spare charges as it has, up to five, from the fullest runes,
// keeping one charge on each. Fewer than three spare charges: it leaves the
// pad alone.
#include "engine/core/Math.h"
#include "powers/Rune.h"

#include <vector>

namespace lex {

class GameManager;
class GameObject;
class RuneManager;
class SacpadBehavior;
class TurnEventHandler;

class AutoSacrificer {
public:
    static constexpr int SLOTS = 5;
    static constexpr int FEWEST = 3;
    static constexpr int KEEP = 1;           // charges left on a rune given to a mixed sacrifice
    static constexpr int CLICKS_MAX = 8;     // clicks in one cell before the bot gives up on the pad
    static constexpr int WAIT_FRAMES_MAX = 900;

    enum class Did { Nothing, Waits, Woke, Put, Confirmed };

    // The runes to put on the pad, in order; empty when the bot keeps its charges.
    static std::vector<Rune::RuneName> Plan(const RuneManager& runes, bool allBuffsOwned, bool heartCoinOwned,
                                            const std::vector<bool>& buffsOwned);

    void NewCell();
    Did Act(const TurnEventHandler& handler, const GameManager& director);
    int Sacrifices() const { return _sacrifices; }

private:
    bool Click(const Vec3& world, const GameObject& target);
    bool Press(RuneManager& runes, Rune::RuneName name);

    std::vector<Rune::RuneName> _plan;
    bool _planned = false;
    std::size_t _next = 0;
    int _clicks = 0;
    int _waited = 0;
    int _sacrifices = 0;
};

}  // namespace lex
