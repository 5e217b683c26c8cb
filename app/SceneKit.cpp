#include "app/SceneKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/MeshRenderer.h"

#include <memory>

namespace lex::SceneKit {

MeshPtr Share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

Material Textured(const ImagePtr& picture, const Color& tint, Vec2 tiling, float smoothness) {
    Material m;
    m.SetColor("_Color", tint);
    if (picture) m.SetTexture("_MainTex", picture);
    m.SetVector("_MainTex_ST", Vec4(tiling, 0.0f, 0.0f));
    m.SetFloat("_Smoothness", smoothness);
    return m;
}

GameObject& Piece(Scene& scene, const std::string& name, MeshPtr mesh, const Material& material, Vec3 position,
                  Transform* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.AddComponent<MeshRenderer>(std::move(mesh), material);
    o.transform().SetLocalPosition(position);
    return o;
}

}  // namespace lex::SceneKit
