/*
 * Runs a cloud of particles and turns it into draw data. Simulate does the work: it ages and moves
 * the living, drops the expired, then, while playing, emits by rate and by burst through SpawnOne.
 * Update feeds it the frame's time, except that a looping effect out of sight rests, and OnWake
 * replays the missed time. MaySee judges visibility from Reach and the living particles. DrawList
 * derives colour, size and fade from each particle's age without changing the particle.
 */
#include "engine/scene/ParticleEffect.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/render/Frustum.h"
#include "engine/render/Occluder.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {
constexpr float GRAVITY = -9.81f;
constexpr float CATCH_UP_STEP = 1.0f / 30.0f;
}

ParticleEffect::ParticleEffect() {
    // Being set here, these names make HasParameter true from the start, and a caller's fallback
    // for them goes unused.
    _floats["SpawnRate"] = 10.0f;
    _floats["FXIntensity"] = 1.0f;
    _floats["GravityMod"] = 0.0f;
    _colors["Color"] = Color(1.0f, 0.7f, 0.3f, 1.0f);
    _colors["MultiplyColor"] = Color(1.0f);
}

float ParticleEffect::GetFloat(const std::string& name, float fallback) const {
    auto it = _floats.find(name);
    return it != _floats.end() ? it->second : fallback;
}

Color ParticleEffect::GetColor(const std::string& name, const Color& fallback) const {
    auto it = _colors.find(name);
    return it != _colors.end() ? it->second : fallback;
}

Vec4 ParticleEffect::GetVector(const std::string& name, const Vec4& fallback) const {
    auto it = _vectors.find(name);
    return it != _vectors.end() ? it->second : fallback;
}

bool ParticleEffect::HasParameter(const std::string& name) const {
    return _floats.count(name) || _colors.count(name) || _vectors.count(name);
}

void ParticleEffect::Awake() {
    if (settings.playOnAwake) Play();
}

void ParticleEffect::Play() {
    Wake();
    _playing = true;
    _paused = false;
    _cycleTime = 0.0f;
    _nextBurst = 0;
    // Simulate stops at the first burst not yet due, so the list has to be in time order.
    std::sort(settings.bursts.begin(), settings.bursts.end());
    Simulate(0.0f);  // bursts at time 0 fire at once
}

