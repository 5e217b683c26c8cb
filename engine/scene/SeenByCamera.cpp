/*
 * Keeps whether an object was seen and wakes the components resting on it when SetSeen(true)
 * arrives.
 */
#include "engine/scene/SeenByCamera.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace lex {

SeenByCamera::SeenByCamera() {
    const Engine* engine = Engine::Current();
    _seen = !(engine && engine->SeesNothing());
}

void SeenByCamera::WakeWhenSeen(Component& resting) {
    if (std::find(_toWake.begin(), _toWake.end(), &resting) == _toWake.end()) _toWake.emplace_back(resting);
}

void SeenByCamera::SetSeen(bool seen) {
    _seen = seen;
    if (!seen || _toWake.empty()) return;
    std::vector<Ref<Component>> waking;
    // Emptied before waking, so a component that registers again from its Wake() waits for the
    // next call.
    waking.swap(_toWake);
    for (const Ref<Component>& c : waking) {
        if (c) c->Wake();
    }
}

}  // namespace lex
