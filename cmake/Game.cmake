# The game's own code: every class pair under the game's subsystem folders.
set(LEX_GAME_DIRS round dungeon powers persistence presentation frontend)
set(LEX_GAME_SOURCES)
foreach(dir ${LEX_GAME_DIRS})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND LEX_GAME_SOURCES ${found})
endforeach()
lex_keep_tracked(LEX_GAME_SOURCES)

# The word library: the lists and the big-word search in plain C++ (no engine),
# shared by the game and the command-line word search (lexidelve-words).
set(LEX_WORDS_SOURCES)
foreach(name WordRules WordIndex WordListFiles BoardWords)
  list(APPEND LEX_WORDS_SOURCES ${PROJECT_SOURCE_DIR}/round/${name}.cpp)
endforeach()
lex_keep_tracked(LEX_WORDS_SOURCES)
list(REMOVE_ITEM LEX_GAME_SOURCES ${LEX_WORDS_SOURCES})
add_library(lex_words STATIC ${LEX_WORDS_SOURCES})
target_include_directories(lex_words PUBLIC ${PROJECT_SOURCE_DIR})

if(LEX_GAME_SOURCES)
  add_library(lex_game STATIC ${LEX_GAME_SOURCES})
  target_link_libraries(lex_game PUBLIC lex_engine lex_words)
else()
  add_library(lex_game INTERFACE)
  target_link_libraries(lex_game INTERFACE lex_engine lex_words)
endif()
