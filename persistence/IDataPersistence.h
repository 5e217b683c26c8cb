#pragma once
// What a component implements to take part in saving: on a save it copies its
// state into the shared record, on a load it copies its fields back out.
#include "persistence/GameData.h"

namespace lex {

class IDataPersistence {
public:
    virtual ~IDataPersistence() = default;

    // The record is the manager's own: a component may update lasting values in
    // it while loading (the victory screen raises the bests), but must not keep
    // a reference past the call, since a new game or a clear replaces it.
    virtual void LoadData(GameData& data) = 0;
    // Components only assign their own fields; the rest keeps what was loaded.
    virtual void SaveData(GameData& data) = 0;
};

}  // namespace lex
