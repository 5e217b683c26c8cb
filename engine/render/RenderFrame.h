#pragma once
// Everything the renderer needs for one frame, as plain data. The scene's
// gatherer fills it from objects each frame; tests and benchmarks fill it by
// hand. Pointers and spans only have to stay valid during Render().
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiDrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <span>
#include <vector>

namespace lex {

struct CameraView {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks down its -Z
    float fieldOfView = 60.0f;              // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    Mat4 View() const { return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(Mat4(1.0f), -position); }
    Mat4 Projection(float aspect) const {
        return glm::perspective(fieldOfView * Math::DEG2RAD, aspect, nearPlane, farPlane);
    }
};

struct DirectionalLight {
    Vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color color{1.0f};
    float intensity = 1.0f;
};

struct PointLight {
    Vec3 position{0.0f};
    Color color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // no light reaches past this distance
    // What a breathing light (a flame) wanders around; below 0: `intensity`.
    // Surfaces are lit with it, so a still room stays still and need not be
    // shaded again each frame (see StaticLayer); the flame's own picture,
    // glow and sparks carry its flicker.
    float steadyIntensity = -1.0f;
};

struct Fog {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float density = 0.01f;  // exponential squared: visibility = exp(-(density * distance)^2)
};

// The camera's post-processing volume. Ranges follow the usual engine
// conventions so values from the game's tuning tables carry over.
struct PostSettings {
    float postExposure = 0.0f;  // stops
    float contrast = 0.0f;      // -100 .. 100
    float saturation = 0.0f;    // -100 .. 100
    float hueShift = 0.0f;      // degrees, -180 .. 180
    Color colorFilter{1.0f};
    float vignetteIntensity = 0.0f;   // 0 .. 1
    float vignetteSmoothness = 0.2f;  // 0.01 .. 1
    Vec2 vignetteCenter{0.5f, 0.5f};
    bool vignetteRounded = true;
    Color vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    float grainIntensity = 0.0f;  // 0 .. 1
    float grainResponse = 0.8f;   // how much bright areas hide the grain
    // Lift, gamma, gain: rgb tints the shadows / mid-tones / highlights (only
    // its hue counts, grey is neutral), w shifts them (0 is neutral).
    Vec4 lift{1.0f, 1.0f, 1.0f, 0.0f};
    Vec4 gamma{1.0f, 1.0f, 1.0f, 0.0f};
    Vec4 gain{1.0f, 1.0f, 1.0f, 0.0f};
    float bloomIntensity = 0.6f;  // 0 turns the glow passes off
    float bloomThreshold = 1.0f;  // brightness (linear) where glow starts
};

struct MeshDraw {
    MeshPtr mesh;
    const Material* material = nullptr;
    Mat4 model{1.0f};
    // When not empty the mesh is drawn once per matrix (model * instance) in one call.
    std::span<const Mat4> instances;
};

// A textured quad in the world: faces along the model's +Z, or the camera when billboarding.
struct SpriteDraw {
    ImagePtr image;  // null draws plain colour
    Color color{1.0f};
    Mat4 model{1.0f};
    Vec2 size{1.0f, 1.0f};
    Vec2 pivot{0.5f, 0.5f};          // 0,0 is the bottom-left corner
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in the picture (y from the top)
    bool billboard = false;
    BlendMode blend = BlendMode::Alpha;
};

struct Particle {
    Vec3 position{0.0f};
    float size = 1.0f;
    Color color{1.0f};
    float rotation = 0.0f;  // degrees around the view direction
};

struct ParticleDraw {
    std::span<const Particle> particles;
    ImagePtr image;  // null draws a soft round spot
    Mat4 model{1.0f};  // identity when the particles are already in the world
    BlendMode blend = BlendMode::Additive;
};

// Letters on an object: glyph quads laid out in the object's local XY plane
// (x right, y up; one unit is one local unit), each command's picture and
// alphaOnly flag honoured, clip rectangles ignored.
struct WorldTextDraw {
    const UiDrawList* glyphs = nullptr;
    Mat4 model{1.0f};
};

struct RenderFrame {
    CameraView camera;
    Color ambient{0.1f, 0.1f, 0.1f, 1.0f};
    std::vector<DirectionalLight> directionalLights;  // the first 4 are used
    std::vector<PointLight> pointLights;              // each object takes the 4 strongest that reach it
    Fog fog;
    PostSettings post;
    std::vector<MeshDraw> meshes;
    std::vector<SpriteDraw> sprites;
    std::vector<ParticleDraw> particles;
    std::vector<WorldTextDraw> texts;
    const UiDrawList* ui = nullptr;  // drawn last, over everything, in window pixels
    float time = 0.0f;               // seconds; animates the film grain
};

}  // namespace lex
