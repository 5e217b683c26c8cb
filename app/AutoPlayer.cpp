#include "app/AutoPlayer.h"

#include "dungeon/ChestBehavior.h"
#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/TableMover.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Key.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "frontend/KeyboardInterface.h"
#include "powers/CurseManager.h"
#include "powers/LootManager.h"
#include "powers/SimpleLootBehavior.h"
#include "round/GameManager.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "round/InputField.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cctype>

namespace lex {

namespace {

InputInjector* Injector() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Inject() : nullptr;
}

// The injector has played out everything queued (by the bot or anyone else).
bool KeysFree() {
    const InputInjector* injector = Injector();
    return injector && injector->Idle();
}

bool SameLetters(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

AutoPlayer::AutoPlayer(float skill, std::shared_ptr<Tally> tally)
    : _skill(std::clamp(skill, 0.0f, 1.0f)),
      _tally(tally ? std::move(tally) : std::make_shared<Tally>()),
      // Drawn once from the seeded source: a seeded run plays the same every time.
      _choices(static_cast<std::mt19937::result_type>(Random::Range(0, INT_MAX))),
      _runes(_skill, _choices, _tally->runesUsed) {}

int AutoPlayer::WordsToFind(float skill, int words) {
    if (words <= 0 || !(skill > 0.0f)) return 0;
    const int share = static_cast<int>(std::lround(std::min(skill, 1.0f) * static_cast<float>(words)));
    return std::clamp(share, 1, words);
}

void AutoPlayer::Start() { FindCollaborators(); }

void AutoPlayer::FindCollaborators() {
    Scene& s = scene();
    if (!_director) _director = s.FindObjectOfType<GameManager>(true);
    if (!_board) _board = s.FindObjectOfType<HiddenWordManager>(true);
    if (!_row) _row = s.FindObjectOfType<InputField>(true);
    if (!_mover) _mover = s.FindObjectOfType<TableMover>(true);
    if (_arrows.empty()) {
        for (ContinueButton* arrow : s.FindObjectsOfType<ContinueButton>(true)) _arrows.emplace_back(arrow);
    }
}

void AutoPlayer::Update() {
    const float dt = Time::UnscaledDeltaTime();
    _cooldown -= dt;
    _clickCooldown = std::max(_clickCooldown - dt, 0.0f);
    _eventSettle = std::max(_eventSettle - dt, 0.0f);
    if (!_director || !_row) FindCollaborators();
    GameManager* director = _director.Get();
    InputField* row = _row.Get();
    if (!director || !row) return;
    CountCellsLeft();
    _runes.CountUses(scene());
    if (const CurseManager* curses = director->GetComponent<CurseManager>()) {
        _tally->cursesSuffered += curses->CursesReceived() - _cursesSeen;
        _cursesSeen = curses->CursesReceived();
    }

    if (director->OnDeadBoard()) {
        PlayDeadBoard(*row, dt);
        return;
    }
    _onDeadBoard = false;
    if (director->RoundInPlay()) {
        PlayRound(*row, dt);
        return;
    }
    if (_inRound) {
        // The round is over: whatever was left to type is lost with it.
        _inRound = false;
        _queue.clear();
        _letter = 0;
    }
    if (!director->PlayerIsDead && !_runes.Bless(scene()) && !TakeLyingLoot() && !OpenChest() && !ShopAndWell() && !Escape()) ClickRaisedArrow();
}

const TurnEventHandler* AutoPlayer::SettledEvent() {
    const TableMover* mover = _mover.Get();
    const GameManager* director = _director.Get();
    if (!mover || mover->IsMoving || !director || director->BusyMovingRunesLoots) return nullptr;
    const DungeonCellPiece* cell = mover->CurrentCell();
    const TurnEventHandler* handler = cell ? cell->Handler() : nullptr;
    if (!handler || !handler->HasStarted()) return nullptr;
    if (mover->MoveIndex() != _eventCellSeen) {
        _eventCellSeen = mover->MoveIndex();
        _eventSettle = EVENT_SETTLE;
        _chestClicks = 0;
        _shopper.NewCell();
        _escaper.NewCell();
        _sacrificer.NewCell();
    }
    return _eventSettle > 0.0f ? nullptr : handler;
}

bool AutoPlayer::OpenChest() {
    if (_clickCooldown > 0.0f || !KeysFree()) return false;
    const TurnEventHandler* handler = SettledEvent();
    const Camera* camera = Camera::Main();
    if (!handler || !camera || _chestClicks >= CHEST_CLICKS_MAX) return false;
    // A chest still raising its loot holds the bot here: the cell is complete
    // before the last item is out, and leaving then would leave it behind.
    for (int i = 0; i < 2; ++i) {
        if (const ChestBehavior* chest = handler->ChestOf(i); chest && chest->Raising()) return true;
    }
    const LootManager* loot = LootManager::Instance();
    const int keys = loot ? loot->GetKeyCount() : 0;
    for (int i = 0; i < 2; ++i) {
        const ChestBehavior* chest = handler->ChestOf(i);
        if (!chest || !chest->Closed() || (chest->IsLocked && keys <= 0)) continue;
        const Vec3 screen = camera->WorldToScreenPoint(chest->ClickPoint());
        if (screen.z <= 0.0f) return false;  // the view is still turning
        if (!PointerReaches(*camera, screen, chest->gameObject())) continue;
        Injector()->MoveMouse(Vec2(screen.x, screen.y)).Wait(HOVER_FRAMES).MouseDown().MouseUp();
        if (++_chestClicks == CHEST_CLICKS_MAX) Log::Warning("Autoplay: the chests of this cell ignore its clicks; leaving them");
        ++_tally->chestsOpened;
        _clickCooldown = CLICK_RETRY;
        return true;
    }
    return false;
}

bool AutoPlayer::ShopAndWell() {
    if (!KeysFree()) return true;
    const TurnEventHandler* handler = SettledEvent();
    const GameManager* director = _director.Get();
    if (!handler || !director) return false;
    if (_clickCooldown > 0.0f) return true;
    switch (_shopper.Act(*handler, *director)) {
        case AutoShopper::Did::Nothing: return Sacrifice(*handler, *director);
        case AutoShopper::Did::Waits: return true;
        case AutoShopper::Did::Bought: ++_tally->purchases; break;
        case AutoShopper::Did::Tipped: ++_tally->tips; break;
        case AutoShopper::Did::Threw: ++_tally->wellThrows; break;
    }
    _clickCooldown = CLICK_RETRY;
    return true;
}

bool AutoPlayer::Escape() {
    if (!KeysFree()) return true;
    const TurnEventHandler* handler = SettledEvent();
    if (!handler || _clickCooldown > 0.0f) return handler && handler->EscapeDoorOf();
    switch (_escaper.Act(handler)) {
        case AutoEscaper::Did::Nothing: return false;
        case AutoEscaper::Did::Waits: return true;
        case AutoEscaper::Did::Clicked: break;
    }
    _clickCooldown = CLICK_RETRY;
    return true;
}

bool AutoPlayer::Sacrifice(const TurnEventHandler& handler, const GameManager& director) {
    switch (_sacrificer.Act(handler, director)) {
        case AutoSacrificer::Did::Nothing: return false;
        case AutoSacrificer::Did::Waits: return true;
        case AutoSacrificer::Did::Confirmed: ++_tally->sacrifices; break;
        case AutoSacrificer::Did::Woke:
        case AutoSacrificer::Did::Put: break;
    }
    _clickCooldown = SACRIFICE_GAP;
    return true;
}

bool AutoPlayer::TakeLyingLoot() {
    if (_clickCooldown > 0.0f || !KeysFree()) return false;
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    for (SimpleLootBehavior* item : scene().FindObjectsOfType<SimpleLootBehavior>()) {
        // A ware with a price is the shopper's to choose.
        if (!item->Takeable() || item->Price > 0) continue;
        const Vec3 screen = camera->WorldToScreenPoint(item->ClickPoint());
        // In reach: in front of the camera and inside the window.
        if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > static_cast<float>(Screen::Width()) ||
            screen.y > static_cast<float>(Screen::Height())) {
            continue;
        }
        Vec3 point = screen;
        if (!VisiblePoint(*camera, item->gameObject(), point)) continue;
        Injector()->MoveMouse(Vec2(point.x, point.y)).Wait(HOVER_FRAMES).MouseDown().MouseUp();
        ++_tally->lootTaken;
        _clickCooldown = LOOT_CLICK_GAP;
        return true;
    }
    return false;
}

void AutoPlayer::PlayRound(InputField& row, float dt) {
    // The row ignores keys while it deals or the round is held.
    if (row.IgnoreInput) return;
    if (!_inRound) {
        if (HiddenWordManager* board = _board.Get(); board && board->BusyInstantiating) return;
        DealtRound();
    }
    // Between two words the bot may use a rune; a word it gives away joins the queue.
    if (_letter == 0 && row.Submission().empty() && _board && _director) {
        const std::string given = _runes.PlayRound(scene(), *_director, *_board, _queue, dt);
        if (!given.empty()) _queue.push_back(given);
    }
    if (_cooldown <= 0.0f && KeysFree()) TypeNext(row);
}

void AutoPlayer::DealtRound() {
    _inRound = true;
    ++_tally->roundsDealt;
    _unansweredClicks = 0;
    std::vector<std::string> words;
    if (HiddenWordManager* board = _board.Get()) {
        // A word that stands twice on the board is there to be typed twice.
        for (HiddenWord* word : board->GetAllHiddenWords()) {
            if (!word->IsRevealed) words.push_back(word->GetMyWord());
        }
    }
    std::shuffle(words.begin(), words.end(), _choices);
    words.resize(static_cast<std::size_t>(WordsToFind(_skill, static_cast<int>(words.size()))));
    _queue.assign(words.begin(), words.end());
    _letter = 0;
    _retyped = false;
    _cooldown = THINK_TIME;
    Log::Debug("Autoplay: round {} dealt, {} words to find", _tally->roundsDealt, _queue.size());
}

void AutoPlayer::PlayDeadBoard(InputField& row, float dt) {
    if (!_onDeadBoard) {
        _onDeadBoard = true;
        _inRound = false;
        _queue.clear();
        _letter = 0;
        _deadBoardTime = 0.0f;
    }
    if (!(_skill > 0.0f) || row.IgnoreInput) return;
    if (_queue.empty()) {
        _deadBoardTime += dt;
        if (_deadBoardTime < DEAD_BOARD_WAIT) return;
        _deadBoardTime = 0.0f;
        const std::string word = AnyHiddenWord();
        if (word.empty()) return;
        _queue.push_back(word);
        _letter = 0;
        _retyped = false;
        ++_tally->deadBoardWords;
    }
    if (_cooldown <= 0.0f && KeysFree()) TypeNext(row);
}

void AutoPlayer::TypeNext(InputField& row) {
    InputInjector* keys = Injector();
    if (!keys) return;
    // Found meanwhile (a hint, a bonanza, its twin): nothing to type.
    while (_letter == 0 && !_queue.empty() && !StillHidden(_queue.front())) {
        _queue.pop_front();
        _retyped = false;
    }
    if (_queue.empty()) return;
    // Keeps the pace at one key per interval on average, without a burst after a pause.
    _cooldown = std::max(_cooldown, -0.5f * LETTER_INTERVAL) + LETTER_INTERVAL;
    if (_letter == 0 && !row.Submission().empty()) {
        keys->Tap(Key::Backspace);  // clear what is left in the row first
        return;
    }
    const std::string& word = _queue.front();
    if (_letter < word.size()) {
        keys->Type(std::string(1, word[_letter++]));
        return;
    }
    if (!SameLetters(row.Submission(), word) && !_retyped) {
        // A letter did not land (the row was held): clear it and type the word again, once.
        _retyped = true;
        _letter = 0;
        return;
    }
    keys->Type("\n");
    ++_tally->wordsTyped;
    _queue.pop_front();
    _letter = 0;
    _retyped = false;
}

bool AutoPlayer::StillHidden(const std::string& word) const {
    const HiddenWordManager* board = _board.Get();
    if (!board) return true;
    for (const HiddenWord* w : board->GetAllHiddenWords()) {
        if (!w->IsRevealed && w->GetMyWord() == word) return true;
    }
    return false;
}

std::string AutoPlayer::AnyHiddenWord() {
    std::vector<std::string> hidden;
    if (const HiddenWordManager* board = _board.Get()) {
        for (const HiddenWord* w : board->GetAllHiddenWords()) {
            if (!w->IsRevealed) hidden.push_back(w->GetMyWord());
        }
    }
    if (hidden.empty()) return {};
    std::uniform_int_distribution<std::size_t> pick(0, hidden.size() - 1);
    return hidden[pick(_choices)];
}

ContinueButton* AutoPlayer::RaisedArrow() {
    ContinueButton* easy = nullptr;
    ContinueButton* plain = nullptr;
    for (const Ref<ContinueButton>& ref : _arrows) {
        ContinueButton* arrow = ref.Get();
        if (!arrow || !arrow->IsActiveAndEnabled() || !arrow->IsRaised() || arrow->DisableInteract) continue;
        (arrow->IsEasyArrow() ? easy : plain) = arrow;
    }
    // The plain arrow goes on; the easy arrow also spends the reduce-difficulty rune.
    if (easy && (!plain || (_director && _runes.WantsEasyArrow(scene(), *_director)))) return easy;
    return plain;
}

ContinueButton* AutoPlayer::ReadyEventArrow() {
    const TurnEventHandler* handler = SettledEvent();
    // A chest opening (or a cursed one) holds the player in the cell.
    if (!handler || handler->DenyEscape) return nullptr;
    ContinueButton* arrow = handler ? handler->Arrow() : nullptr;
    if (!arrow || !arrow->IsActiveAndEnabled() || arrow->DisableInteract || arrow->IsLeaving()) return nullptr;
    return arrow;
}

void AutoPlayer::ClickRaisedArrow() {
    if (_clickCooldown > 0.0f || !KeysFree()) return;
    if (ContinueButton* arrow = RaisedArrow()) {
        Click(*arrow);
        ++_tally->arrowClicks;
    } else if (ContinueButton* eventArrow = ReadyEventArrow()) {
        Click(*eventArrow);
        ++_tally->eventArrowClicks;
    }
}

void AutoPlayer::Click(ContinueButton& arrow) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec3 screen = camera->WorldToScreenPoint(arrow.ClickPoint());
    if (screen.z <= 0.0f) return;  // behind the camera: the view is still turning
    // Point, rest a moment on the arrow, press, let go: the pointer's own path to the arrow.
    Injector()->MoveMouse(Vec2(screen.x, screen.y)).Wait(HOVER_FRAMES).MouseDown().MouseUp();
    _clickCooldown = CLICK_RETRY;
    if (++_unansweredClicks == UNANSWERED_CLICKS_WARNING) {
        WarnArrowBlocked(*camera, Vec2(screen.x, screen.y), arrow.IsEventButton() ? "event" : "round-end");
    }
}

