#include "app/MainGameLayout.h"

#include "app/templates/Curses.h"
#include "app/templates/HallCells.h"
#include "app/templates/Runes.h"
#include "app/templates/WordBoard.h"
#include "engine/platform/PrefStore.h"
#include "presentation/CameraController.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

using Layout = MainGameLayout;

// The field of view the camera controller will give this screen.
float ExpectedFov(float aspect) {
    const float kept = Prefs::GetFloat(CameraController::FOV_PREF, 0.0f);
    if (kept > 0.0f) return kept;
    const float t = CameraController::AspectBlend(aspect);
    return CameraController::MAX_FOV - (CameraController::MAX_FOV - CameraController::MIN_FOV) * t;
}

// Distance from the board's plane at which the whole board fits between two
// heights of the screen (-1 bottom .. 1 top) and across its width.
float FitDistance(const Layout& at, float bottom, float top) {
    const float tall = 2.0f * at.half.y / ((top - bottom) * at.tanHalf);
    const float wide = at.half.x / (0.95f * at.tanHalf * at.aspect);
    return std::max(tall, wide);
}

// A camera that sees the board's middle at screen height `height`, pitched down by `pitch` degrees.
Vec3 EyeFor(const Layout& at, float distance, float height, float pitch) {
    const float elevation = std::atan(height * at.tanHalf) - pitch * Math::DEG2RAD;
    return at.field + Vec3(0.0f, -distance * std::tan(elevation), distance);
}

// Euler angles (degrees) that turn the forward axis from one point towards another.
Vec3 Facing(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    const float yaw = std::atan2(-d.x, -d.z) / Math::DEG2RAD;
    const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) / Math::DEG2RAD;
    return Vec3(pitch, yaw, 0.0f);
}

// Where the play view's ray through screen point (x, y), -1..1 each way, meets the desk top.
Vec3 DeskPoint(const Layout& at, float x, float y) {
    const Vec3 look(x * at.tanHalf * at.aspect, y * at.tanHalf, -1.0f);
    const Vec3 ray = Math::Euler(at.poses.originRot) * glm::normalize(look);
    const float reach = (Layout::DESK_TOP - at.poses.originPos.y) / std::min(ray.y, -0.05f);
    return at.poses.originPos + ray * reach;
}

// The play pose (the board above the guess row) and the close-up (closer,
// with the row lowered).
void FitPoses(Layout& at, bool tall) {
    // Screen heights left to the board: above the row, below the top corners' gauges.
    const float bottom = tall ? -0.3f : -0.28f;
    const float top = tall ? 0.78f : 0.86f;
    constexpr float PITCH = 10.0f;
    const float distance = FitDistance(at, bottom, top);
    at.poses.originPos = EyeFor(at, distance, (bottom + top) * 0.5f, PITCH);
    at.poses.originRot = Vec3(-PITCH, 0.0f, 0.0f);

    constexpr float ZOOM_BOTTOM = -0.55f, ZOOM_TOP = 0.9f;
    const float zoomDistance = std::min(FitDistance(at, ZOOM_BOTTOM, ZOOM_TOP), distance * 0.9f);
    at.poses.zoomPos = EyeFor(at, zoomDistance, (ZOOM_BOTTOM + ZOOM_TOP) * 0.5f, 0.0f);
    at.poses.zoomRot = Vec3(0.0f);
}

// The event pose: the stand slides out over the desk's right end and rises,
// past the scale (which would stand before the event), and turns down to the
// event's spot; in a tall window it also draws back, so that the arrow and
// the torches either side of the event are in its narrower view.
void FitEventPose(Layout& at, bool tall) {
    at.poses.eventPos = at.poses.originPos + (tall ? Vec3(6.0f, 2.5f, 3.5f) : Vec3(7.0f, 2.2f, -1.0f));
    at.poses.eventRot = Facing(at.poses.eventPos, at.eventSpot + Vec3(0.0f, 1.6f, 0.0f));
}

