#include "app/GameScenes.h"

#include "app/MainGameScene.h"
#include "app/StandInScenes.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace lex {

void RegisterGameScenes(SceneManager& scenes) {
    // The intro's assembly arrives with its screens; until then it stands empty.
    scenes.Register(SCENE_INTRO, [](Scene&) {});
    // Stand-ins: a panel that lets the player go on, until the menu and the victory screen are built.
    scenes.Register(SCENE_HOME_MENU, StandInScenes::BuildHomeMenuStandIn);
    scenes.Register(SCENE_VICTORY, StandInScenes::BuildVictoryStandIn);
    scenes.Register(SCENE_MAIN_GAME, BuildMainGameScene);
}

bool IsGameScene(const std::string& name) {
    return std::find(GAME_SCENES.begin(), GAME_SCENES.end(), name) != GAME_SCENES.end();
}

std::string GameSceneList() {
    std::string list;
    for (const char* name : GAME_SCENES) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

}  // namespace lex
