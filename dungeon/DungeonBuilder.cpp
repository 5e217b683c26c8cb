/*
 * Turns the plan into a chain of cells and remembers where the next one goes. A load starts a
 * routine that prepares the plan and places its first halls; later halls are added singly through
 * the same path. A hall is its plain cells and then a turn cell, and each cell steps the shared
 * position before it is instantiated. Halls must be placed in order, because position, direction
 * and the running counters carry over from one to the next.
 */
#include "dungeon/DungeonBuilder.h"

#include "dungeon/DungeonCellPiece.h"
#include "dungeon/HallVariationRandomizer.h"
#include "dungeon/TableMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputState.h"
#include "engine/core/Key.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderSettings.h"

namespace lex {

DungeonBuilder::DungeonBuilder(Setup setup) : _setup(std::move(setup)) {
    // The highest index asked for is 4 * (3 + 1) - 1 = 15, hence 16 entries. A shorter list only
    // warns here, as PlacePlainCell falls back to its last entry.
    if (!_setup.hallVariationTemplates.empty() &&
        static_cast<int>(_setup.hallVariationTemplates.size()) < MIN_HALL_TEMPLATES) {
        Log::Warning("The dungeon has {} plain-cell templates; deeper halls need {}",
                     _setup.hallVariationTemplates.size(), MIN_HALL_TEMPLATES);
    }
}

Vec3 DungeonBuilder::DirectionVector(int direction) {
    switch (direction) {
        case -1: return Vec3(-1.0f, 0.0f, 0.0f);
        case 1: return Vec3(1.0f, 0.0f, 0.0f);
        default: return Vec3(0.0f, 0.0f, 1.0f);
    }
}

void DungeonBuilder::TakeStartPosition() {
    // Start and DunGenFixed both come here, whichever runs first. Reading the position again after
    // cells are placed would throw the chain back to its start.
    if (_startTaken) return;
    _startTaken = true;
    if (GameObject* start = _setup.startPosition.Get()) _currentPosition = start->transform().Position();
}

TableMover* DungeonBuilder::Mover() {
    if (!_setup.tableMover) _setup.tableMover = scene().FindObjectOfType<TableMover>(true);
    return _setup.tableMover.Get();
}

void DungeonBuilder::Update() {
    if (Input::GetKeyDown(Key::F11)) IncrementIndexBuild();
}

void DungeonBuilder::SetDifficulty(int diff) {
    const DungeonPlan::Look look = _plan.SetDifficulty(diff);
    if (RenderSettings* settings = _setup.look.Get()) {
        settings->fog.color = look.fogColor * _setup.fogTint;
        settings->fog.density = look.fogDensity * _setup.fogDensityScale;
    }
    if (ParticleEffect* depth = _setup.depthVFX.Get()) depth->SetFloat("FXIntensity", look.fxIntensity);
}

void DungeonBuilder::IncrementIndexBuild() {
    // After the load-time build both counters are equal, so they step together: with 2 halls
    // placed, the maximum becomes 3, hall 2 is placed and the current index becomes 3.
    _plan.SetMaxBuildIndex(_plan.MaxBuildIndex() + 1);
    DunGenFixed();
    ++_currentBuildIndex;
}

void DungeonBuilder::DunGenFixed() {
    TakeStartPosition();
    const int k = _currentBuildIndex;
    if (!_plan.CanPlaceHall(k)) {
        Log::Warning("The dungeon's plan has no hall {} to place", k);
        return;
    }
    const std::size_t at = static_cast<std::size_t>(k);
    _hallDirection = _plan.FixedDirections()[at];
    if (_hallDirection >= -1 && _hallDirection <= 1) _hallDirectionVector = DirectionVector(_hallDirection);
    for (int i = 0; i < _plan.FixedHallLengths()[at]; ++i) PlacePlainCell();
    PlaceTurnCell(k);
}

GameObject& DungeonBuilder::PlaceCell(const Template& cell) {
    // The step comes before the placing, so the first cell stands one cellDistance past the start:
    // at distance 6, a first hall of two plain cells along +Z has them at 6 and 12 and its turn
    // cell at 18.
    _currentPosition += _hallDirectionVector * _setup.cellDistance;
    // Turned so that the cell's local +Z runs along its hall.
    const float yaw = std::atan2(_hallDirectionVector.x, _hallDirectionVector.z) / Math::DEG2RAD;
    return scene().Instantiate(cell, _currentPosition, Math::Euler(0.0f, yaw, 0.0f), &transform());
}

DungeonCellPiece& DungeonBuilder::PieceOf(GameObject& cell) {
    if (auto* piece = cell.GetComponent<DungeonCellPiece>()) return *piece;
    // The desk's destinations must stay one per cell, so a cell without its piece gets a bare one.
    Log::Warning("The cell '{}' has no cell piece; the desk stands on its origin", cell.Name());
    return cell.AddComponent<DungeonCellPiece>(DungeonCellPiece::Setup{});
}

void DungeonBuilder::PlacePlainCell() {
    const std::vector<Template>& cells = _setup.hallVariationTemplates;
    const int index = _plan.NextHallTemplateIndex();
    Template chosen;
    if (!cells.empty()) {
        if (index >= static_cast<int>(cells.size())) {
            Log::Warning("No plain-cell template {} ({} made); using the last", index, cells.size());
        }
        chosen = cells[std::min(static_cast<std::size_t>(index), cells.size() - 1)];
    }
    GameObject& cell = PlaceCell(chosen);
    DungeonCellPiece& piece = PieceOf(cell);
    piece.Heading = _hallDirection;
    // A new seed is drawn and stored, a stored one is used on or ahead of the
    // desk, and a cell behind the desk at load stays bare.
    const DungeonPlan::PlainCellDecoration decoration = DungeonPlan::DecorationFor(
        _plan.DecoHallSeeds().size(), _decoIndex, _cellBuilderIndex, _plan.DungeonMoveIndex());
    // The decoration is worked out first because this call may append a seed. With 5 stored and
    // _decoIndex 5 the answer is DrawNewSeed; asked again afterwards, with 6 stored, it would be
    // StoredSeed.
    const std::optional<float> seed = _plan.PlainCellSeed(_decoIndex, _cellBuilderIndex);
    if (seed) {
        if (auto* randomizer = cell.GetComponent<HallVariationRandomizer>()) {
            if (decoration == DungeonPlan::PlainCellDecoration::DrawNewSeed) {
                randomizer->RandomizeHall(*seed);
            } else {
                randomizer->DeserializeSeed(*seed);
            }
        }
    }
    // Counts plain cells only, to match the stored seeds, and moves on even for a bare cell;
    // _cellBuilderIndex also counts turn cells. After a first hall of two plain cells they are 2
    // and 3.
    ++_decoIndex;
    ++_cellBuilderIndex;
    if (TableMover* mover = Mover()) mover->AddToList(piece);
}

void DungeonBuilder::PlaceTurnCell(int k) {
    const std::size_t at = static_cast<std::size_t>(k);
    // A straight hall turns towards the next one, so 0 then -1 takes Left; a sideways hall turns
    // back to straight, so -1 takes Right.
    _templateSet = DungeonPlan::ChooseTurnTemplate(_hallDirection, _plan.FixedDirections()[at + 1], _templateSet);
    // Only a plan that runs straight twice from its start leaves the choice open.
    const Template& turn =
        _templateSet == DungeonPlan::TurnTemplate::Left ? _setup.leftTurnTemplate : _setup.rightTurnTemplate;
    GameObject& cell = PlaceCell(turn);
    DungeonCellPiece& piece = PieceOf(cell);
    piece.Heading = _hallDirection;
    piece.SetTurnEvent(_plan.FiveBagMega()[at], _plan.FiveBagMega()[at + 1],
                       DungeonPlan::TurnCellBehindDesk(_cellBuilderIndex, _plan.DungeonMoveIndex()));
    ++_cellBuilderIndex;
    if (TableMover* mover = Mover()) mover->AddToList(piece);
}

void DungeonBuilder::LoadData(GameData& data) {
    _plan.LoadData(data);
    StopRoutine(_delayBuild);
    _delayBuild = StartRoutine(DelayBuild());
}

void DungeonBuilder::SaveData(GameData& data) { _plan.SaveData(data); }

Routine DungeonBuilder::DelayBuild() {
    // The run director sets the hall lengths and the look in the frame of the load.
    co_await NextFrame{};
    // A missing plan draws its hall lengths here, so SetBuildParameters must have run by now;
    // until it does, every drawn length is 2.
    _plan.PrepareBuild();
    co_await NextFrame{};
    for (_currentBuildIndex = 0; _currentBuildIndex < _plan.MaxBuildIndex(); ++_currentBuildIndex) DunGenFixed();
    if (TableMover* mover = Mover()) mover->TeleportToProperLocation();
    _built = true;
}

}  // namespace lex
