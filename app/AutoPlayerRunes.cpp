/*
 * Turns the state of the round and the runes into injected key taps and pointer clicks. PlayRound
 * works in steps: it waits for the injector to be idle, follows up an earlier reveal click, and
 * then at most once per THINK_GAP takes the first matching case of a priority chain. Ready filters
 * runes for that chain and Press maps a rune to its number key. Bless and WantsEasyArrow serve the
 * moments outside that chain, while CountUses infers uses by comparing charge levels between
 * calls. All of them reach the runes through Manager, whose cached reference also decides when the
 * remembered levels are stale.
 */
#include "app/AutoPlayerRunes.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Key.h"
#include "engine/core/Scene.h"
#include "powers/BoardLetter.h"
#include "powers/RuneBonanza.h"
#include "powers/RuneManager.h"
#include "powers/RuneReveal.h"
#include "round/GameManager.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"

#include <algorithm>

namespace lex {

namespace {

using Name = Rune::RuneName;

// The runes a blessing helps most, first first (the bot's own favourites).
constexpr std::array<Name, AutoPlayerRunes::KINDS> BLESS_ORDER = {
    Name::ExtendTime, Name::RevealRandom, Name::ReduceGoal, Name::ExtraLife,
    Name::Bonanza,    Name::CurseBreak,   Name::RevealFirst, Name::ReduceDiff};

InputInjector* Injector() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Inject() : nullptr;
}

bool Queued(const std::deque<std::string>& queue, const std::string& word) {
    return std::find(queue.begin(), queue.end(), word) != queue.end();
}

// A word without letters counts as 0, which avoids a division by zero and keeps it from being
// guessed. Three of five letters shown give 0.6, which just meets MOSTLY_SHOWN.
float ShownShare(const HiddenWord& word) {
    const std::vector<BoardLetter*> letters = word.BoardLetters();
    if (letters.empty()) return 0.0f;
    const auto shown = std::count_if(letters.begin(), letters.end(), [](const BoardLetter* l) { return l->IsRevealed; });
    return static_cast<float>(shown) / static_cast<float>(letters.size());
}

}  // namespace

// The generator and the use counts are held by reference, so both must outlive this object.
AutoPlayerRunes::AutoPlayerRunes(float skill, std::mt19937& choices, Uses& uses)
    : _skill(skill), _choices(choices), _uses(uses) {}

// Each call advances the shared generator, so adding or removing a call shifts the random choices
// that follow it.
bool AutoPlayerRunes::Chance(float p) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_choices) < p; }

RuneManager* AutoPlayerRunes::Manager(Scene& scene) {
    // The search is repeated whenever the reference holds nothing, so a failed search is tried
    // again on the next call and callers must accept null.
    if (!_manager) {
        _manager = scene.FindObjectOfType<RuneManager>(true);
        _levelsKnown = false;  // a scene of its own: its levels are new to the bot
    }
    return _manager.Get();
}

Rune* AutoPlayerRunes::Ready(Scene& scene, int kind) {
    RuneManager* manager = Manager(scene);
    Rune* rune = manager ? manager->Find(static_cast<Name>(kind)) : nullptr;
    return rune && rune->RuneUnlocked && rune->Usable() ? rune : nullptr;
}

// The key follows from the rune's index in the manager, not from its kind: index 0 taps Alpha1,
// index 2 the key two further on. This needs the digit keys to have consecutive values. True means
// the tap was handed to the injector, not that the rune took effect.
bool AutoPlayerRunes::Press(Scene& scene, Rune& rune) {
    RuneManager* manager = Manager(scene);
    InputInjector* keys = Injector();
    const int slot = manager ? manager->IndexOf(rune) : -1;
    if (!keys || slot < 0 || slot >= KINDS) return false;
    keys->Tap(static_cast<Key>(static_cast<int>(Key::Alpha1) + slot));
    return true;
}

