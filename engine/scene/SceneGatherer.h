#pragma once
// Reads a scene into the renderer's frame description: the main camera,
// lights, the scene's look, and what the camera can see on active objects.
// What lies wholly outside the view is left out (a renderer's world sphere,
// kept until its transform or mesh changes; a light by how far its light and
// what it may light reach), as is what lies wholly behind an occluder (a
// solid wall, MeshRenderer::occluder), and each renderer and light is told
// whether it was seen (SeenByCamera). It changes nothing else of the game.
#include "engine/render/Frustum.h"
#include "engine/render/Occluder.h"
#include "engine/render/RenderFrame.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace lex {

class Light;
class MeshRenderer;
class ParticleEffect;
class Scene;
class SpriteRenderer;
class WorldText;

class SceneGatherer {
public:
    // Fills frame (cleared first). The frame points into the scene's
    // components, so it is valid until the scene next changes. `aspect` is
    // the view's width over its height; 0 takes the screen's.
    void Gather(Scene& scene, RenderFrame& frame, float aspect = 0.0f);

private:
    // Takes in the components the scene gained since the last frame, each in its kind's list.
    void Track(Scene& scene);
    void GatherMeshes(const Frustum& view, RenderFrame& frame);
    void GatherLights(const Frustum& view, RenderFrame& frame);
    void GatherQuads(const Frustum& view, RenderFrame& frame);
    // Behind one of this frame's occluders.
    bool Hidden(const Vec3& centre, float radius) const;

    struct Candidate {
        MeshRenderer* renderer = nullptr;
        Vec3 centre{0.0f};
        float radius = 0.0f;
    };

    const Scene* _scene = nullptr;
    std::uint64_t _lastSerial = 0;
    std::vector<Ref<MeshRenderer>> _meshes;
    std::vector<Ref<Light>> _lights;
    std::vector<Ref<SpriteRenderer>> _sprites;
    std::vector<Ref<WorldText>> _texts;
    std::vector<Ref<ParticleEffect>> _effects;
    std::vector<Candidate> _candidates;  // this frame's meshes in the view
    std::vector<Occluder> _occluders;    // this frame's, from the camera
    float _widestDrawn = 0.0f;           // this frame's largest drawn mesh radius
};

}  // namespace lex
