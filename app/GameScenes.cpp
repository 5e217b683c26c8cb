#include "app/GameScenes.h"

#include "app/ShowcaseScene.h"
#include "engine/core/SceneManager.h"

namespace lex {

void RegisterGameScenes(SceneManager& scenes) {
    // Each scene's assembly arrives with its screens; until then they stand
    // empty, and the run's scene shows the dungeon room.
    for (const char* name : {SCENE_INTRO, SCENE_HOME_MENU, SCENE_VICTORY}) {
        scenes.Register(name, [](Scene&) {});
    }
    scenes.Register(SCENE_MAIN_GAME, BuildShowcaseScene);
}

bool IsGameScene(const std::string& name) {
    return name == SCENE_INTRO || name == SCENE_HOME_MENU || name == SCENE_MAIN_GAME || name == SCENE_VICTORY;
}

}  // namespace lex
