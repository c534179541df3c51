# Fails when a source file includes a folder it may not: each folder includes only itself and the
# folders of a lower rank, platform/ only itself. Run as a test:
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckLayers.cmake
#
# The ranks, lowest first; folders of one rank never include each other.
# The local world speaks the game server's protocol, whose message types the real-time layer holds,
# and is a program of its own: above all, so that nothing of the client includes it.
set(layer_ranks
  "platform:0" "core:1" "webservice:2" "offline:2" "realtime:3" "ui:4" "table:5" "screens:6" "app:7" "world:8")

# No folder reaches upward: where the design calls up (the REST client and the real-time modules
# show popups, views ask the shell for the device class and the sign-in), the lower folder declares
# a port in core/port/ that the higher one implements.
set(layer_exceptions "")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(folders "")
foreach(entry ${layer_ranks})
  string(REPLACE ":" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
  list(APPEND folders ${folder})
endforeach()

set(violations "")
foreach(folder ${folders})
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.in)
  foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      string(REGEX MATCH "^[^/]+" target "${included}")
      if(NOT DEFINED rank_${target} OR target STREQUAL folder)
        continue()
      endif()
      if(folder STREQUAL "platform" OR NOT rank_${target} LESS rank_${folder})
        list(FIND layer_exceptions "${folder}:${included}" allowed)
        if(allowed EQUAL -1)
          list(APPEND violations "${source} includes ${included}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "The layers hold")
