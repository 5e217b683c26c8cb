#pragma once
// Makes a light breathe like a flame: its intensity wanders smoothly around
// a base value; a FlameSprite on the same object flares with it.
#include "engine/core/Component.h"

namespace lex {

class Light;

class TorchFlicker : public Component {
public:
    float baseIntensity = 2.0f;
    float flicker = 0.25f;  // share of the base that comes and goes
    float speed = 7.0f;

    // This frame's wander, -1..1: the light is at base * (1 + flicker * Wander()).
    float Wander() const { return _wander; }

protected:
    void Awake() override;
    void Update() override;
    void OnWake() override { Update(); }

private:
    Light* _light = nullptr;
    float _seed = 0.0f;
    float _wander = 0.0f;
};

}  // namespace lex
