#pragma once
// The round's gauges as scene pieces: the lantern and the scale built from
// procedural meshes (brass, glass, enamel), their lights, flames, puffs and
// sounds, and the gold piece's template. The on-screen part is GaugeHud.
#include "app/templates/GaugeHud.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace lex {

class GameObject;
class LanternBehavior;
class ParticleEffect;
class ScaleBehavior;
class Scene;
class Transform;
class UiImage;

namespace Gauges {

inline constexpr const char* DIAL_SHADER = "GaugeDial";
inline constexpr const char* GLASS_SHADER = "LanternGlass";

struct LanternParts {
    Ref<GameObject> root;
    Ref<LanternBehavior> lantern;
    Ref<ParticleEffect> dropVFX;
};

struct ScaleParts {
    Ref<GameObject> root;
    Ref<ScaleBehavior> scale;
    Ref<ParticleEffect> dropVFX;
};

// Registers the dial face and lantern glass shaders with the renderer (when there is one).
void RegisterShaders();
// Both stand on the desk at `position` (the middle of their feet), turned by `yaw` degrees.
LanternParts BuildLantern(Scene& scene, const Vec3& position, float yaw, float size, const Ref<UiImage>& fuelGauge);
ScaleParts BuildScale(Scene& scene, const Vec3& position, float yaw, float size, const GaugeHud::Hud& hud);
Template GoldPieceTemplate();

}  // namespace Gauges
}  // namespace lex
