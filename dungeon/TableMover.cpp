#include "dungeon/TableMover.h"

#include "dungeon/DungeonCellPiece.h"
#include "dungeon/DungeonDirector.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "persistence/GameData.h"

#include <algorithm>
#include <cmath>

namespace lex {

void TableMover::Awake() {
    // The start cell is the first destination, whatever the layout adds after it.
    _futureDestinations.insert(_futureDestinations.begin(), _setup.homeDestination);
    _destination = transform().Position();
    _currentAngle = _goalAngle = transform().LocalEulerAngles().y;
}

void TableMover::AddToList(DungeonCellPiece& cell) { _futureDestinations.emplace_back(&cell); }

DungeonCellPiece* TableMover::CellAt(int index) const {
    if (index < 0 || index >= DestinationCount()) return nullptr;
    return _futureDestinations[static_cast<std::size_t>(index)].Get();
}

void TableMover::TurnMoveNext() {
    if (_moveIndex + 1 >= DestinationCount()) {
        // Halls are placed well ahead of the desk, so this is a layout that did not build.
        Log::Warning("The desk has no cell to move to after cell {}", _moveIndex);
        return;
    }
    if (DungeonDirector* director = DungeonDirector::Of(*this)) {
        const DungeonCellPiece* leaving = CurrentCell();
        director->SetVictoryProperty(VictoryProperty::EventType, leaving ? EventValue(leaving->EventName) : 0);
        director->SetVictoryProperty(VictoryProperty::NextCellDirection, leaving ? leaving->Heading : 0);
        director->SaveVictoryInfo();
    }
    StartRoutine(MoveRoutine());
}

Routine TableMover::MoveRoutine() {
    // At once, in the frame of the press: a save right after it stores the new cell.
    ++_moveIndex;
    const Ref<DungeonCellPiece> arrived(CurrentCell());
    if (DungeonCellPiece* cell = arrived.Get()) {
        _destination = cell->GetDeskOrigin().Position();
        _goalAngle = AngleFor(cell->Heading);
        _settled = false;
    }
    co_await NextFrame{};

    DungeonCellPiece* cell = arrived.Get();
    DungeonDirector* director = DungeonDirector::Of(*this);
    if (cell && cell->EventName != TurnEventName::None) {
        cell->PlayerArrived();
        if (director) director->EnterEvent();
        co_return;
    }
    if (!director) co_return;
    director->NextRound();
    // The music at the end of the coming round tells what the next cell holds.
    if (const DungeonCellPiece* next = CellAt(_moveIndex + 1)) {
        if (next->EventName == TurnEventName::Escape) {
            director->SetEscapeDoorNextMove();
        } else if (next->EventName != TurnEventName::None) {
            director->SetEventMusicNextMove();
        }
    }
}

void TableMover::Update() {
    Transform& desk = transform();
    const Vec3 at = desk.Position();
    // At rest the desk is left alone: everything on it keeps its place unmoved.
    if (_settled && glm::length(at - _destination) <= SETTLE_DISTANCE && _currentAngle == _goalAngle) return;
    const float dt = Time::DeltaTime();
    Vec3 next = Math::SmoothDamp(at, _destination, _outV, SMOOTH_TIME, dt);
    _currentAngle = Math::SmoothDamp(_currentAngle, _goalAngle, _cv, SMOOTH_TIME, dt);
    IsMoving = glm::length(_outV) > MOVING_SPEED;
    // The spring only ever nears its goal; close enough, the desk is put on it.
    _settled = !IsMoving && glm::length(next - _destination) < SETTLE_DISTANCE &&
               std::abs(_currentAngle - _goalAngle) < SETTLE_DEGREES;
    if (_settled) {
        next = _destination;
        _currentAngle = _goalAngle;
        _outV = Vec3(0.0f);
        _cv = 0.0f;
    }
    desk.SetPosition(next);
    ApplyAngle();
}

void TableMover::ApplyAngle() { transform().SetLocalEulerAngles(Vec3(0.0f, _currentAngle, 0.0f)); }

void TableMover::TeleportToProperLocation() {
    if (_moveIndex < 0 || _moveIndex >= DestinationCount()) {
        // A saved cell past the built ones would leave the desk with nowhere to go.
        const int kept = std::clamp(_moveIndex, 0, std::max(DestinationCount() - 1, 0));
        Log::Warning("The desk's saved cell {} is not in the dungeon ({} cells); it stands on cell {}", _moveIndex,
                     DestinationCount(), kept);
        _moveIndex = kept;
    }
    DungeonCellPiece* cell = CurrentCell();
    if (!cell) {
        Log::Warning("The desk's cell {} has gone", _moveIndex);
        return;
    }
    _destination = cell->GetDeskOrigin().Position();
    transform().SetPosition(_destination);
    _goalAngle = _currentAngle = AngleFor(cell->Heading);
    ApplyAngle();
    _outV = Vec3(0.0f);
    _cv = 0.0f;
    IsMoving = false;
    _settled = true;
    if (DungeonDirector* director = DungeonDirector::Of(*this)) {
        director->SetVictoryProperty(VictoryProperty::NextCellDirection, cell->Heading);
    }
}

void TableMover::LoadData(GameData& data) { _moveIndex = data.DungeonMoveIndex; }

void TableMover::SaveData(GameData& data) { data.DungeonMoveIndex = _moveIndex; }

}  // namespace lex
