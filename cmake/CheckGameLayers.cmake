# Checks the includes of game/ against the layers of GameLayers.cmake, and that engine/ and
# platform/ include nothing of game/. Run as a script:
#   cmake -DSOURCE_DIR=<repository> [-DSTAMP=<file>] -P cmake/CheckGameLayers.cmake
# Every wrong-way include is listed with its file and the header; any one fails the run (and so the
# build, which runs this as the target check_game_layers). STAMP is touched on success.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/GameLayers.cmake)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckGameLayers: pass -DSOURCE_DIR=<repository>")
endif()

set(problems "")

# Appends one problem for every include of "game/<layer>/..." (or "game/<file>" of the scene) in
# `file` whose layer is not in `allowed`.
function(check_file file allowed)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]game/")
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[\"<]game/([^\">]*)[\">]" _ "${line}")
    set(path "${CMAKE_MATCH_1}")
    if(path MATCHES "^([^/]+)/")
      set(layer "${CMAKE_MATCH_1}")
    else()
      set(layer scene)
    endif()
    if(NOT layer IN_LIST allowed)
      string(APPEND problems "\n  ${shown}: includes game/${path} (layer ${layer})")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS ZOOMIX_GAME_LAYERS)
  if(layer STREQUAL "scene")
    file(GLOB files "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp")
  else()
    file(GLOB_RECURSE files "${SOURCE_DIR}/game/${layer}/*.h" "${SOURCE_DIR}/game/${layer}/*.cpp")
  endif()
  set(allowed ${layer} ${ZOOMIX_GAME_USES_${layer}})
  foreach(f IN LISTS files)
    check_file("${f}" "${allowed}")
    # The record is plain data shared with the server: of the engine only its core types.
    if(layer STREQUAL "record")
      file(STRINGS "${f}" engine_lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]engine/")
      foreach(line IN LISTS engine_lines)
        if(NOT line MATCHES "[\"<]engine/core/")
          file(RELATIVE_PATH shown "${SOURCE_DIR}" "${f}")
          string(STRIP "${line}" line)
          string(APPEND problems "\n  ${shown}: ${line} (the record uses only engine/core)")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

# A folder of game/ that is no layer would escape the check.
file(GLOB entries LIST_DIRECTORIES true "${SOURCE_DIR}/game/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}")
    get_filename_component(name "${entry}" NAME)
    if(NOT name IN_LIST ZOOMIX_GAME_LAYERS)
      set(problems "${problems}\n  game/${name}/: a folder that is no layer of cmake/GameLayers.cmake")
    endif()
  endif()
endforeach()

foreach(lower engine platform)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${lower}/*.h" "${SOURCE_DIR}/${lower}/*.cpp")
  foreach(f IN LISTS files)
    check_file("${f}" "")
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Wrong-way includes (see cmake/GameLayers.cmake for what each layer may use):${problems}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
