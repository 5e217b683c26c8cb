#pragma once
// The autoplay bot's use of the runes, as a sensible player would, through
// the runes' number keys 1 to 8 and the pointer: during a round it stops the
// lantern when it runs low, lowers the goal when the words it knows fall
// short of it, takes back a lost heart, breaks curses, turns plain words to
// bonanza words early on a big board, and when it is stuck (no word left it
// knows) reveals letters, then guesses the words the runes have mostly
// shown. While a blessing waits it picks the rune that gains most by it
// (those that can take it light up). Between rounds it takes the easy arrow
// when the next word is long or its hearts are few. How often it looks at
// the runes at all follows its skill. It counts every use per kind.
#include "engine/core/Ref.h"

#include <array>
#include <deque>
#include <random>
#include <string>

namespace lex {

class GameManager;
class HiddenWord;
class HiddenWordManager;
class Rune;
class RuneManager;
class Scene;

class AutoPlayerRunes {
public:
    static constexpr int KINDS = 8;
    static constexpr float THINK_GAP = 1.0f;       // between two looks at the runes in a round
    static constexpr float LOW_FUEL = 0.3f;        // the lantern's share left when time is worth stopping
    static constexpr float EARLY_FUEL = 0.6f;      // still early in the round: bonanza words pay
    static constexpr int BONANZA_BOARD = 4;        // plain words a bonanza needs to be worth it
    static constexpr float MOSTLY_SHOWN = 0.6f;    // a word this much shown is guessed
    static constexpr int LONG_WORD = 6;            // a next big word this long is worth shortening
    static constexpr int HOVER_FRAMES = 6;

    // Uses per kind, by the rune's RuneName value.
    using Uses = std::array<int, KINDS>;

    AutoPlayerRunes(float skill, std::mt19937& choices, Uses& uses);

    // A round in play, with the words the bot still means to type: may use a
    // rune (a key) or click a word for the reveal-first rune. Returns a word
    // the runes have given away, which the bot now types; empty otherwise.
    std::string PlayRound(Scene& scene, const GameManager& director, const HiddenWordManager& board,
                          const std::deque<std::string>& queue, float dt);
    // A blessing waits for its rune: picks one (its key); true when it did.
    bool Bless(Scene& scene);
    // The easy arrow is up: whether to take it rather than the plain one.
    bool WantsEasyArrow(Scene& scene, const GameManager& director);
    // Every frame: counts the uses since the last look (a charge spent).
    void CountUses(Scene& scene);

private:
    RuneManager* Manager(Scene& scene);
    Rune* Ready(Scene& scene, int kind);
    bool Press(Scene& scene, Rune& rune);
    bool ClickRevealWord(const HiddenWordManager& board, const std::deque<std::string>& queue);
    std::string MostlyShownWord(const HiddenWordManager& board, const std::deque<std::string>& queue) const;
    bool ShortOfGoal(const GameManager& director, const std::deque<std::string>& queue) const;
    bool Chance(float p);

    float _skill;
    std::mt19937& _choices;
    Uses& _uses;
    Ref<RuneManager> _manager;
    std::array<int, KINDS> _levelsSeen{};
    bool _levelsKnown = false;
    float _think = 0.0f;
    Ref<HiddenWord> _picked;  // the word clicked for the reveal-first rune
};

}  // namespace lex
