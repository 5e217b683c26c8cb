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

# Upward includes still allowed, each "file|folder it reaches|why". Each one
# is a place where a lower class still calls the run director or a piece
# above it; the build links the two libraries both ways for it. Keep this
# list short and lift an entry when its class gets a state or a handle the
# upper side can read instead.
set(LEX_LAYER_EXCEPTIONS
  "presentation/CameraController.cpp|round|fits the guess row to the field of view through GameManager, which holds the row's motion as a member"
  "presentation/CinematicController.cpp|powers|the intro drops the lantern and the scale and plays their sounds and needle"
  "dungeon/TableMover.cpp|round|the table's move steps the run: next round, events, the victory record"
  "dungeon/ContinueButton.cpp|round|the arrow drops both arrows through the director"
  "frontend/KeyboardInterface.cpp|round|the keyboard types into the guess row and zooms with its function tile"
)
