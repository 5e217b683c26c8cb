#pragma once
// Small pieces every scene assembly uses: shared meshes, textured materials
// and placed props.
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "presentation/ProceduralTextures.h"

#include <string>

namespace lex {

class FlameSprite;
class GameObject;
class RenderSettings;
class Scene;
class TorchFlicker;
class Transform;

namespace SceneKit {

MeshPtr Share(Mesh mesh);
// The standard surface: a tint over an optional picture, tiled, with a smoothness.
Material Textured(const ImagePtr& picture, const Color& tint, Vec2 tiling, float smoothness);
// An object drawing mesh with material at a local position (under parent, if given).
GameObject& Piece(Scene& scene, const std::string& name, MeshPtr mesh, const Material& material, Vec3 position,
                  Transform* parent = nullptr);
// The dungeon's look: warm ambient, brown fog and the graded, grainy picture.
void DungeonLook(RenderSettings& look, const Color& ambient, float fogDensity, float exposure);
// The premonition's vision on top of a dungeon look: cold, pale and dark at the edges.
void PremonitionLook(RenderSettings& look);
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
// A torch on a wall at position: an iron sconce, a flame of the given size and
// its flickering light.
GameObject& WallTorch(Scene& scene, const Vec3& position, const Color& light, float range, float intensity, float size);
// A faint cold light through a window high up, turned by euler degrees.
void Moonlight(Scene& scene, const Vec3& euler, const Color& color, float intensity);

}  // namespace SceneKit
}  // namespace lex
