/*
 * Runs fade in, save, hold and fade out as one coroutine, each step waiting for the one before.
 */
#include "presentation/SaveIconFade.h"

#include "engine/core/Clock.h"
#include "persistence/DataPersistenceManager.h"

namespace lex {

Routine SaveIconFade::SaveWhileShown(Ref<DataPersistenceManager> data) {
    co_await Fade(true);
    if (data) data->SaveGame();
    co_await WaitSeconds{HOLD_TIME};
    co_await Fade(false);
}

Routine SaveIconFade::Fade(bool in) {
    UiImage* icon = _icon.Get();
    for (float t = 0.0f; icon && t < FADE_TIME; t += Time::DeltaTime()) {
        const float share = t / FADE_TIME;
        icon->color = Color(1.0f, 1.0f, 1.0f, in ? share : 1.0f - share);
        co_await NextFrame{};
        // Fetched again after each wait, since the icon may have gone meanwhile.
        icon = _icon.Get();
    }
    // The loop ends without drawing a share of 1, so the exact end is set here.
    if (icon) icon->color = Color(1.0f, 1.0f, 1.0f, in ? 1.0f : 0.0f);
}

}  // namespace lex
