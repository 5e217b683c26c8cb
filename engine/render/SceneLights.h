#pragma once
// A frame's lights as the shaders take them: up to four directional lights
// shared by everything, and for each object the (at most four) torches
// whose light reaches it, the strongest there first.
#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace lex {

class Shader;

class SceneLights {
public:
    static constexpr int MAX_DIRECTIONAL = 4;
    static constexpr int MAX_POINT_PER_OBJECT = 4;

    // An object's torches: indices into the frame's, strongest first.
    struct Choice {
        int count = 0;
        int lights[MAX_POINT_PER_OBJECT] = {0, 0, 0, 0};
    };

    void Gather(const RenderFrame& frame);
    int DirectionalCount() const { return _directionalCount; }

    // The torches whose light reaches the sphere at `centre`.
    Choice Choose(const Vec3& centre, float radius) const;

    // A digest of the lights `choice` names (where, how bright, how far),
    // or of the directional ones with no choice: equal digests light alike.
    std::uint64_t Digest(const Choice* choice) const;

    // The program must be in use.
    void ApplyDirectional(const Shader& shader) const;
    void ApplyPoints(const Shader& shader, const Choice& choice) const;

private:
    struct FramePointLight {
        Vec3 position;
        Vec3 radiance;  // linear colour times intensity
        float range = 0.0f;
        float strength = 0.0f;  // for ranking
    };

    int _directionalCount = 0;
    Vec3 _toLight[MAX_DIRECTIONAL];
    Vec3 _directionalColor[MAX_DIRECTIONAL];
    std::vector<FramePointLight> _points;
};

}  // namespace lex
