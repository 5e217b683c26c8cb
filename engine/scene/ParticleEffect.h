#pragma once
// A particle effect: sparks, embers, dust, puffs, glitter. It emits
// continuously (a rate per second) and in bursts, and exposes named
// parameters that game code sets and reads back. The well-known names drive
// the simulation:
//   "SpawnRate"     particles per second of continuous emission
//   "Color"         colour of new particles
//   "MultiplyColor" multiplies every particle's colour (fade a whole effect)
//   "FXIntensity"   scales emission and brightness together
//   "GravityMod"    times the world's gravity
// Other names ("GlyphColor", ...) are kept for the game and for custom
// behaviour through onSpawn/onUpdate.
#include "engine/core/Component.h"
#include "engine/scene/SeenByCamera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Occluder.h"
#include "engine/render/RenderFrame.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lex {

class Frustum;

class ParticleEffect : public Component, public SeenByCamera {
public:
    struct Settings {
        float duration = 5.0f;  // one cycle; bursts repeat each cycle when looping
        bool looping = true;
        bool playOnAwake = true;
        bool worldSpace = true;  // particles stay where they were born when the object moves
        int maxParticles = 500;
        Vec2 lifetime{1.0f, 2.0f};  // random between x and y seconds
        Vec2 speed{0.5f, 1.5f};
        Vec2 size{0.05f, 0.1f};
        float endSizeFactor = 0.2f;          // size at the end of life, times the start size
        Vec3 direction{0.0f, 1.0f, 0.0f};    // main direction of travel (local)
        float spread = 30.0f;                // degrees of cone around the direction (180: all around)
        float shapeRadius = 0.1f;            // born inside this sphere around the object
        float drag = 0.0f;                   // per second
        bool fadeOut = true;                 // alpha falls to 0 over life
        std::vector<std::pair<float, int>> bursts;  // (time in cycle, count)
        ImagePtr image;                      // null: a soft round spot
        BlendMode blend = BlendMode::Additive;

        // A one-shot burst: count particles at the start of a single cycle.
        static Settings Burst(int count, float duration, Vec2 lifetime, Vec2 speed, Vec2 size, float spread) {
            Settings s;
            s.looping = false;
            s.duration = duration;
            s.bursts = {{0.0f, count}};
            s.lifetime = lifetime;
            s.speed = speed;
            s.size = size;
            s.spread = spread;
            return s;
        }
    };

    Settings settings;
    // Called for each new particle, and each particle every frame, for custom looks.
    struct Particle;
    std::function<void(Particle&)> onSpawn;
    std::function<void(Particle&, float dt)> onUpdate;

    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        Color color{1.0f};
        float startSize = 0.1f;
        float age = 0.0f;
        float lifetime = 1.0f;
        float rotation = 0.0f;
        float spin = 0.0f;
    };

    ParticleEffect();

    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetColor(const std::string& name, const Color& value) { _colors[name] = value; }
    Color GetColor(const std::string& name, const Color& fallback = Color(1.0f)) const;
    void SetVector(const std::string& name, const Vec4& value) { _vectors[name] = value; }
    Vec4 GetVector(const std::string& name, const Vec4& fallback = Vec4(0.0f)) const;
    bool HasParameter(const std::string& name) const;

    void Play();                       // starts a cycle (bursts at time 0 fire)
    void Stop(bool clear = false);     // no new particles; the living fade out unless cleared
    void Pause() { _paused = true; }   // freezes everything in place
    void Resume() { _paused = false; }
    void Emit(int count);              // a burst now
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    // Advances the simulation by dt (Update does this with the frame's time).
    void Simulate(float dt);
    // The particles as the renderer draws them, in world space.
    const std::vector<lex::Particle>& DrawList();
    // False when neither the emitter's reach (how far its particles can
    // fly in a lifetime) nor any living particle may be seen. While
    // unseen a looping effect that plays rests; seen again, it first
    // catches up on what it missed (at most a lifetime), so it shows as it
    // would have. Effects with their own onUpdate are always seen: who
    // knows where it takes their particles.
    // Hidden behind one of `occluders` counts as out of the view.
    bool MaySee(const Frustum& view, const std::vector<Occluder>& occluders = {}) const;

protected:
    void Awake() override;
    void Update() override;
    void OnWake() override;

private:
    void SpawnOne();
    // How far from the emitter a particle can get in its life.
    float Reach() const;
    float Intensity() const { return GetFloat("FXIntensity", 1.0f); }

    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::map<std::string, Vec4> _vectors;
    std::vector<Particle> _particles;
    std::vector<lex::Particle> _drawList;
    bool _playing = false;
    bool _paused = false;
    float _cycleTime = 0.0f;
    float _emitDebt = 0.0f;
    float _restingSince = -1.0f;  // the game time it began to rest (below 0: it does not)
    std::size_t _nextBurst = 0;
};

}  // namespace lex
