# Which folder's code may include which folder's headers. The game's folders
# are layers, lowest first: each may include the engine, itself and the game
# folders before it in LEX_GAME_LAYERS, never one after it. The build links
# them in the same direction (cmake/Game.cmake) and the test "game_layers"
# (cmake/CheckLayers.cmake) fails on an include against it. Read by both, so
# the table lives in one place.
#   persistence   saved data and its files
#   presentation  looks and sound, the pointer's Interactable; no game rules
#   powers        runes, curses, loot, the heart, the lantern and the scale
#   frontend      the dictionary, the tutorial panels, the keyboard
#   dungeon       the hall, the table's moves, the arrows, the pointer
#   round         the words, the guess row and the run director (GameManager)
set(LEX_GAME_LAYERS persistence presentation powers frontend dungeon round)

# The folders around the game, each with the folders it may include.
set(LEX_LAYER_engine_USES engine)
set(LEX_LAYER_app_USES engine ${LEX_GAME_LAYERS} app)
# Header-only helpers shared by the tests, the benchmarks and the tools.
set(LEX_LAYER_testkit_USES engine ${LEX_GAME_LAYERS} testkit)
set(LEX_LAYER_bench_USES engine ${LEX_GAME_LAYERS} app testkit bench)
set(LEX_LAYER_tools_USES engine ${LEX_GAME_LAYERS} app testkit tools)
set(LEX_LAYER_tests_USES engine ${LEX_GAME_LAYERS} app testkit tests)

set(index 0)
foreach(layer ${LEX_GAME_LAYERS})
  list(SUBLIST LEX_GAME_LAYERS 0 ${index} below)
  set(LEX_LAYER_${layer}_USES engine ${below} ${layer})
  math(EXPR index "${index} + 1")
endforeach()
set(LEX_LAYER_FOLDERS engine ${LEX_GAME_LAYERS} app testkit bench tools tests)

# Upward includes allowed, each "file|folder it reaches|why"; the build links
# the two libraries both ways for one. None is left: a lower class that needs
# the run director or a piece above it declares what it needs in its own
# folder (dungeon/DungeonDirector, frontend/KeyboardTarget,
# presentation/DeskGauge, CameraController's RowFit) and the upper side fills
# it in. Keep it empty; an entry is a debt with its reason beside it.
set(LEX_LAYER_EXCEPTIONS)
