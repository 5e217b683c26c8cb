#pragma once
// Where everything in the run's scene stands, fitted to the window's shape.
//
// The board is the desk's measure: the desk and the camera are laid out
// around its view (the hall's cells are sized to fit them). The camera is fitted to the window's shape, and the
// pieces on the desk are put where that camera shows them: the lantern and the
// scale stand just above the guess row at the sides, the tray and the rack lie
// in the strip of desk below the row, and the arrows rise in the part of the
// desk that the row covers while a round is played.
//
// It is planned looking along -Z (the board ahead at -Z, the camera behind at
// +Z, the viewer's right +X): in the desk rig's frame (Desk::DeskRig), which
// travels with the desk.
#include "engine/core/Math.h"

namespace lex {

struct MainGameLayout {
    static constexpr float DESK_TOP = 1.75f;
    static constexpr float DESK_THICKNESS = 0.3f;
    static constexpr float BOARD_LIFT = 0.45f;       // from the desk top to the board's lowest words
    static constexpr float WALL_HEIGHT = 20.0f;      // the opening raises the board high above the desk
    static constexpr float DEAD_ZONE_DEPTH = 60.0f;  // how far the camera drops with the last found word (out of the halls' light)
    static constexpr float SEER_FOV = 60.0f;         // the premonition camera's field of view

    // The camera stand's three poses: play, event and close-up.
    struct Poses {
        Vec3 originPos, originRot, eventPos, eventRot, zoomPos, zoomRot;
    };

    Vec2 half;       // the board's view, world units (WordBoard::ViewHalfExtents)
    Vec3 field;      // the play field's resting place
    float aspect = 1.0f, tanHalf = 1.0f;
    Poses poses;
    Vec3 deskCentre, deskSize;
    Vec3 lantern, scale;
    float gaugeSize = 1.0f, lanternYaw = 0.0f, scaleYaw = 0.0f;
    Vec3 tray, rack;
    Vec3 buffs;               // the owned buffs' stand, beside the rack
    float buffScale = 1.0f;
    float propScale = 1.0f;   // of the rack
    float runeScale = 1.0f;   // of the runes' tray
    int runeColumns = 8;      // its stones in one row, or two rows of four in a tall window
    Vec3 curseMeter;          // the curse meter carved into the desk
    float curseMeterScale = 1.0f;
    float arrowZ = 0.0f, arrowScale = 1.0f;
    Vec3 eventSpot;  // a right turn's event, where the event camera looks (on the left turn: mirrored)
    Vec3 deadZone;
    Vec3 seerPosition, seerTarget;   // the premonition camera and what it looks at
    float seerGlowRange = 0.0f;

    // The layout for a window of this width over height.
    static MainGameLayout Plan(float aspect);
    // Where a round-end arrow stands on the desk: the continue arrow on the
    // right, the easy one on the left.
    Vec3 Arrow(bool easy) const;
};

}  // namespace lex
