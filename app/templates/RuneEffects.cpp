/*
 * Builds the one-shot spark bursts as templates and hands them to the runes found in a scene. The
 * four templates differ in their settings and colours and share Burst, which adds the particle
 * component. Fit looks up each rune kind once and passes it templates or references to objects in
 * the scene, so the runes and the objects named in Places must exist before it is called.
 */
#include "app/templates/RuneEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/ParticleEffect.h"
#include "powers/LanternBehavior.h"
#include "powers/RuneBonanza.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneExtendTime.h"
#include "powers/RuneReduceDifficulty.h"
#include "powers/RuneReduceThresh.h"
#include "powers/RuneReveal.h"
#include "powers/RuneRevealFirst.h"

#include <string>

namespace lex::RuneEffects {

namespace {

using Settings = ParticleEffect::Settings;

ParticleEffect& Burst(GameObject& root, const Settings& settings, const Color& color) {
    auto& fx = root.AddComponent<ParticleEffect>();
    fx.settings = settings;
    // A rune that tints the burst sets its "Color" before the first spark.
    fx.SetColor("Color", color);
    // Returned so that a template can adjust the effect further, as BonanzaSparkle does with its
    // spawn hook.
    return fx;
}

}  // namespace

Template RevealSparkle() {
    return Template("RevealSparkle", [](GameObject& root) {
        // For a letter slot of scale 1 (a letter 0.8 wide); the rune sizes it to the slot.
        Settings s = Settings::Burst(26, 0.8f, Vec2(0.35f, 0.7f), Vec2(0.6f, 1.8f), Vec2(0.1f, 0.24f), 180.0f);
        s.shapeRadius = 0.15f;
        s.drag = 2.5f;
        Burst(root, s, Color(0.6f, 0.95f, 1.6f, 1.0f));
    });
}

Template BonanzaSparkle() {
    return Template("BonanzaSparkle", [](GameObject& root) {
        Settings s = Settings::Burst(34, 1.0f, Vec2(0.4f, 0.9f), Vec2(0.8f, 2.4f), Vec2(0.12f, 0.28f), 180.0f);
        s.shapeRadius = 0.2f;
        s.drag = 2.0f;
        ParticleEffect& blue = Burst(root, s, Color(0.25f, 0.5f, 2.2f, 1.0f));
        // Every third spark is gold: the bonanza's colours.
        blue.onSpawn = [n = 0](ParticleEffect::Particle& p) mutable {
            // The count lives in the lambda and starts at 0, so sparks 0, 3, 6 and so on turn
            // gold: 12 of the 34 in one burst. This replaces the tint given to Burst.
            p.color = (n++ % 3 == 0) ? Color(2.0f, 1.5f, 0.4f, 1.0f) : Color(0.25f, 0.5f, 2.2f, 1.0f);
        };
    });
}

Template GoalRing() {
    return Template("GoalRing", [](GameObject& root) {
        Settings s = Settings::Burst(80, 1.4f, Vec2(0.6f, 1.1f), Vec2(0.25f, 0.6f), Vec2(0.06f, 0.12f), 180.0f);
        s.shapeRadius = 0.04f;
        s.drag = 2.0f;
        Burst(root, s, Color(2.4f, 2.0f, 0.8f, 1.0f));
    });
}

Template EasyRise() {
    return Template("EasyRise", [](GameObject& root) {
        Settings s = Settings::Burst(90, 1.8f, Vec2(1.0f, 1.6f), Vec2(0.6f, 1.6f), Vec2(0.1f, 0.2f), 25.0f);
        s.shapeRadius = 0.3f;
        s.drag = 0.8f;
        Burst(root, s, Color(0.6f, 2.4f, 1.0f, 1.0f));
    });
}

void Fit(Scene& scene, const Places& at) {
    // A rune kind the scene lacks gives null and is skipped, here and in the lookups below.
    if (auto* rune = scene.FindObjectOfType<RuneReveal>(true)) rune->SetEffects({RevealSparkle()});
    if (auto* rune = scene.FindObjectOfType<RuneRevealFirst>(true)) rune->SetEffects({RevealSparkle()});
    if (auto* rune = scene.FindObjectOfType<RuneBonanza>(true)) rune->SetEffects({BonanzaSparkle()});
    if (auto* rune = scene.FindObjectOfType<RuneExtendTime>(true)) rune->SetEffects({at.lantern});
    if (auto* rune = scene.FindObjectOfType<RuneReduceThresh>(true)) {
        // On the mark itself, at the dial's rim, rather than the pivot it turns on.
        Transform* marker = at.goalMark ? at.goalMark->transform().Find("GoalMarker") : nullptr;
        // Without a child called GoalMarker the goal mark itself is used, and that reference may
        // be empty too.
        rune->SetEffects({GoalRing(), marker ? Ref<GameObject>(&marker->gameObject()) : at.goalMark});
    }
    if (auto* rune = scene.FindObjectOfType<RuneCurseBreaker>(true)) {
        // This rune is given the bonanza rune itself, not a template; the reference is null when
        // the scene has no bonanza rune.
        rune->SetEffects({scene.FindObjectOfType<RuneBonanza>(true)});
    }
    if (auto* rune = scene.FindObjectOfType<RuneReduceDifficulty>(true)) {
        RuneReduceDifficulty::Effects effects;
        effects.activateFX = EasyRise();
        // One place for each size the last word had (4 to 7 letters), left to right over the rack.
        for (std::size_t i = 0; i < effects.spriteFXSpawns.size() && at.rack; ++i) {
            // Index i stands for a word of i + 4 letters: i = 0 makes EasySpawn4 at x -0.45, and i
            // = 3 makes EasySpawn7 at 0.45. With no rack the loop does not run and the places stay
            // unset, but the rune still gets its burst.
            GameObject& spawn = scene.CreateObject("EasySpawn" + std::to_string(i + 4), &at.rack->transform());
            spawn.transform().SetLocalPosition(Vec3(-0.45f + 0.3f * static_cast<float>(i), 0.6f, 0.2f));
            effects.spriteFXSpawns[i] = spawn;
        }
        rune->SetEffects(std::move(effects));
    }
}

}  // namespace lex::RuneEffects
