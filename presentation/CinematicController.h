#pragma once
// The run's opening and the play field's return at every round start. The
// opening raises the lantern, the scale and the play field, widens the game
// camera's view, shows a "premonition" through a second camera with a
// pulsing exposure, then drops the lantern and the scale onto the desk with
// a thud and a shake. The run director runs the timeline; these are its steps.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderSettings.h"

#include <vector>

namespace lex {

class CameraController;
class DeskGauge;
class MobileUI;

class CinematicController : public Component {
public:
    static constexpr float OBJECT_SHAKE_TIME = 0.35f;
    static constexpr float SHAKE_STRENGTH = 0.15f;
    static constexpr float REST_TOLERANCE = 0.01f;
    static constexpr float FOV_START = 50.0f;
    static constexpr float FOV_END = 75.0f;
    static constexpr float FOV_TIME = 7.0f;
    static constexpr float PREMONITION_TIME = 5.0f;
    static constexpr float PREMONITION_PULL_BACK = 1.25f;  // the premonition camera's drift along its local z
    static constexpr float PLAY_FIELD_SMOOTH_TIME = 0.4f;

    // Scene-set values.
    struct Setup {
        Ref<GameObject> lanternObject;
        Ref<GameObject> scaleObject;
        Ref<GameObject> playFieldObject;  // the board and the guess row's holder
        std::vector<Ref<GameObject>> runeObjects;     // not moved by these sequences
        std::vector<Ref<GameObject>> keyTileObjects;  // not moved either
        Ref<Camera> premonitionCamera;  // its object is switched on for the premonition
        Ref<Camera> gameCamera;         // switched off (the component) meanwhile
        Ref<RenderSettings> ppVolume;   // the premonition's look; its exposure is driven
        Ref<ParticleEffect> lanternDropVFX;
        Ref<ParticleEffect> scaleDropVFX;
        Ref<DeskGauge> lantern;
        Ref<DeskGauge> scale;
        Ref<MobileUI> lootPanel;  // the loot counters' panel, flashed green at the end
        Ref<GameObject> quitButton;
        Ref<GameObject> dictionaryButton;
        Ref<GameObject> lootButton;
        Ref<GameObject> tutorialButton;
        Ref<GameObject> topLeftUI;
        Ref<CameraController> cameraController;
    };

    explicit CinematicController(Setup setup);

    float c_vertical = 8.0f;   // how far above their places the pieces start
    float c_fallSpeed = 10.0f;  // units per second

    void IntroSetup();
    Routine CameraFOVRoutine();
    Routine PremonitionSequence();
    Routine LanternIntro();
    Routine ScaleIntro();
    Routine PlayFieldDrop();

    // The premonition's post-exposure t seconds in: 10 down to 1, a pulse, back up to 10.
    static float PremonitionExposure(float t);

    // Where the lantern and the scale rest, in the world, wherever the desk is now.
    Vec3 LanternDefPos() const { return WorldPlace(_setup.lanternObject, _lanternDefPos); }
    Vec3 ScaleDefPos() const { return WorldPlace(_setup.scaleObject, _scaleDefPos); }
    const Vec3& PlayfieldDefPos() const { return _playfieldDefPos; }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine FallAndShake(bool isScale);
    static void SetShown(const Ref<GameObject>& object, bool shown);
    static Vec3 WorldPlace(const Ref<GameObject>& piece, const Vec3& local);

    Setup _setup;
    Vec3 _lanternDefPos{0.0f};  // local to their parents (the desk's frame)
    Vec3 _scaleDefPos{0.0f};
    Vec3 _playfieldDefPos{0.0f};
    Vec3 pfRefVel{0.0f};
    PostSettings* _colorAdjustments = nullptr;
};

}  // namespace lex
