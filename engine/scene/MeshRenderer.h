#pragma once
// Draws a mesh with this object's own material. Hiding the renderer keeps
// the object (and its colliders and routines) but stops drawing it. With
// instances, the mesh is drawn once per matrix (relative to the object) in
// one call: hundreds of gold pieces cost one draw.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace lex {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, Material material) : mesh(std::move(mesh)), material(std::move(material)) {}

    MeshPtr mesh;
    Material material;  // this object's instance: edit freely
    bool visible = true;
    std::vector<Mat4> instances;
};

}  // namespace lex
