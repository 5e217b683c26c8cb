#include "app/GameScenes.h"

#include "engine/core/SceneManager.h"

namespace lex {

void RegisterGameScenes(SceneManager& scenes) {
    // Each scene's assembly arrives with its screens; until then they stand empty.
    for (const char* name : {SCENE_INTRO, SCENE_HOME_MENU, SCENE_MAIN_GAME, SCENE_VICTORY}) {
        scenes.Register(name, [](Scene&) {});
    }
}

bool IsGameScene(const std::string& name) {
    return name == SCENE_INTRO || name == SCENE_HOME_MENU || name == SCENE_MAIN_GAME || name == SCENE_VICTORY;
}

}  // namespace lex
