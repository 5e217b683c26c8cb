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
    return fx;
}

}  // namespace

Template RevealSparkle() {
    return Template("RevealSparkle", [](GameObject& root) {
        Settings s = Settings::Burst(26, 0.8f, Vec2(0.35f, 0.7f), Vec2(0.15f, 0.5f), Vec2(0.025f, 0.06f), 180.0f);
        s.shapeRadius = 0.03f;
        s.drag = 2.5f;
        Burst(root, s, Color(0.6f, 0.95f, 1.6f, 1.0f));
    });
}

Template BonanzaSparkle() {
    return Template("BonanzaSparkle", [](GameObject& root) {
        Settings s = Settings::Burst(34, 1.0f, Vec2(0.4f, 0.9f), Vec2(0.2f, 0.7f), Vec2(0.03f, 0.07f), 180.0f);
        s.shapeRadius = 0.04f;
        s.drag = 2.0f;
        ParticleEffect& blue = Burst(root, s, Color(0.25f, 0.5f, 2.2f, 1.0f));
        // Every third spark is gold: the bonanza's colours.
        blue.onSpawn = [n = 0](ParticleEffect::Particle& p) mutable {
            p.color = (n++ % 3 == 0) ? Color(2.0f, 1.5f, 0.4f, 1.0f) : Color(0.25f, 0.5f, 2.2f, 1.0f);
        };
    });
}

Template GoalRing() {
    return Template("GoalRing", [](GameObject& root) {
        Settings s = Settings::Burst(48, 1.2f, Vec2(0.5f, 0.9f), Vec2(0.6f, 1.0f), Vec2(0.04f, 0.09f), 180.0f);
        s.direction = Vec3(1.0f, 0.0f, 0.0f);
        s.shapeRadius = 0.02f;
        s.drag = 3.0f;
        Burst(root, s, Color(1.6f, 1.3f, 0.5f, 1.0f));
    });
}

Template EasyRise() {
    return Template("EasyRise", [](GameObject& root) {
        Settings s = Settings::Burst(60, 1.6f, Vec2(0.8f, 1.4f), Vec2(0.4f, 1.2f), Vec2(0.05f, 0.12f), 25.0f);
        s.shapeRadius = 0.25f;
        s.drag = 0.8f;
        Burst(root, s, Color(0.5f, 1.6f, 0.8f, 1.0f));
    });
}

void Fit(Scene& scene, const Places& at) {
    if (auto* rune = scene.FindObjectOfType<RuneReveal>(true)) rune->SetEffects({RevealSparkle()});
    if (auto* rune = scene.FindObjectOfType<RuneRevealFirst>(true)) rune->SetEffects({RevealSparkle()});
    if (auto* rune = scene.FindObjectOfType<RuneBonanza>(true)) rune->SetEffects({BonanzaSparkle()});
    if (auto* rune = scene.FindObjectOfType<RuneExtendTime>(true)) rune->SetEffects({at.lantern});
    if (auto* rune = scene.FindObjectOfType<RuneReduceThresh>(true)) rune->SetEffects({GoalRing(), at.goalMark});
    if (auto* rune = scene.FindObjectOfType<RuneCurseBreaker>(true)) {
        rune->SetEffects({scene.FindObjectOfType<RuneBonanza>(true)});
    }
    if (auto* rune = scene.FindObjectOfType<RuneReduceDifficulty>(true)) {
        RuneReduceDifficulty::Effects effects;
        effects.activateFX = EasyRise();
        // One place for each size the last word had (4 to 7 letters), left to right over the rack.
        for (std::size_t i = 0; i < effects.spriteFXSpawns.size() && at.rack; ++i) {
            GameObject& spawn = scene.CreateObject("EasySpawn" + std::to_string(i + 4), &at.rack->transform());
            spawn.transform().SetLocalPosition(Vec3(-0.45f + 0.3f * static_cast<float>(i), 0.3f, 0.0f));
            effects.spriteFXSpawns[i] = spawn;
        }
        rune->SetEffects(std::move(effects));
    }
}

}  // namespace lex::RuneEffects
