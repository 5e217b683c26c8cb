#pragma once
// Makes a light breathe like a flame: its intensity wanders smoothly around
// a base value, and the flame object (if any) sways a little with it.
#include "engine/core/Component.h"

namespace lex {

class Light;

class TorchFlicker : public Component {
public:
    float baseIntensity = 2.0f;
    float flicker = 0.25f;  // share of the base that comes and goes
    float speed = 7.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    Light* _light = nullptr;
    float _seed = 0.0f;
};

}  // namespace lex
