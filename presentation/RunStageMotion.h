#pragma once
// How the run's stage moves: the camera stand between its play, close-up and
// event poses, the guess row's holder with it, the rune-and-loot tray and the
// tile holder sliding forward for an event and back, and the escape finale's
// flight to the door. Every move is a damped spring; the run director says
// which pose is in force and starts the slides and the flight.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace lex {

class GameObject;

class RunStageMotion {
public:
    static constexpr float CAM_MOVE_SPEED = 0.35f;  // smoothing time of camera and row moves, in seconds
    static constexpr float RuneLootMoveDistance = 0.25f;
    static constexpr float TRAY_SMOOTH_TIME = 0.5f;

    struct Setup {
        Ref<GameObject> cameraStand;
        // Camera-stand poses (local position, local Euler angles in degrees).
        Vec3 camOriginPos{0.0f}, camEventPos{0.0f}, camZoomPos{0.0f};
        Vec3 camOriginRot{0.0f}, camEventRot{0.0f}, camZoomRot{0.0f};
        // The guess row's holder: an interface element whose anchoredPosition
        // is set to (x, -y) of the row's position, y being its height in
        // canvas units above where the holder is anchored.
        Ref<GameObject> inputFieldObject;
        Ref<GameObject> runeLootContainer;  // the tray of runes and loot on the desk
        Ref<GameObject> tileContainer;      // the desk's tile holder
    };

    RunStageMotion() = default;
    explicit RunStageMotion(Setup setup) : _setup(std::move(setup)) {}

    // The tray's and tile holder's places as the run starts are where they rest.
    void TakeRestingPlaces();

    // The pose in force. The close-up does nothing while the event pose holds.
    // A mirrored event pose looks to the desk's other side (x and the turn
    // about the vertical axis change sign): the event stands on the left.
    void SetEventCamera(bool on, bool mirrored = false);
    void ToggleZoom();
    void ZoomIn();
    void ZoomOut();
    bool IsEventCamera() const { return _isEventCamera; }
    bool IsEventMirrored() const { return _eventMirrored; }
    // The event pose in force: the layout's, or its mirror.
    Vec3 EventPos() const;
    Vec3 EventRot() const;
    bool IsZoomed() const { return _zoomCamera; }
    // One frame of the camera stand and the row towards the pose in force.
    void UpdatePose(float dt);

    // The row's height range from the screen's shape, and its place in it.
    void SetInputFieldPositionParams(float lerper);
    void SetInputFieldMotionParms(float lerpedRatio);
    float InputFieldLowPos() const { return _inputFieldLowPos; }
    float InputFieldHighPos() const { return _inputFieldHighPos; }
    const Vec3& InputFieldDefPos() const { return _inputFieldDefPos; }
    const Vec3& InputFieldZoomPos() const { return _inputFieldZoomPos; }

    // Slides the tray and tiles forward (an event) or back to rest; ends when
    // the tray is there.
    Routine SlideTrayAndTiles(bool forward);
    // The finale's flight: the stand towards the goal for the given time.
    Routine FinaleFlight(Vec3 goal, float seconds);
    // One frame of the flight's turn: turn a step of the spring nearer no turn at all.
    static Quat TurnedTowardsRest(Quat turn, float& velocity, float dt);

private:
    Setup _setup;
    Vec3 _runeLootDefaultPos{0.0f};
    Vec3 _tileContainerDefaultPos{0.0f};
    float _tileContainerMoveDistance = -0.75f;
    Vec3 _inputFieldZoomPos{0.0f, 60.0f, 0.0f};
    Vec3 _inputFieldDefPos{0.0f, 215.0f, 0.0f};
    float _inputFieldLowPos = 215.0f;
    float _inputFieldHighPos = 260.0f;
    bool _isEventCamera = false;
    bool _eventMirrored = false;
    bool _zoomCamera = false;

    Vec3 _camPosVel{0.0f};
    Vec3 _camRotVel{0.0f};
    Vec2 _inputFieldVel{0.0f};
    Vec3 _trayVel{0.0f};
    Vec3 _tilesVel{0.0f};
};

}  // namespace lex
