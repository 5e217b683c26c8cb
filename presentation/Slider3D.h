#pragma once
// A slider standing in the 3D menu (music, sound, gamma): a knob on a track
// between two points in the world. A click on the knob grabs it; while the
// button is held the knob follows the pointer's foot on the track, and its
// value is the share of the track from start to there (0..1). The knob grows
// a little while it is held.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "presentation/Interactable.h"

#include <memory>
#include <vector>

namespace lex {

class AudioSource;
class Camera;

class Slider3D : public Interactable {
public:
    static constexpr float RAY_LENGTH = 1000.0f;
    static constexpr float GRABBED_SCALE = 1.05f;

    // Scene-set values. The component sits on the knob.
    struct Setup {
        Ref<Camera> mainCamera;  // empty: the main camera
        Ref<GameObject> start, end;
        float value = 0.0f;
        Ref<AudioSource> mainAudioSource;
        std::vector<std::shared_ptr<const AudioClip>> pickUpSounds;
    };

    explicit Slider3D(Setup setup);

    // The share of the track at the foot of p on it, held to 0..1.
    static float ProjectOnTrack(const Vec3& start, const Vec3& end, const Vec3& p);

    void Interact() override;
    void MouseOverStart() override {}
    void MouseOverEnd() override {}

    float GetValue() const { return _proj; }
    void SetValue(float val);

    bool Grabbed() const { return _sliderGrabbed; }
    bool Clicked() const { return _sliderClicked; }

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceKnob();
    Camera* ViewCamera() const;

    Ref<Camera> _mainCamera;
    Ref<GameObject> _start, _end;
    bool _sliderGrabbed = false;
    bool _sliderClicked = false;
    float _proj = 0.0f;
    Vec3 _defaultScale{1.0f};
    Ref<AudioSource> _mainAudioSource;
    std::vector<std::shared_ptr<const AudioClip>> _pickUpSounds;
};

}  // namespace lex
