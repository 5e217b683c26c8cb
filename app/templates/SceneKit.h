#pragma once
// Small pieces every template uses: shared meshes, the standard materials,
// placed props and screen elements, and the registration of a template's
// own surface shader.
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ParticleEffect.h"

#include <string>

namespace lex {

class GameObject;
class RectTransform;
class Scene;
class Transform;

namespace SceneKit {

MeshPtr Share(Mesh mesh);
// The standard surface: a tint over an optional picture, tiled, with a smoothness.
Material Textured(const ImagePtr& picture, const Color& tint, Vec2 tiling, float smoothness);
// A bare metal (or any untextured surface): colour, metallic and smoothness.
Material Metal(const Color& color, float metallic, float smoothness);
// The same material lit per vertex: for the large surfaces on fine grids.
Material PerVertex(Material material);
// An object drawing mesh with material at a local position (under parent, if given).
GameObject& Piece(Scene& scene, const std::string& name, MeshPtr mesh, const Material& material, Vec3 position,
                  Transform* parent = nullptr);
// Piece's usual form in a template: under parent, turned by euler (degrees)
// and scaled, both left alone at their defaults.
GameObject& Part(GameObject& parent, const std::string& name, const MeshPtr& mesh, const Material& material, Vec3 pos,
                 Vec3 euler = Vec3(0.0f), Vec3 scale = Vec3(1.0f));
// An empty object under parent at a local position: a place for something.
GameObject& Child(GameObject& parent, const std::string& name, Vec3 pos);
// A one-shot effect on its own object under parent at a local position,
// waiting to be played, its particles slowed by drag.
ParticleEffect& Burst(GameObject& parent, const std::string& name, Vec3 pos, const ParticleEffect::Settings& settings,
                      float drag);
// A screen element: an object with a rectangle under parent.
GameObject& Element(Scene& scene, const std::string& name, Transform& parent);
// Placed by a corner: anchor and pivot the same point of parent and element.
RectTransform& Corner(GameObject& element, Vec2 corner, Vec2 at, Vec2 size);
// Registers a surface shader with the renderer under name, once; nothing
// when there is no renderer (headless runs).
void RegisterSurface(const char* name, const char* source);

}  // namespace SceneKit
}  // namespace lex