void ParticleEffect::Stop(bool clear) {
    Wake();  // to run out
    _playing = false;
    _emitDebt = 0.0f;
    if (clear) _particles.clear();
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleEffect::SpawnOne() {
    if (static_cast<int>(_particles.size()) >= settings.maxParticles) return;
    Particle p;
    const Vec3 local = FxRandom::InsideUnitSphere() * settings.shapeRadius;
    // A random direction inside the cone around settings.direction.
    const Vec3 axis = glm::length(settings.direction) > 0 ? glm::normalize(settings.direction) : Vec3(0, 1, 0);
    const Quat toAxis = Math::LookRotation(axis) * Math::Euler(-90.0f, 0.0f, 0.0f);  // maps +Y onto axis
    const float tilt = FxRandom::Range(0.0f, settings.spread);
    const float around = FxRandom::Range(0.0f, 360.0f);
    // Read from the right: up is tilted by at most spread degrees, swung round the up axis, then
    // carried onto the wanted axis.
    const Vec3 dirLocal = toAxis * (Math::Euler(0.0f, around, 0.0f) * (Math::Euler(tilt, 0.0f, 0.0f) * Vec3(0, 1, 0)));
    const float speed = FxRandom::Range(settings.speed.x, settings.speed.y);
    if (settings.worldSpace) {
        p.position = transform().TransformPoint(local);
        p.velocity = transform().TransformDirection(dirLocal) * speed;
    } else {
        p.position = local;
        p.velocity = dirLocal * speed;
    }
    p.color = GetColor("Color");
    p.startSize = FxRandom::Range(settings.size.x, settings.size.y);
    p.lifetime = std::max(0.01f, FxRandom::Range(settings.lifetime.x, settings.lifetime.y));
    p.rotation = FxRandom::Range(0.0f, 360.0f);
    p.spin = FxRandom::Range(-90.0f, 90.0f);
    // Runs before the particle is copied into the list, so whatever the callback changes is what
    // gets stored.
    if (onSpawn) onSpawn(p);
    _particles.push_back(p);
}

void ParticleEffect::Update() {
    // Only what burns on rests: a burst or a stopped effect runs out as it
    // would, so whoever waits for it to end is never kept waiting.
    if (!SeenLastFrame() && !onUpdate && _playing && settings.looping) {
        _restingSince = Time::Now();
        Rest();
        WakeWhenSeen(*this);
        return;
    }
    Simulate(Time::DeltaTime());
}

void ParticleEffect::OnWake() {
    if (_restingSince < 0.0f) return;
    // A lifetime is all that shows of the time missed.
    float owed = std::min(Time::Now() - _restingSince, settings.lifetime.y);
    _restingSince = -1.0f;
    // Short steps let emission and motion play out as they would over frames: 0.05 s owed runs as
    // about 0.033 and then 0.017.
    for (; owed > 0.0f; owed -= CATCH_UP_STEP) Simulate(std::min(owed, CATCH_UP_STEP));
}

float ParticleEffect::Reach() const {
    const float life = std::max(settings.lifetime.x, settings.lifetime.y);
    // The absolute value also counts a rise under a negative GravityMod. With the defaults Reach
    // is 1.5 * 2 + 0 + 0.1 + 0.1 = 3.2; GravityMod 1 adds 0.5 * 9.81 * 4 = 19.62.
    const float fall = 0.5f * std::abs(GRAVITY * GetFloat("GravityMod")) * life * life;
    return std::max(settings.speed.x, settings.speed.y) * life + fall + settings.shapeRadius +
           std::max(settings.size.x, settings.size.y);
}

bool ParticleEffect::MaySee(const Frustum& view, const std::vector<Occluder>& occluders) const {
    if (onUpdate) return true;
    const auto seen = [&](const Vec3& centre, float radius) {
        return view.Sees(centre, radius) &&
               std::none_of(occluders.begin(), occluders.end(), [&](const Occluder& o) { return o.Hides(centre, radius); });
    };
    const Mat4& model = transform().LocalToWorld();
    // Scale may widen the sphere but not shrink it, as DrawList leaves sizes unscaled: a reach of
    // 3.2 stays 3.2 at scale 0.5 and becomes 6.4 at scale 2.
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    if (seen(Vec3(model[3]), Reach() * std::max(scale, 1.0f))) return true;
    if (_particles.empty() || !settings.worldSpace) return false;
    // Sparks left behind by an emitter that moved on.
    Vec3 low(_particles[0].position), high(low);
    for (const Particle& p : _particles) {
        low = glm::min(low, p.position);
        high = glm::max(high, p.position);
    }
    // Half the box's diagonal reaches its corners: for corners 5 apart that is 2.5, plus the
    // largest size for a particle sitting at the edge.
    return seen((low + high) * 0.5f, glm::distance(low, high) * 0.5f + std::max(settings.size.x, settings.size.y));
}

void ParticleEffect::Simulate(float dt) {
    if (_paused) return;
    // Ageing and motion.
    const float gravity = GRAVITY * GetFloat("GravityMod");
    const Vec3 gravityDir = settings.worldSpace ? Vec3(0, 1, 0) : transform().InverseTransformDirection(Vec3(0, 1, 0));
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravityDir * gravity * dt;
        // Without the floor a long step would reverse the motion: drag 5 over 0.25 s gives 1 -
        // 1.25, which is held at 0.
        if (settings.drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - settings.drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        // The callback gets a reference into the list being walked, so it must not emit into this
        // effect or clear it.
        if (onUpdate) onUpdate(p, dt);
    }
    // The expired go before emission, which frees their places under maxParticles for new ones.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
    if (!_playing) return;
    // Emission: continuous, then bursts whose time has come.
    _emitDebt += GetFloat("SpawnRate") * Intensity() * dt;
    // The remainder carries over: a debt of 2.5 spawns two and keeps 0.5. It is paid even when
    // SpawnOne refuses at the cap, so no backlog builds up.
    while (_emitDebt >= 1.0f) {
        SpawnOne();
        _emitDebt -= 1.0f;
    }
    _cycleTime += dt;
    while (_nextBurst < settings.bursts.size() && settings.bursts[_nextBurst].first <= _cycleTime) {
        Emit(static_cast<int>(static_cast<float>(settings.bursts[_nextBurst].second) * Intensity() + 0.5f));
        ++_nextBurst;
    }
    if (_cycleTime >= settings.duration) {
        if (settings.looping) {
            // Keeping the overshoot stops cycles from drifting: 5.02 of 5 leaves 0.02. Bursts at
            // time 0 fire on the next call, as the loop above has already run.
            _cycleTime -= settings.duration;
            _nextBurst = 0;
        } else {
            _playing = false;
        }
    }
}

const std::vector<lex::Particle>& ParticleEffect::DrawList() {
    _drawList.clear();
    const Color multiply = GetColor("MultiplyColor") * Vec4(Vec3(Intensity()), 1.0f);
    for (const Particle& p : _particles) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        lex::Particle d;
        d.position = settings.worldSpace ? p.position : transform().TransformPoint(p.position);
        d.size = p.startSize * Math::LerpUnclamped(1.0f, settings.endSizeFactor, life);
        d.color = p.color * multiply;
        if (settings.fadeOut) d.color.a *= 1.0f - life;
        d.rotation = p.rotation;
        _drawList.push_back(d);
    }
    return _drawList;
}

}  // namespace lex
