#pragma once
// The lantern on the desk: the round's countdown as a needle on its fuel
// gauge, a flame, a light, a glowing glass and an on-screen fill. It counts
// nothing itself: the run director hands it the fuel left (0..1) every frame
// and it turns that into light, flame and sound. Low fuel warns once per
// refuel and ticks (every second, twice a second below 5 %); empty, it goes
// dark and must be relit. While time is stopped it burns blue and frozen.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/UiImage.h"
#include "presentation/DeskGauge.h"
#include "presentation/FlameSprite.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {

class LanternBehavior : public DeskGauge {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static inline const Color NEEDLE_RED{0.8f, 0.0f, 0.0f, 1.0f};
    static inline const Color NEEDLE_BLUE{0.0f, 0.15f, 0.8f, 1.0f};
    static constexpr float LOW_COUNT_FREQ_MIN = 1.0f;  // tick interval from the warning on
    static constexpr float LOW_COUNT_FREQ_MAX = 0.5f;  // tick interval below 5 % fuel
    // Fuel fractions where the lantern changes state.
    static constexpr float LOW_FUEL = 0.25f;
    static constexpr float OUT_OF_FUEL = 0.01f;
    static constexpr float FAST_TICK_FUEL = 0.05f;
    static constexpr float RELIGHT_FUEL = 0.799f;
    static constexpr float BLUE_FADE_TIME = 2.5f;  // blue light back to the flame's colour
    // What the flame's and the burst's colours are multiplied by while time is stopped.
    static inline const Color BLUE_FLAME_TINT{0.0f, 1.0f, 10.0f, 0.0f};
    static inline const Color BLUE_BURST_TINT{0.0f, 1.0f, 16.0f, 1.0f};

    // Scene-set values.
    struct Setup {
        Ref<GameObject> needleObject;
        Vec3 needleMax{0.0f};         // the needle at full fuel (local position)
        Vec3 needleMin{0.0f};         // the needle at empty
        Vec3 needleCursedMax{0.0f};   // refuel goal under the timeless curse: the 0.8 mark
        Ref<UiImage> uiHelper;        // on-screen fuel gauge
        Ref<Light> ambientLight;
        float minimumLightIntensity = 0.05f;
        float standardFlameSpawnRate = 10.0f;
        float minimumFlameSpawnRate = 1.0f;
        Color blueFlame{0.17f, 0.67f, 1.0f, 1.0f};
        // The painted flame: its strength is the spawn rate's share of the
        // standard rate (the flame shrinks as the fuel runs low).
        Ref<FlameSprite> flameFX;
        Ref<ParticleEffect> igniteFX;
        Ref<MeshRenderer> cylinderRenderer;  // the glass; its "_EmissionColor" glows
        Color defaultCylinderColor{1.0f, 0.36f, 0.1f, 1.0f};
        Ref<AudioSource> loopSource;       // the flame's loop
        Ref<AudioSource> oneShotSource;    // refuel, intro, drop
        Ref<AudioSource> countdownSource;  // its clip is the low-fuel tick
        Clip standardLoop;
        Clip chokeLoop;
        Clip dropSound;
        Clip introSound;
        Clip igniteSound;
        std::vector<Clip> refuelSounds;
        std::vector<Clip> warningSounds;
    };

    explicit LanternBehavior(Setup setup);

    bool IsRefueling = false;

    void CommenceEffect();
    void UpdateNeedlePosition(float fuelPct) override;
    void TryReignite(float fuelPct);
    void UpdateFlameColor(bool blue);
    void UpdateNeedleColor(bool blue);
    void StopLowCountdown();
    // The refuel animation; the run director starts it and waits on IsRefueling.
    Routine RefuelRoutine(bool cursed);
    void PlaySound(const std::string& tag) override;
    void UpdateAudio(const Clip& clip);

    // Seconds a refuel from this needle position takes (0.6 full .. 1.5 empty).
    float RefuelDuration(const Vec3& start) const;
    // The light's colour at time t of a transition from c1 to c2 lasting d.
    static Color TransitionColor(const Color& c1, const Color& c2, float t, float d);

    bool LanternWarning() const { return _lanternWarning; }
    bool NeedsReigniting() const { return _lanternNeedsReigniting; }
    bool IsTicking() const { return _tickingRoutine.IsRunning(); }
    float LowCountFrequency() const { return _lowCountFrequency; }
    bool ColorTransitioning() const { return _colorTransitioning; }
    const Color& CylinderHeatColor() const { return _cylinderHeatColor; }
    float AmbientDefaultIntensity() const { return _ambientDefaultIntensity; }
    const Color& DefaultColor() const { return _defaultColor; }
    // The flame's spawn rate: standardFlameSpawnRate burns a full flame, 0 none.
    float FlameSpawnRate() const { return _flameSpawnRate; }

protected:
    void Start() override;

private:
    Routine LowCountdownRoutine();
    Routine LightColorTransitionRoutine(float duration, Color from, Color to);
    void SetNeedle(const Vec3& localPosition);
    void SetCylinderEmission(const Color& color);
    void SetFlameSpawnRate(float rate);
    void SetLightIntensity(float intensity);
    void StopTicking();
    void PlayRandom(const std::vector<Clip>& clips);

    Setup _setup;
    Ref<MeshRenderer> _needleRenderer;
    float _needleTotalDistance = 1.0f;
    float _ambientDefaultIntensity = 1.0f;
    bool _lanternWarning = true;
    bool _lanternNeedsReigniting = true;
    bool _colorTransitioning = false;
    bool _interruptColorTransition = false;
    Color _defaultColor{1.0f};
    Color _cylinderHeatColor;
    RoutineHandle _tickingRoutine;
    RoutineHandle _colorRoutine;
    float _lowCountFrequency = LOW_COUNT_FREQ_MIN;
    float _flameSpawnRate = 0.0f;
};

}  // namespace lex
