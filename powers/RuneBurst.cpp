/*
 * Spawns short-lived particle bursts from a template, optionally tinted and scaled. The overloads
 * taking a transform feed the first, which does the work.
 */
#include "powers/RuneBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/scene/ParticleEffect.h"

namespace lex {

GameObject* RuneBurst::At(Scene& scene, const Template& burst, const Vec3& position, const Quat& rotation,
                          std::optional<Color> tint, float size) {
    if (!burst) return nullptr;
    GameObject& made = scene.Instantiate(burst, position, rotation);
    for (ParticleEffect* fx : made.GetComponentsInChildren<ParticleEffect>(true)) {
        if (tint) {
            fx->SetColor("SpriteColor", *tint);
            fx->SetColor("Color", *tint);
        }
        // Size, speed and emission radius scale together, so the burst keeps its proportions.
        fx->settings.size *= size;
        fx->settings.speed *= size;
        fx->settings.shapeRadius *= size;
    }
    // Destruction is scheduled here, so callers must not keep the returned pointer beyond
    // LIFETIME.
    scene.Destroy(made, LIFETIME);
    return &made;
}

GameObject* RuneBurst::At(Scene& scene, const Template& burst, const Transform& where, std::optional<Color> tint) {
    return At(scene, burst, where.Position(), where.Rotation(), tint);
}

GameObject* RuneBurst::OnLetter(Scene& scene, const Template& burst, const Transform& letter, std::optional<Color> tint) {
    // The letter's world height sets the scale, so bigger letters get bigger bursts.
    return At(scene, burst, letter.Position(), letter.Rotation(), tint, letter.LossyScale().y);
}

}  // namespace lex