// The lantern and the scale just above the row at the sides, the tray and
// the rack in the strip of desk below it, the arrows in the part it covers.
void PlaceOnDesk(Layout& at, bool tall) {
    constexpr float BUFF_ROW = 1.14f;  // three of the desk's buffs side by side, unscaled
    // In a wide window the buffs stand in the corner right of the rack, two rows of three.
    constexpr float BUFF_X = 0.8f, BUFF_Y = 0.03f, BUFF_SHARE = 0.065f;
    // The guess row's band on the screen in the play view (-1 bottom .. 1 top).
    const float rowBottom = tall ? -0.68f : -0.65f;
    const float rowTop = tall ? -0.37f : -0.33f;
    const float side = tall ? 0.64f : 0.74f;
    at.lantern = DeskPoint(at, -side, rowTop + 0.03f);
    at.scale = DeskPoint(at, side, rowTop + 0.03f);
    const Vec3 eye = at.poses.originPos;
    at.gaugeSize = std::clamp(glm::length(at.lantern - eye) * 0.2f, 1.4f, 2.4f);
    at.lanternYaw = std::atan2(eye.x - at.lantern.x, eye.z - at.lantern.z) / Math::DEG2RAD;
    at.scaleYaw = std::atan2(eye.x - at.scale.x, eye.z - at.scale.z) / Math::DEG2RAD;
    const float below = (rowBottom - 1.0f) * 0.5f;
    at.tray = DeskPoint(at, -0.45f, tall ? -0.92f : -0.93f);  // the standing stones rise from near the bottom edge
    at.rack = DeskPoint(at, 0.42f, below);
    // The buffs: right of the rack, low, so that the back row clears the
    // guess panel and the front row the window's edge; in a tall window,
    // where the rack fills that strip, behind the curse meter between the
    // lantern and the scale.
    at.buffs = tall ? DeskPoint(at, 0.1f, rowTop + 0.2f) : DeskPoint(at, BUFF_X, below + BUFF_Y);
    const Vec3 arrows = DeskPoint(at, 0.0f, (rowBottom + rowTop) * 0.5f);
    at.arrowZ = arrows.z;
    // Sized by how much of the desk the camera sees where they lie.
    auto seen = [&](const Vec3& p) { return 2.0f * glm::length(p - eye) * at.tanHalf * at.aspect; };
    at.propScale = std::clamp(0.15f * seen(at.tray) / 1.7f, 0.5f, 1.6f);
    // The runes' tray takes a good third of the window's width, in two rows
    // and near half the width in a tall one, so that each rune and its count
    // read at a glance.
    at.runeColumns = tall ? 4 : 8;
    at.runeScale = (tall ? 0.27f : 0.3f) * seen(at.tray) / Runes::TrayLength(at.runeColumns);
    at.arrowScale = std::clamp(0.09f * seen(arrows) / 0.56f, 0.8f, 2.6f);
    // A row of three buffs takes a share of the window's width.
    at.buffScale = std::clamp((tall ? 0.26f : BUFF_SHARE) * seen(at.buffs) / BUFF_ROW, 0.5f, 3.0f);
    // The curse meter lies between the tray and the rack; in a tall window,
    // where the tray fills that strip, between the lantern and the scale.
    at.curseMeter = tall ? DeskPoint(at, 0.0f, rowTop + 0.06f) : DeskPoint(at, 0.04f, below + 0.06f);
    at.curseMeterScale = (tall ? 0.3f : 0.15f) * seen(at.curseMeter) / Curses::METER_LENGTH;
}

// The desk runs from behind the board to under the camera, wide enough for
// the gauges; the event stands where the turn cells put it, clear of its right end.
void SizeDesk(Layout& at, bool tall) {
    const float back = at.field.z - 1.2f;
    const float front = DeskPoint(at, 0.0f, -1.0f).z + 0.8f;
    const float halfWidth = std::max(at.half.x, std::fabs(at.lantern.x)) + 1.4f;
    at.deskSize = Vec3(2.0f * halfWidth, Layout::DESK_THICKNESS, front - back);
    at.deskCentre = Vec3(0.0f, Layout::DESK_TOP - Layout::DESK_THICKNESS * 0.5f, (front + back) * 0.5f);
    // A right turn's spot, seen from the desk: the cell's -X is the viewer's
    // right, its +Z the way the desk faces (the layout's -Z).
    const Vec3 cellSpot = HallCells::EventSpot(false);
    at.eventSpot = Vec3(-cellSpot.x, cellSpot.y, -cellSpot.z);
    FitEventPose(at, tall);
    // The end of a lost run: the camera stand drops here carrying the word found
    // on the last board, which keeps its place in front of the camera. Far
    // below the floor nothing is built and no torch reaches: the room falls
    // away and the word alone is left in the dark while the picture fades.
    at.deadZone = at.poses.originPos - Vec3(0.0f, Layout::DEAD_ZONE_DEPTH, 0.0f);
}

// The premonition's camera sees the lantern and the scale hanging where the
// opening raised them, before they fall.
void PlaceSeer(Layout& at) {
    constexpr float RAISED = 8.0f;  // the cinematic's c_vertical
    at.seerTarget = (at.lantern + at.scale) * 0.5f + Vec3(0.0f, RAISED + 0.8f * at.gaugeSize, 0.0f);
    const float reach = std::fabs(at.lantern.x) / (std::tan(Layout::SEER_FOV * 0.5f * Math::DEG2RAD) * at.aspect) * 2.0f;
    at.seerPosition = at.seerTarget + Vec3(0.0f, -0.5f, std::max(reach, 5.0f));
    at.seerGlowRange = 2.5f * std::max(reach, 5.0f);
}

}  // namespace

MainGameLayout MainGameLayout::Plan(float aspect) {
    Layout at;
    at.half = WordBoard::ViewHalfExtents();
    at.aspect = aspect;
    at.tanHalf = std::tan(ExpectedFov(aspect) * 0.5f * Math::DEG2RAD);
    at.field = Vec3(0.0f, DESK_TOP + BOARD_LIFT + at.half.y, -3.4f);
    const bool tall = aspect < 1.0f;
    FitPoses(at, tall);
    PlaceOnDesk(at, tall);
    SizeDesk(at, tall);
    PlaceSeer(at);
    return at;
}

Vec3 MainGameLayout::Arrow(bool easy) const {
    const float side = (easy ? -0.35f : 0.35f) * arrowScale;
    return Vec3(side, DESK_TOP + 0.07f * arrowScale, arrowZ);
}

}  // namespace lex