// Counts the event cells the desk has left since the bot last looked.
void AutoPlayer::CountCellsLeft() {
    const TableMover* mover = _mover.Get();
    if (!mover) return;
    const int now = mover->MoveIndex();
    if (_cellSeen < 0 || now < _cellSeen) {
        _cellSeen = now;
        return;
    }
    for (; _cellSeen < now; ++_cellSeen) {
        const DungeonCellPiece* left = mover->CellAt(_cellSeen);
        if (!left || left->EventName == TurnEventName::None) continue;
        ++_tally->eventsPassed;
        if (left->EventName == TurnEventName::Escape) ++_tally->escapeDoorsPassed;
        _unansweredClicks = 0;
    }
}

// Whether the pointer at screen meets target (or a piece of it) first: a
// player clicks what they see, not what another thing stands in front of.
bool AutoPlayer::ClickAt(const Vec3& world, const GameObject& target, bool nearby) {
    const Camera* camera = Camera::Main();
    InputInjector* injector = Injector();
    if (!camera || !injector) return false;
    Vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > static_cast<float>(Screen::Width()) ||
        screen.y > static_cast<float>(Screen::Height())) {
        return false;
    }
    if (nearby ? !VisiblePoint(*camera, target, screen) : !PointerReaches(*camera, screen, target)) return false;
    injector->MoveMouse(Vec2(screen.x, screen.y)).Wait(HOVER_FRAMES).MouseDown().MouseUp();
    return true;
}

