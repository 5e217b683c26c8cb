#pragma once
// The desk the run is played at and what lies on it: the table that moves
// through the dungeon, the rack of letter tiles and the round-end arrows
// (the runes' tray is app/templates/Runes).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "dungeon/TableMover.h"

#include <string>
#include <vector>

namespace lex {

class ContinueButton;
class GameObject;
class RuneReduceDifficulty;
class Scene;
class Transform;

namespace Desk {

// How far a lowered arrow waits under the desk top (the arrow's own units).
inline constexpr float ARROW_DOWN = 0.6f;

// What travels through the dungeon with the desk. The pivot ("Desk", with
// the table mover) stands on the desk's cell and faces the way the desk goes,
// its +Z; under it, turned 180 degrees about Y, the frame the desk's layout is
// planned in (looking along -Z: the board ahead at -Z, the camera behind at
// +Z, the viewer's right +X). Everything that travels hangs under the frame.
// The pivot's table mover starts the desk's way on `home`, the run's start cell.
struct Rig {
    Ref<GameObject> pivot;
    Ref<GameObject> frame;
    Ref<TableMover> mover;
};
Rig DeskRig(Scene& scene, const Ref<DungeonCellPiece>& home);

// The table (it carries the desk and all on it) and the desk itself, in the
// rig's frame: a wooden top of `size` centred at `centre`, on four legs
// `legHeight` tall down to the floor.
GameObject& Table(Scene& scene, Transform& frame, const Vec3& centre, const Vec3& size, float legHeight);

struct Rack {
    Ref<GameObject> root;
    std::vector<Ref<GameObject>> tiles;
};
// The tile holder: a small rack with a few letter tiles leaning in it. At an
// event it sinks into the desk.
Rack TileRack(Scene& scene, Transform& table, const Vec3& position, float yaw, float scale);

// A round-end arrow on the desk at position: its model carries the collider
// the pointer hits, and waits under the desk top while the arrow is down.
// The easy arrow is green, the continue arrow amber.
ContinueButton& RoundEndArrow(Scene& scene, Transform& table, const std::string& name, const Vec3& position, float scale,
                              bool easy, const Ref<RuneReduceDifficulty>& rune);

}  // namespace Desk
}  // namespace lex
