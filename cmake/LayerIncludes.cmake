# The check that keeps includes pointing down the layers (TOMBOLIX_LAYERS in the top
# CMakeLists.txt). Configuring runs it over every layer; the build runs it again, as a
# script, over a layer whose files changed since, before compiling that layer:
#   cmake -DLAYER=game -DALLOWED=platform -DLAYERS=platform,game,... -DSOURCE_DIR=...
#         -DSTAMP=file -P LayerIncludes.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# Fails when a source or header of `layer` includes "<other>/..." for a layer `other`
# that is neither `layer` nor in `allowed`, naming the file, the line and the include.
# Includes of folders that are not layers (a layer's own subfolders) are left alone.
function(tombolix_refuse_foreign_includes source_dir layer allowed all_layers)
  file(GLOB_RECURSE sources ${source_dir}/src/${layer}/*.cpp ${source_dir}/src/${layer}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" used "${include}")
      if(used STREQUAL layer OR NOT used IN_LIST all_layers OR used IN_LIST allowed)
        continue()
      endif()
      # Only a refused include pays for reading the whole file to find its line.
      file(READ ${source} text)
      string(FIND "${text}" "${include}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks line)
      math(EXPR line "${line} + 1")
      file(RELATIVE_PATH shown ${source_dir} ${source})
      string(STRIP "${include}" include)
      if(allowed)
        string(REPLACE ";" ", " may "${allowed}")
      else()
        set(may "nothing")
      endif()
      message(FATAL_ERROR "${shown}:${line}: ${include}\n"
        "The ${layer} layer may include only its own headers and those of: ${may} "
        "(TOMBOLIX_LAYERS in CMakeLists.txt).")
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "," ";" allowed "${ALLOWED}")
  string(REPLACE "," ";" layers "${LAYERS}")
  tombolix_refuse_foreign_includes(${SOURCE_DIR} ${LAYER} "${allowed}" "${layers}")
  file(TOUCH ${STAMP})
endif()
