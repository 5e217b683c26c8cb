#include "dungeon/TableMover.h"

#include "dungeon/DungeonDirector.h"
#include "persistence/GameData.h"

namespace lex {

void TableMover::TurnMoveNext() {
    DungeonDirector* director = DungeonDirector::Of(*this);
    if (!director) return;
    director->SetVictoryProperty(VictoryProperty::EventType, IsEventCell(_moveIndex) ? EVENT_TYPE : 0);
    director->SetVictoryProperty(VictoryProperty::NextCellDirection, HEADING);
    director->SaveVictoryInfo();
    ++_moveIndex;
    StartRoutine(ArriveRoutine());
}

Routine TableMover::ArriveRoutine() {
    co_await NextFrame{};
    DungeonDirector* director = DungeonDirector::Of(*this);
    if (!director) co_return;
    if (IsEventCell(_moveIndex)) {
        director->EnterEvent();
        StartRoutine(EventRoutine());
        co_return;
    }
    director->NextRound();
    if (IsEventCell(_moveIndex + 1)) director->SetEventMusicNextMove();
}

Routine TableMover::EventRoutine() {
    _inEvent = true;
    co_await WaitSeconds{EVENT_PAUSE};
    DungeonDirector* director = DungeonDirector::Of(*this);
    _inEvent = false;
    if (!director || director->RunIsOver()) co_return;
    // The event is played and done: leave it and save, as the event's arrow will.
    director->SetVictoryProperty(VictoryProperty::LevelStatus, SavedRun::LEVEL_ALL_FOUND);
    TurnMoveNext();
    director->AutoSave();
}

void TableMover::LoadData(GameData& data) { _moveIndex = data.DungeonMoveIndex; }

void TableMover::SaveData(GameData& data) { data.DungeonMoveIndex = _moveIndex; }

}  // namespace lex
