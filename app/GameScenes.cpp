#include "app/GameScenes.h"

#include "app/BoardDemoScene.h"
#include "app/GaugesDemoScene.h"
#include "app/GuessDemoScene.h"
#include "app/MainGameScene.h"
#include "app/ShowcaseScene.h"
#include "app/StandInScenes.h"
#include "engine/core/SceneManager.h"

namespace lex {

void RegisterGameScenes(SceneManager& scenes) {
    // The intro's assembly arrives with its screens; until then it stands empty.
    scenes.Register(SCENE_INTRO, [](Scene&) {});
    // Stand-ins: a panel that lets the player go on, until the menu and the victory screen are built.
    scenes.Register(SCENE_HOME_MENU, StandInScenes::BuildHomeMenuStandIn);
    scenes.Register(SCENE_VICTORY, StandInScenes::BuildVictoryStandIn);
    scenes.Register(SCENE_MAIN_GAME, BuildMainGameScene);
    scenes.Register(SCENE_SHOWCASE, BuildShowcaseScene);
    // Temporary: the guess row on its own, until the run's scene holds it.
    scenes.Register(SCENE_GUESS_DEMO, BuildGuessDemoScene);
    // The word board on its own, until the run director drives it in the run's scene.
    scenes.Register(SCENE_BOARD_DEMO, BuildBoardDemoScene);
    // The lantern, the scale and the hearts on the desk, until the run's scene holds them.
    scenes.Register(SCENE_GAUGES_DEMO, BuildGaugesDemoScene);
}

bool IsGameScene(const std::string& name) {
    return name == SCENE_INTRO || name == SCENE_HOME_MENU || name == SCENE_MAIN_GAME || name == SCENE_VICTORY ||
           name == SCENE_SHOWCASE || name == SCENE_BOARD_DEMO || name == SCENE_GUESS_DEMO || name == SCENE_GAUGES_DEMO;
}

}  // namespace lex
