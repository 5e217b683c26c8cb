#pragma once
// The desk's place in the dungeon and its glide from cell to cell. It keeps
// the desk's destinations in the order the layout placed them (the run's
// start cell first); a press of an arrow moves the desk one cell on: it
// writes the cell being left into the victory record, and next frame either
// starts the next word round (a plain cell) or the cell's event. The desk
// glides there with a critically damped spring and turns to the hall's
// heading. Its cell is saved with the run.
#include "dungeon/TurnEventName.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "persistence/IDataPersistence.h"

#include <vector>

namespace lex {

class DungeonCellPiece;

class TableMover : public Component, public IDataPersistence {
public:
    static constexpr float SMOOTH_TIME = 0.25f;   // seconds, for the glide and the turn
    static constexpr float MOVING_SPEED = 0.01f;  // the desk counts as moving above this speed
    static constexpr float SETTLE_DISTANCE = 1e-4f;  // this near its goal, at rest, the desk is put on it
    static constexpr float SETTLE_DEGREES = 1e-3f;

    // Scene-set values. The mover moves and turns the object it is on (the
    // desk's pivot: the desk looks along the pivot's local +Z).
    struct Setup {
        Ref<DungeonCellPiece> homeDestination;  // the cell the run starts on: the first destination
    };

    TableMover() = default;
    explicit TableMover(Setup setup) : _setup(std::move(setup)) {}

    // Appends a placed cell to the destinations (the layout calls it for
    // every cell, in placing order).
    void AddToList(DungeonCellPiece& cell);
    // Moves the desk one cell on; see the file's head.
    void TurnMoveNext();
    // Puts the desk on its saved cell at once (after the load-time build).
    void TeleportToProperLocation();

    // The desk's turn for a hall heading (-1, 0, +1): -90, 0, +90 degrees.
    static float AngleFor(int heading) { return 90.0f * static_cast<float>(heading); }

    bool IsMoving = false;
    int MoveIndex() const { return _moveIndex; }
    // The destination at index (0: the start cell); null outside the list.
    DungeonCellPiece* CellAt(int index) const;
    DungeonCellPiece* CurrentCell() const { return CellAt(_moveIndex); }
    int DestinationCount() const { return static_cast<int>(_futureDestinations.size()); }
    const Vec3& Destination() const { return _destination; }
    float GoalAngle() const { return _goalAngle; }
    float CurrentAngle() const { return _currentAngle; }

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Routine MoveRoutine();
    void ApplyAngle();

    Setup _setup;
    int _moveIndex = 0;
    float _goalAngle = 0.0f;
    float _currentAngle = 0.0f;
    Vec3 _destination{0.0f};
    std::vector<Ref<DungeonCellPiece>> _futureDestinations;
    Vec3 _outV{0.0f};
    float _cv = 0.0f;
    bool _settled = true;  // on its goal: nothing to move
};

}  // namespace lex
