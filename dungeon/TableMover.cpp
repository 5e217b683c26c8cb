#include "dungeon/TableMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "persistence/GameData.h"
#include "round/GameManager.h"

namespace lex {

void TableMover::Start() { _gameManager = gameObject().scene().FindObjectOfType<GameManager>(); }

void TableMover::TurnMoveNext() {
    GameManager* manager = _gameManager.Get();
    if (!manager) return;
    manager->SetVictoryProperty(VictoryProperty::EventType, IsEventCell(_moveIndex) ? EVENT_TYPE : 0);
    manager->SetVictoryProperty(VictoryProperty::NextCellDirection, HEADING);
    manager->SaveVictoryInfo();
    ++_moveIndex;
    StartRoutine(ArriveRoutine());
}

Routine TableMover::ArriveRoutine() {
    co_await NextFrame{};
    GameManager* manager = _gameManager.Get();
    if (!manager) co_return;
    if (IsEventCell(_moveIndex)) {
        manager->EnterEvent();
        StartRoutine(EventRoutine());
        co_return;
    }
    manager->NextRound();
    if (IsEventCell(_moveIndex + 1)) manager->SetEventMusicNextMove();
}

Routine TableMover::EventRoutine() {
    _inEvent = true;
    co_await WaitSeconds{EVENT_PAUSE};
    GameManager* manager = _gameManager.Get();
    _inEvent = false;
    if (!manager || manager->PlayerIsDead) co_return;
    // The event is played and done: leave it and save, as the event's arrow will.
    manager->SetVictoryProperty(VictoryProperty::LevelStatus, RunRecord::LEVEL_ALL_FOUND);
    TurnMoveNext();
    manager->AutoSave();
}

void TableMover::LoadData(GameData& data) { _moveIndex = data.DungeonMoveIndex; }

void TableMover::SaveData(GameData& data) { data.DungeonMoveIndex = _moveIndex; }

}  // namespace lex
