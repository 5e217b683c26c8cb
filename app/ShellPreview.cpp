/*
 * Waits in a routine for the first round to be in play, then shows the one piece of interface the
 * setup names. An unknown value is logged and starts no routine; an empty one does nothing.
 */
#include "app/ShellPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frontend/ExtraLootMasker.h"
#include "round/GameManager.h"
#include "presentation/AnnoyingUIBlockController.h"

namespace lex {

void ShellPreview::Start() {
    if (_setup.what == "notice" || _setup.what == "extraLoot") {
        StartRoutine(ShowRoutine());
    } else if (!_setup.what.empty()) {
        Log::Warning("Config: developer.preview is '{}'; it takes notice or extraLoot", _setup.what);
    }
}

Routine ShellPreview::ShowRoutine() {
    // Once the first round is in play, when the whole interface shows.
    _director = FindObjectOfType<GameManager>();
    // Without a director the wait ends at once, and the preview still shows after the delay.
    co_await WaitUntil{[this] { return !_director || !_director->RoundOver; }};
    co_await WaitSeconds{DELAY};
    Log::Info("Preview: {}", _setup.what);
    if (_setup.what == "notice") {
        if (AnnoyingUIBlockController* banner = _setup.banner.Get()) {
            banner->DisplayMessage(AnnoyingUIBlockController::MessageType::Runeless);
        }
        co_return;
    }
    if (GameObject* tab = _setup.extraLootButton.Get()) tab->SetActive(true);
    // ToggleUI would close a panel that is already open, so it is called only on a closed one.
    if (ExtraLootMasker* panel = _setup.extraLoot.Get(); panel && !panel->LootUIEnabled()) panel->ToggleUI();
}

}  // namespace lex