bool AutoPlayer::PointerReaches(const Camera& camera, const Vec3& screen, const GameObject& target) {
    RaycastHit hit;
    if (!Physics::Raycast(camera.ScreenPointToRay(Vec2(screen.x, screen.y)), hit) || !hit.gameObject) return true;
    const Transform& met = hit.gameObject->transform();
    return &met == &target.transform() || met.IsChildOf(target.transform());
}

bool AutoPlayer::VisiblePoint(const Camera& camera, const GameObject& target, Vec3& screen) {
    if (PointerReaches(camera, screen, target)) return true;
    constexpr float STEP = 14.0f;  // pixels: a good part of a small item on screen
    for (const Vec2 offset : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1), Vec2(-2, 0), Vec2(2, 0), Vec2(-1, -1),
                              Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
        const Vec2 at = Vec2(screen.x, screen.y) + offset * STEP;
        RaycastHit hit;
        // Beside the middle only a hit on the thing itself counts.
        if (!Physics::Raycast(camera.ScreenPointToRay(at), hit) || !hit.gameObject) continue;
        const Transform& met = hit.gameObject->transform();
        if (&met != &target.transform() && !met.IsChildOf(target.transform())) continue;
        screen = Vec3(at.x, at.y, screen.z);
        return true;
    }
    return false;
}

// A raised arrow that keeps ignoring clicks means the run is stuck: say what
// the pointer meets on its way to the arrow.
void AutoPlayer::WarnArrowBlocked(const Camera& camera, const Vec2& screen, const char* which) const {
    RaycastHit hit;
    const bool met = Physics::Raycast(camera.ScreenPointToRay(screen), hit);
    Log::Warning("Autoplay: the {} arrow has ignored {} clicks; the pointer meets '{}'", which, _unansweredClicks,
                 met && hit.gameObject ? hit.gameObject->Name() : std::string("nothing"));
}

}  // namespace lex
