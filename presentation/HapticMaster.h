#pragma once
// Touch feedback: the pointer, the guess row and the name entry's keys ask
// for a light, medium or heavy buzz on each press. Desktops have nothing to
// buzz, so the three calls do nothing here; a phone build would reach the
// device's vibration through them. Callers reach it through Instance() and
// skip the call when the scene has none.
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace lex {

class HapticMaster : public Component {
public:
    // The active scene's, the one awoken last (null when it has none).
    static HapticMaster* Instance();

    void Awake() override;

    void LightFeedback() {}
    void MediumFeedback() {}
    void HeavyFeedback() {}
};

}  // namespace lex
