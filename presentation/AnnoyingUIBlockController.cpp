/*
 * Moves a notice banner through one timed drop, hold and rise. A request picks the text and starts
 * the routine only if the banner is idle and its object active; the routine then governs the busy
 * mark, the visibility and the height until it ends. Heights go through one pair of accessors that
 * flips the sign of the interface's y.
 */
#include "presentation/AnnoyingUIBlockController.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

namespace lex {

std::string AnnoyingUIBlockController::TextOf(MessageType message) {
    switch (message) {
    case MessageType::Helpless: return "New pages wait in your book. Open it to learn the dungeon's ways.";
    case MessageType::Runeless: return "Your runes are waiting! Press a number key or click a rune to use one.";
    case MessageType::Review: return "Enjoying the dungeon? A kind review helps our small studio a lot.";
    }
    return "";
}

AnnoyingUIBlockController::AnnoyingUIBlockController(Setup setup) : _setup(std::move(setup)) {}

void AnnoyingUIBlockController::Awake() {
    SetLocalHeight(REST_HEIGHT);
    SetShown(false);
}

void AnnoyingUIBlockController::SetShown(bool shown) {
    if (CanvasGroup* group = _setup.group.Get()) group->alpha = shown ? 1.0f : 0.0f;
}

RectTransform* AnnoyingUIBlockController::Banner() const {
    if (RectTransform* banner = _setup.banner.Get()) return banner;
    return GetComponent<RectTransform>();
}

// The interface's y runs down; the banner's height runs up, as a drop does.
float AnnoyingUIBlockController::LocalHeight() const {
    const RectTransform* banner = Banner();
    // With no rectangle at all the banner counts as resting. A y of 250 reads as height -250.
    return banner ? -banner->anchoredPosition.y : REST_HEIGHT;
}

void AnnoyingUIBlockController::SetLocalHeight(float height) {
    if (RectTransform* banner = Banner()) banner->anchoredPosition.y = -height;
}

void AnnoyingUIBlockController::SetText(const std::string& text) {
    _shownText = text;
    if (UiText* shown = _setup.messageText.Get()) shown->text = text;
}

void AnnoyingUIBlockController::DisplayMessage(MessageType message) {
    switch (message) {
    case MessageType::Review:
        // Once per installation: the mark outlives runs and restarts.
        if (Prefs::GetInt(REVIEW_PREF, 0) != 0) return;
        SetText(_setup.reviewMessage);
        // Marked as soon as the text is set, before any drop, so a review notice raised on an
        // inactive object is used up too.
        Prefs::SetInt(REVIEW_PREF, 1);
        break;
    case MessageType::Runeless: SetText(_setup.runelessMessage); break;
    case MessageType::Helpless: SetText(_setup.helplessMessage); break;
    default: return;
    }
    ++_messagesShown;
    Log::Info("Notice: {}", _shownText);
    if (!_busy && gameObject().ActiveInHierarchy()) StartRoutine(DropDownRoutine());
}

Routine AnnoyingUIBlockController::DropDownRoutine() {
    _busy = true;
    ++_dropsStarted;
    SetShown(true);
    co_await MoveRoutine(-DROP_DIST);
    co_await WaitSeconds{HOLD_TIME};
    co_await MoveRoutine(REST_HEIGHT);
    SetShown(false);
    _busy = false;
}

Routine AnnoyingUIBlockController::MoveRoutine(float goal) {
    // Both moves share this velocity, so each starts from rest; the drop's leftover speed would
    // otherwise carry into the rise.
    _refVel = 0.0f;
    for (float t = 0.0f; t < MOVE_TIME; t += Time::DeltaTime()) {
        SetLocalHeight(Math::SmoothDamp(LocalHeight(), goal, _refVel, DROP_TIME, Time::DeltaTime()));
        co_await NextFrame{};
    }
    // Smoothing only nears the goal; the snap makes the height exact, so the drop ends at -250 and
    // the rise at 50.
    SetLocalHeight(goal);
}

}  // namespace lex
