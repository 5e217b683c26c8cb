/*
 * Turns a frame's lights into linear, ready-to-upload values and picks the few point lights that
 * matter to each object. Gather must run first each frame, as it fills the arrays everything else
 * reads. Choose then ranks the gathered point lights for one bounding sphere, and its Choice goes
 * to Digest and ApplyPoints. A Choice holds indices into the gathered list, so it is good only
 * until the next Gather.
 */
#include "engine/render/SceneLights.h"

#include "engine/render/ColorSpace.h"
#include "engine/render/Digest64.h"
#include "engine/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace lex {

void SceneLights::Gather(const RenderFrame& frame) {
    _directionalCount = 0;
    // Unused slots are zeroed because ApplyDirectional uploads the whole arrays and Digest hashes
    // them: a light left from the last frame would change both.
    for (int i = 0; i < MAX_DIRECTIONAL; ++i) {
        _toLight[i] = Vec3(0.0f);
        _directionalColor[i] = Vec3(0.0f);
    }
    for (const DirectionalLight& light : frame.directionalLights) {
        if (_directionalCount == MAX_DIRECTIONAL) break;
        const int i = _directionalCount++;
        const float length = glm::length(light.direction);
        // Flipped to point at the light and made unit length: (0, -2, 0) becomes (0, 1, 0). A zero
        // direction counts as light from straight above, which avoids dividing by zero.
        _toLight[i] = length > 0.0f ? -light.direction / length : Vec3(0, 1, 0);
        _directionalColor[i] = ColorSpace::ToLinear3(light.color) * light.intensity;
    }
    _points.clear();
    for (const PointLight& light : frame.pointLights) {
        // A steady intensity of zero or more replaces the plain one; a negative one means it is
        // not given.
        const float intensity = light.steadyIntensity >= 0.0f ? light.steadyIntensity : light.intensity;
        if (light.range <= 0.0f || intensity <= 0.0f) continue;
        const Vec3 radiance = ColorSpace::ToLinear3(light.color) * intensity;
        _points.push_back({light.position, radiance, light.range, glm::dot(radiance, Vec3(0.2126f, 0.7152f, 0.0722f))});
    }
}

SceneLights::Choice SceneLights::Choose(const Vec3& centre, float radius) const {
    Choice choice;
    float scores[MAX_POINT_PER_OBJECT] = {};
    for (std::size_t i = 0; i < _points.size(); ++i) {
        const FramePointLight& light = _points[i];
        const float gap = std::max(glm::distance(light.position, centre) - radius, 0.0f);
        if (gap >= light.range) continue;
        const float x = gap * gap / (light.range * light.range);
        // Full strength at the sphere's surface or inside it, falling to zero at the range. With
        // range 10 and gap 5, x is 0.25 and the score is 0.9375 / 7.25, about 0.13 of the
        // strength.
        const float score = light.strength * (1.0f - x * x) / (1.0f + 25.0f * x);
        int slot = choice.count;
        if (slot == MAX_POINT_PER_OBJECT) {
            // With the list full, a light must beat the weakest kept one, whose slot it then
            // takes. Ties keep the earlier light, so the choice does not depend on anything but
            // the frame's order.
            if (score <= scores[slot - 1]) continue;
            --slot;
        } else {
            ++choice.count;
        }
        for (; slot > 0 && scores[slot - 1] < score; --slot) {
            scores[slot] = scores[slot - 1];
            choice.lights[slot] = choice.lights[slot - 1];
        }
        scores[slot] = score;
        choice.lights[slot] = static_cast<int>(i);
    }
    return choice;
}

std::uint64_t SceneLights::Digest(const Choice* choice) const {
    Digest64 digest;
    if (!choice) {
        digest.Add(_directionalCount);
        digest.Add(_toLight, sizeof(_toLight));
        digest.Add(_directionalColor, sizeof(_directionalColor));
        return digest.Value();
    }
    for (int i = 0; i < choice->count; ++i) {
        // Hashes the lights' values, not their indices, so the same lights at other places in the
        // list give the same digest.
        const FramePointLight& light = _points[static_cast<std::size_t>(choice->lights[i])];
        digest.Add(&light.position, sizeof(Vec3));
        digest.Add(&light.radiance, sizeof(Vec3));
        digest.Add(light.range);
    }
    return digest.Add(choice->count).Value();
}

void SceneLights::ApplyDirectional(const Shader& shader) const {
    shader.SetFloats(shader.Location("u_dirToLight"), GL_FLOAT_VEC3, glm::value_ptr(_toLight[0]), MAX_DIRECTIONAL);
    shader.SetFloats(shader.Location("u_dirColor"), GL_FLOAT_VEC3, glm::value_ptr(_directionalColor[0]), MAX_DIRECTIONAL);
}

void SceneLights::ApplyPoints(const Shader& shader, const Choice& choice) const {
    Vec3 position[MAX_POINT_PER_OBJECT] = {}, radiance[MAX_POINT_PER_OBJECT] = {};
    float invRange2[MAX_POINT_PER_OBJECT] = {};
    for (int i = 0; i < choice.count; ++i) {
        const FramePointLight& light = _points[static_cast<std::size_t>(choice.lights[i])];
        position[i] = light.position;
        radiance[i] = light.radiance;
        // Gather dropped lights without a positive range, so this never divides by zero.
        invRange2[i] = 1.0f / (light.range * light.range);
    }
    shader.Set("u_pointCount", choice.count);
    shader.SetFloats(shader.Location("u_pointPosition"), GL_FLOAT_VEC3, glm::value_ptr(position[0]), MAX_POINT_PER_OBJECT);
    shader.SetFloats(shader.Location("u_pointColor"), GL_FLOAT_VEC3, glm::value_ptr(radiance[0]), MAX_POINT_PER_OBJECT);
    shader.SetFloats(shader.Location("u_pointInvRange2"), GL_FLOAT, invRange2, MAX_POINT_PER_OBJECT);
}

}  // namespace lex
