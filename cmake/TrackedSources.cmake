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
