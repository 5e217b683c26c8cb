/*
 * Takes one step at an escape door per call and tells the caller how it went. The guards come
 * first, then the door's click point is projected to the screen, tested for reach and clicked
 * through the injected input. Nothing lets AutoPlayer go on to the event arrow, while Waits and
 * Clicked hold it in the cell.
 */
#include "app/AutoEscaper.h"

#include "app/AutoPlayer.h"
#include "dungeon/EscapeDoorBehavior.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "powers/LootManager.h"

namespace lex {

AutoEscaper::Did AutoEscaper::Act(const TurnEventHandler* handler) {
    EscapeDoorBehavior* door = handler ? handler->EscapeDoorOf() : nullptr;
    const LootManager* loot = LootManager::Instance();
    if (!door || !loot || loot->EscapeKeyCount < EscapeDoorBehavior::KEYS || _clicks >= CLICKS_MAX) return Did::Nothing;
    // The keys go in and the lock dissolves: the door opens on the next click.
    if (door->IsBusy()) return Did::Waits;
    const Camera* camera = Camera::Main();
    Engine* engine = Engine::Current();
    if (!camera || !engine) return Did::Nothing;
    Vec3 screen = camera->WorldToScreenPoint(door->ClickPoint());
    if (screen.z <= 0.0f) return Did::Waits;  // the view is still turning
    if (!AutoPlayer::VisiblePoint(*camera, door->gameObject(), screen)) {
        // A door out of reach spends the same budget as a click, so after eight tries of either
        // kind the next call returns Nothing.
        if (++_clicks == CLICKS_MAX) Log::Warning("Autoplay: the pointer cannot reach the escape door; leaving it");
        return Did::Waits;
    }
    engine->Inject().MoveMouse(Vec2(screen.x, screen.y)).Wait(AutoPlayer::HOVER_FRAMES).MouseDown().MouseUp();
    if (++_clicks == CLICKS_MAX) Log::Warning("Autoplay: the escape door ignores its clicks; leaving it");
    Log::Info("Autoplay: clicks the escape door ({})", door->IsAjar() ? "open it" : "unlock it");
    return Did::Clicked;
}

}  // namespace lex
