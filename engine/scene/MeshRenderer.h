#pragma once
// Draws a mesh with this object's own material. Hiding the renderer keeps
// the object (and its colliders and routines) but stops drawing it. With
// instances, the mesh is drawn once per matrix (relative to the object) in
// one call: hundreds of gold pieces cost one draw.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SeenByCamera.h"

#include <cstdint>
#include <vector>

namespace lex {

class MeshRenderer : public Component, public SeenByCamera {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, Material material) : mesh(std::move(mesh)), material(std::move(material)) {}

    MeshPtr mesh;
    Material material;  // this object's instance: edit freely
    bool visible = true;
    std::vector<Mat4> instances;
    // The mesh is closed and fills its box (a wall, a slab of stone): what
    // lies wholly behind it, seen from the camera, is not drawn. Only for
    // opaque things whose box is solid; a grille or an arch must not say so.
    bool occluder = false;

private:
    friend class SceneGatherer;
    // The sphere round the mesh (centred on its box, as the renderer takes
    // it) in its own space and in the world, kept while the mesh and the
    // transform stay as they were.
    struct WorldSphere {
        std::uint64_t meshId = 0;
        std::uint64_t meshVersion = 0;
        Bounds box;
        Vec3 localCentre{0.0f};
        float localRadius = 0.0f;
        unsigned transformVersion = 0;
        Vec3 centre{0.0f};
        float radius = -1.0f;  // below 0: not worked out yet
    };
    WorldSphere _sphere;
};

}  // namespace lex
