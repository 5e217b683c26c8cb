# LEX_ONLY_TRACKED builds only the files git knows (committed or staged), so
# an integrator's build ignores work in progress lying in the same tree.
option(LEX_ONLY_TRACKED "Build only files in git's index" OFF)
if(LEX_ONLY_TRACKED)
  execute_process(COMMAND git ls-files WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE LEX_TRACKED_FILES OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" LEX_TRACKED_FILES "${LEX_TRACKED_FILES}")
  list(TRANSFORM LEX_TRACKED_FILES PREPEND "${PROJECT_SOURCE_DIR}/")
endif()

# Drops from the list in `var` every file git does not know (when LEX_ONLY_TRACKED is on).
function(lex_keep_tracked var)
  if(NOT LEX_ONLY_TRACKED)
    return()
  endif()
  set(kept)
  foreach(f ${${var}})
    if(f IN_LIST LEX_TRACKED_FILES)
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# A developer's preview tool: one source in its own folder, linked with the
# game and put beside the game's executable (skipped when its source is not
# tracked, as for every other source).
function(lex_preview_tool name source)
  set(sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  lex_keep_tracked(sources)
  if(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE lex_app)
    add_dependencies(${name} lex_data)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
endfunction()
