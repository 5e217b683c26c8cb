# The game's own code: one static library per folder (lex_game_round, ...),
# each linking the layers below it (cmake/GameLayers.cmake); lex_game links
# them all. Files are picked up by folder: a new class pair needs no edit.
include(${CMAKE_CURRENT_LIST_DIR}/GameLayers.cmake)

# The word library: the lists and the big-word search in plain C++ (no engine),
# shared by the game and the command-line word search (lexidelve-words).
set(LEX_WORDS_SOURCES)
foreach(name WordRules WordIndex WordListFiles BoardWords)
  list(APPEND LEX_WORDS_SOURCES ${PROJECT_SOURCE_DIR}/round/${name}.cpp)
endforeach()
lex_keep_tracked(LEX_WORDS_SOURCES)
add_library(lex_words STATIC ${LEX_WORDS_SOURCES})
target_include_directories(lex_words PUBLIC ${PROJECT_SOURCE_DIR})

add_library(lex_game INTERFACE)
target_link_libraries(lex_game INTERFACE lex_engine lex_words)
foreach(layer ${LEX_GAME_LAYERS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/*.cpp)
  lex_keep_tracked(sources)
  list(REMOVE_ITEM sources ${LEX_WORDS_SOURCES})
  if(NOT sources)
    # A header-only layer still carries its dependencies.
    add_library(lex_game_${layer} INTERFACE)
    set(scope INTERFACE)
  else()
    add_library(lex_game_${layer} STATIC ${sources})
    set(scope PUBLIC)
  endif()
  target_link_libraries(lex_game_${layer} ${scope} lex_engine lex_words)
  foreach(dep ${LEX_LAYER_${layer}_USES})
    if(NOT dep STREQUAL layer AND TARGET lex_game_${dep})
      target_link_libraries(lex_game_${layer} ${scope} lex_game_${dep})
    endif()
  endforeach()
  target_link_libraries(lex_game INTERFACE lex_game_${layer})
endforeach()

# An allowed upward include also links upward (static libraries may form a
# cycle; the linker goes round it).
foreach(entry ${LEX_LAYER_EXCEPTIONS})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 upper)
  string(REGEX REPLACE "/.*" "" lower "${file}")
  get_target_property(kind lex_game_${lower} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY")
    target_link_libraries(lex_game_${lower} PUBLIC lex_game_${upper})
    # Twice round is not always enough: a piece pulled in on the second pass
    # (the lantern, from the director) may still need one from a layer below
    # it that the cycle lists first (its painted flame).
    set_property(TARGET lex_game_${lower} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
  endif()
endforeach()
