#pragma once
// Wipes the player's saved data and preferences when it starts: the rewards
// go to zero, everything else returns to a fresh record apart from the name
// and the bests. Sits on the same object as the scene's DataPersistenceManager.
#include "engine/core/Component.h"
#include "persistence/IDataPersistence.h"

#include <vector>

namespace lex {

class DataPersistenceManager;

class ClearData : public Component, public IDataPersistence {
public:
    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

protected:
    void Start() override;

private:
    DataPersistenceManager* _dataManager = nullptr;
    std::vector<int> _rewards;
};

}  // namespace lex