// A use is read from a level that fell by exactly one since the last call: 3 seen and 2 now
// counts, while 3 to 1 or a rise does not. It therefore has to run often enough that two uses of
// one kind do not fall between calls.
void AutoPlayerRunes::CountUses(Scene& scene) {
    RuneManager* manager = Manager(scene);
    if (!manager) return;
    for (const Ref<Rune>& ref : manager->AllRunes()) {
        const Rune* rune = ref.Get();
        if (!rune) continue;
        const auto kind = static_cast<std::size_t>(rune->GetRuneName());
        if (kind >= _levelsSeen.size()) continue;
        // A use spends one charge; the pad takes its charges while it is open.
        if (_levelsKnown && rune->RuneLevel == _levelsSeen[kind] - 1 && !rune->SacpadSelection) ++_uses[kind];
        // Stored even when nothing was counted, so charges taken by the pad or gained since become
        // the new baseline.
        _levelsSeen[kind] = rune->RuneLevel;
    }
    // The first pass for a manager only records levels; counting starts with the next one.
    _levelsKnown = true;
}

std::string AutoPlayerRunes::PlayRound(Scene& scene, const GameManager& director, const HiddenWordManager& board,
                                       const std::deque<std::string>& queue, float dt) {
    // The pause runs down even while injected input is still playing, so a look may be due as soon
    // as the injector is idle.
    _think -= dt;
    const InputInjector* keys = Injector();
    if (!keys || !keys->Idle()) return {};
    // The word clicked for the reveal-first rune now shows a letter more.
    if (HiddenWord* picked = _picked.Get()) {
        // Cleared before the test, so the clicked word gets one chance to be returned; if the
        // skill roll fails, it is not retried from here.
        _picked.Reset();
        if (!picked->IsRevealed && !Queued(queue, picked->GetMyWord()) && Chance(_skill)) return picked->GetMyWord();
    }
    if (_think > 0.0f) return {};
    _think = THINK_GAP;
    RuneManager* manager = Manager(scene);
    if (!manager) return {};
    // An active reveal-first rune is waiting for a word, so this look goes to the click and no
    // other rune is pressed.
    if (const Rune* first = manager->Find(Name::RevealFirst); first && first->IsAlreadyActive()) {
        ClickRevealWord(board, queue);
        return {};
    }
    // A player of less skill misses the moment more often.
    if (!Chance(_skill)) return {};

    // A starting countdown of zero would divide by zero; it reads as a full lantern instead. With
    // 30 left of 120 the share is 0.25, below LOW_FUEL.
    const float fuel = director.StartingCountdown() > 0.0f ? director.Countdown() / director.StartingCountdown() : 1.0f;
    const bool stuck = queue.empty();
    // The order of the cases is their priority, and one look presses at most one rune. A rune that
    // is ready but whose condition fails falls through to the next case.
    if (Rune* life = Ready(scene, static_cast<int>(Name::ExtraLife)); life && director.GetLives() < 3) {
        Press(scene, *life);
    } else if (Rune* breaker = Ready(scene, static_cast<int>(Name::CurseBreak))) {
        Press(scene, *breaker);
    } else if (Rune* time = Ready(scene, static_cast<int>(Name::ExtendTime));
               time && !director.TimeStopped && fuel < LOW_FUEL && !board.GetAllHiddenWords().empty()) {
        Press(scene, *time);
    } else if (Rune* goal = Ready(scene, static_cast<int>(Name::ReduceGoal)); goal && ShortOfGoal(director, queue)) {
        Press(scene, *goal);
    } else if (auto* bonanza = dynamic_cast<RuneBonanza*>(Ready(scene, static_cast<int>(Name::Bonanza)));
               bonanza && fuel > EARLY_FUEL && static_cast<int>(bonanza->Candidates().size()) >= BONANZA_BOARD) {
        Press(scene, *bonanza);
    } else if (stuck) {
        // Out of words it knows: guess one the runes have mostly shown, or show more.
        std::string shown = MostlyShownWord(board, queue);
        // A guess costs no charge, so it comes before the reveal runes.
        if (!shown.empty()) return shown;
        auto* reveal = dynamic_cast<RuneReveal*>(Ready(scene, static_cast<int>(Name::RevealRandom)));
        // Reveal-first is the fallback both when the random reveal is not ready and when it is
        // still busy.
        if (reveal && !reveal->BusyRevealing) Press(scene, *reveal);
        else if (Rune* pick = Ready(scene, static_cast<int>(Name::RevealFirst))) Press(scene, *pick);
    }
    return {};
}

