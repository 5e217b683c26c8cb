#pragma once
// The gauges' on-screen part: the hearts on their panel, the lantern's fuel
// bar and the scale's score ring with its goal ring, all under one object
// that the opening hides until the game camera takes over.
#include "engine/core/Ref.h"

namespace lex {

class GameObject;
class HeartBehavior;
class Scene;
class Transform;
class UiImage;

namespace GaugeHud {

struct Hud {
    Ref<GameObject> topUI;
    Ref<UiImage> fuelGauge;
    Ref<UiImage> goalFill;
    Ref<UiImage> progressFill;
    Ref<HeartBehavior> hearts;
};

// Builds it under a canvas (laid out for the canvas's reference size).
Hud Build(Scene& scene, Transform& canvas);

}  // namespace GaugeHud
}  // namespace lex
