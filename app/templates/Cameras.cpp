/*
 * Builds cameras and picture settings from a few shared recipes. DungeonLook is the base that both
 * the scene's look and the premonition start from, and PremonitionLook then overwrites part of it.
 * The two camera builders return references to what they made, so the caller can move or switch it
 * later.
 */
#include "app/templates/Cameras.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Light.h"
#include "engine/scene/RenderSettings.h"

namespace lex::Cameras {

void DungeonLook(RenderSettings& look, const Grade& grade) {
    look.ambient = grade.ambient;
    look.fog.enabled = true;
    look.fog.color = DUNGEON_FOG;
    look.fog.density = grade.fogDensity;
    look.post.postExposure = grade.exposure;
    look.post.contrast = 10.0f;
    look.post.saturation = -8.0f;
    look.post.vignetteIntensity = 0.34f;
    look.post.vignetteSmoothness = 0.45f;
    look.post.grainIntensity = 0.08f;
}

// Must come after DungeonLook, which would overwrite the ambient, saturation, contrast and
// vignette strength set here. Fog, exposure, vignette smoothness and grain are left as the dungeon
// look set them.
void PremonitionLook(RenderSettings& look) {
    look.ambient = Color(0.4f, 0.42f, 0.5f, 1);
    look.post.saturation = -40.0f;
    look.post.contrast = 20.0f;
    look.post.colorFilter = Color(0.8f, 0.92f, 1.15f, 1);
    look.post.vignetteIntensity = 0.6f;
}

RenderSettings& SceneLook(Scene& scene, const Grade& grade) {
    auto& look = scene.CreateObject("Look").AddComponent<RenderSettings>();
    DungeonLook(look, grade);
    return look;
}

Camera& DungeonCamera(GameObject& eye, float fieldOfView) {
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.backgroundColor = DARK;
    return camera;
}

Vision Premonition(Scene& scene, const Vec3& position, const Vec3& target, float fieldOfView, float glowRange,
                   const Grade& grade) {
    GameObject& seer = scene.CreateObject("PremonitionCamera");
    // The position comes before LookAt, since the direction to the target is taken from where the
    // camera stands.
    seer.transform().SetPosition(position);
    seer.transform().LookAt(target);
    auto& camera = seer.AddComponent<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.farClip = 120.0f;
    auto& vision = seer.AddComponent<RenderSettings>();
    DungeonLook(vision, grade);
    PremonitionLook(vision);
    auto& glow = seer.AddComponent<Light>();
    glow.color = Color(0.7f, 0.8f, 1.0f, 1);
    glow.range = glowRange;
    glow.intensity = 2.2f;
    // Camera, look and glow share this one object, so switching it on or off takes all three
    // together.
    seer.SetActive(false);
    return Vision{camera, vision};
}

Stand CameraStand(Scene& scene, Transform& parent, const Vec3& position, const Vec3& euler, float fieldOfView,
                  float farClip) {
    GameObject& stand = scene.CreateObject("CameraStand", &parent);
    stand.transform().SetLocalPosition(position);
    stand.transform().SetLocalEulerAngles(euler);
    // The eye gets no pose of its own: position and angles sit on the stand, so either can be
    // moved without disturbing the other.
    GameObject& eye = scene.CreateObject("Main Camera", &stand.transform());
    Camera& camera = DungeonCamera(eye, fieldOfView);
    camera.farClip = farClip;
    return Stand{stand, camera};
}

}  // namespace lex::Cameras