// Adds the worth of the queued words to the score and compares the percentage with the goal. A
// score of 50 plus 30 queued, out of 200, is 40 percent; a threshold of 40 still counts as short,
// because equality does. Without a positive maximum there is nothing to compare.
bool AutoPlayerRunes::ShortOfGoal(const GameManager& director, const std::deque<std::string>& queue) const {
    if (director.PlayerSafe || !(director.RoundMaxScore() > 0.0f)) return false;
    float expected = director.RoundScore();
    for (const std::string& word : queue) expected += static_cast<float>(HiddenWord::ScoreFor(word.size()));
    return expected / director.RoundMaxScore() * 100.0f <= director.GetCurrentGoalThreshold();
}

std::string AutoPlayerRunes::MostlyShownWord(const HiddenWordManager& board, const std::deque<std::string>& queue) const {
    // Returns the first word in board order that passes, not the one shown most.
    for (const HiddenWord* word : board.GetAllHiddenWords()) {
        if (!word->IsRevealed && ShownShare(*word) >= MOSTLY_SHOWN && !Queued(queue, word->GetMyWord())) {
            return word->GetMyWord();
        }
    }
    return {};
}

// The reveal-first rune waits: the bot clicks the shortest word it does not
// know yet, where one letter gives away the most.
bool AutoPlayerRunes::ClickRevealWord(const HiddenWordManager& board, const std::deque<std::string>& queue) {
    const Camera* camera = Camera::Main();
    InputInjector* keys = Injector();
    if (!camera || !keys) return false;
    HiddenWord* best = nullptr;
    for (HiddenWord* word : board.GetAllHiddenWords()) {
        if (word->IsRevealed || word->IsFullySoftRevealed || Queued(queue, word->GetMyWord())) continue;
        // The strict comparison keeps the earlier word when two are equally short.
        if (!best || word->GetMyWord().size() < best->GetMyWord().size()) best = word;
    }
    if (!best) return false;
    const Vec3 screen = camera->WorldToScreenPoint(best->transform().Position());
    // A depth of zero or less puts the word at or behind the camera, where its screen position is
    // no place to click.
    if (screen.z <= 0.0f) return false;
    keys->MoveMouse(Vec2(screen.x, screen.y)).Wait(HOVER_FRAMES).MouseDown().MouseUp();
    // Remembered so that PlayRound can type this word once the click has played out.
    _picked = best;
    return true;
}

bool AutoPlayerRunes::Bless(Scene& scene) {
    RuneManager* manager = Manager(scene);
    const InputInjector* keys = Injector();
    // Acts only while a blessing is pending and no rune has been chosen for it, so later calls do
    // not pick a second one.
    if (!manager || !keys || !keys->Idle() || !manager->BlessEventBusy || manager->RuneToBless()) return false;
    const std::vector<Rune*> open = manager->SelectableRunes();
    Rune* best = nullptr;
    // Starts above the 1.0 of a full rune, so the first selectable rune is accepted.
    float bestShare = 2.0f;
    for (const Name name : BLESS_ORDER) {
        Rune* rune = manager->Find(name);
        if (!rune || std::find(open.begin(), open.end(), rune) == open.end()) continue;
        // The lowest share of charges wins: 2 of 5 (0.4) beats 3 of 6 (0.5). Equal shares keep the
        // earlier entry of BLESS_ORDER, and the floor of 1 prevents a division by zero.
        const float share = static_cast<float>(rune->RuneLevel) / static_cast<float>(std::max(rune->RuneLevelMax, 1));
        if (share < bestShare) {
            best = rune;
            bestShare = share;
        }
    }
    return best && Press(scene, *best);
}

bool AutoPlayerRunes::WantsEasyArrow(Scene& scene, const GameManager& director) {
    RuneManager* manager = Manager(scene);
    const Rune* easy = manager ? manager->Find(Name::ReduceDiff) : nullptr;
    // Without a charge of ReduceDiff the answer is no, however long the word or few the lives.
    if (!easy || easy->RuneLevel <= 0) return false;
    return director.GetLives() < 3 || director.GetCurrentWordSize() >= LONG_WORD;
}

}  // namespace lex
