#pragma once
// What lights the dungeon: torches on the walls with their flames and
// sparks, candles, the warm fill lights, plain lamps and the moonlight
// through a high window.
#include "engine/core/Math.h"
#include "presentation/ProceduralTextures.h"

#include <string>

namespace lex {

class FlameSprite;
class GameObject;
class Scene;
class TorchFlicker;
class Transform;

namespace Lights {

// The warm orange of a torch's light.
inline const Color TORCH_LIGHT{1.0f, 0.62f, 0.3f, 1.0f};

// A point light on holder that flickers like a flame round intensity; the
// returned flicker can be made calmer or livelier.
TorchFlicker& FlickeringLight(GameObject& holder, const Color& color, float range, float intensity);
// A flame burning upwards from base (local to holder), height tall, with a
// glow round it glowSize across (0: none). Add it after the holder's light,
// whose flicker it follows.
FlameSprite& Flame(GameObject& holder, ProceduralTextures::FlameKind kind, const Vec3& base, float height, float glowSize,
                   const Color& glow);
// A few sparks rising off a torch's flame at holder's origin.
void Embers(GameObject& holder);
// A torch on a wall at position (local to parent, if given): an iron sconce, a
// flame of the given size and its flickering light.
GameObject& WallTorch(Scene& scene, const Vec3& position, const Color& light, float range, float intensity, float size,
                      Transform* parent = nullptr);
// A wax candle standing at foot (local to parent), size its scale, burning
// with a small flickering light.
GameObject& Candle(Scene& scene, Transform& parent, const Vec3& foot, float size);
// A soft warm light at position (local to parent, if given) that flickers a
// little, as a candle out of sight would: what the scene's pieces are seen by.
void FillLight(Scene& scene, const Vec3& position, const Color& color, float range, float intensity,
               Transform* parent = nullptr);
// A steady point light at position.
void Lamp(Scene& scene, const std::string& name, const Vec3& position, const Color& color, float range, float intensity);
// A faint cold light through a window high up, turned by euler degrees.
void Moonlight(Scene& scene, const Vec3& euler, const Color& color, float intensity);

}  // namespace Lights
}  // namespace lex
