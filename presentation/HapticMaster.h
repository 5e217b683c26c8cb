#pragma once
// STAND-IN for the haptics of the screen shell, until it is built. Contract
// kept: the class-wide Instance (taken when created if there is none or the
// registered one is another object) and LightFeedback(), MediumFeedback(),
// HeavyFeedback(), which do nothing on this platform. Callers reach it through
// Instance and skip the call when there is none.
#include "engine/core/Component.h"

namespace lex {

class HapticMaster : public Component {
public:
    static inline HapticMaster* Instance = nullptr;

    HapticMaster() {
        if (Instance != this) Instance = this;
    }
    ~HapticMaster() override {
        if (Instance == this) Instance = nullptr;
    }

    void LightFeedback() {}
    void MediumFeedback() {}
    void HeavyFeedback() {}
};

}  // namespace lex
