#pragma once
// The short-lived effect a rune leaves where it acts: a burst on a letter it
// revealed, at the scale's goal mark, under the easy arrow. The template is
// built there, its sparks tinted when a tint is given (a rune's colour, as
// "SpriteColor" and the new sparks' "Color"), sized to what it shows on
// (a letter slot's size: its sparks are made for a slot of scale 1), and it
// is taken away again after LIFETIME seconds.
#include "engine/core/Math.h"

#include <optional>

namespace lex {

class GameObject;
class Scene;
class Template;
class Transform;

class RuneBurst {
public:
    static constexpr float LIFETIME = 3.0f;

    // Nothing for an empty template.
    static GameObject* At(Scene& scene, const Template& burst, const Vec3& position, const Quat& rotation,
                          std::optional<Color> tint = std::nullopt, float size = 1.0f);
    static GameObject* At(Scene& scene, const Template& burst, const Transform& where,
                          std::optional<Color> tint = std::nullopt);
    // On a letter slot, sized to it.
    static GameObject* OnLetter(Scene& scene, const Template& burst, const Transform& letter,
                                std::optional<Color> tint = std::nullopt);
};

}  // namespace lex
