#pragma once
// STAND-IN for the haptics of the screen shell, until it is built. Contract
// kept: Instance() (the active scene's, the one awoken last) and
// LightFeedback(), MediumFeedback(), HeavyFeedback(), which do nothing on this
// platform. Callers reach it through Instance() and skip the call when there
// is none.
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace lex {

class HapticMaster : public Component {
public:
    static HapticMaster* Instance() { return Scenes::Service<HapticMaster>(); }

    void Awake() override { scene().Services().Set(*this); }

    void LightFeedback() {}
    void MediumFeedback() {}
    void HeavyFeedback() {}
};

}  // namespace lex
