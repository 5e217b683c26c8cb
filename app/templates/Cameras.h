#pragma once
// How the dungeon is seen: its cameras and its looks (the warm ambient, the
// brown fog and the graded, grainy picture, and the premonition's cold
// vision on top of it).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lex {

class Camera;
class GameObject;
class RenderSettings;
class Scene;
class Transform;

namespace Cameras {

// The background the dungeon's cameras clear to: almost black, a little warm.
inline const Color DARK{0.02f, 0.015f, 0.012f, 1.0f};
// The dungeon looks' fog colour, as a run starts (the builder shades it with the depth).
inline const Color DUNGEON_FOG{0.05f, 0.035f, 0.03f, 1.0f};

// A scene's dungeon look: its ambient, how thick the fog, how bright the picture.
struct Grade {
    Color ambient;
    float fogDensity;
    float exposure;
};

void DungeonLook(RenderSettings& look, const Grade& grade);
// The premonition's vision on top of a dungeon look: cold, pale and dark at the edges.
void PremonitionLook(RenderSettings& look);
// The scene's look, drawn by every camera that has none of its own.
RenderSettings& SceneLook(Scene& scene, const Grade& grade);
// A camera on eye seeing fieldOfView degrees, clearing to the dark.
Camera& DungeonCamera(GameObject& eye, float fieldOfView);

struct Vision {
    Ref<Camera> camera;
    Ref<RenderSettings> look;
};
// The premonition's camera at position looking at target, with its own look
// (the grade under the vision) and a cold glow reaching `glowRange`: it
// starts switched off; its look and glow count only while it is on.
Vision Premonition(Scene& scene, const Vec3& position, const Vec3& target, float fieldOfView, float glowRange,
                   const Grade& grade);

struct Stand {
    Ref<GameObject> stand;
    Ref<Camera> camera;
};
// The main camera on a stand under parent, the stand at a local pose the
// run's moves take it from.
Stand CameraStand(Scene& scene, Transform& parent, const Vec3& position, const Vec3& euler, float fieldOfView,
                  float farClip);

}  // namespace Cameras
}  // namespace lex
