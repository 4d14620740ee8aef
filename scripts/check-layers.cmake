# Fails when an include runs against the layering: an engine area including one later in the
# engine's order (or a peer), engine/ including game/, game/ including engine/backend/, or a game
# subsystem including one later in the game's order.
#   cmake -DSOURCE_DIR=<repository root> -P scripts/check-layers.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check-layers: pass -DSOURCE_DIR=<repository root>")
endif()

# Lowest first; areas of one rank are peers and include none of each other.
set(engine_ranks
  core 0
  platform 1
  assets 2
  physics 3 audio 3 render 3
  ui 4
  components 5
  backend/headless 6 backend/sdl 6
)
set(game_ranks
  messaging 0 data 0
  audio 1 localisation 1 ads 1 effects 1
  gameplay 2
  ui 3
  scenes 4
  session 5 phone 5
  replay 6
  bots 7
)

# Sets `out` to the rank of `area` in the flat list `ranks`, or to -1.
function(rank_of ranks area out)
  list(FIND ranks "${area}" index)
  if(index EQUAL -1)
    set(${out} -1 PARENT_SCOPE)
  else()
    math(EXPR index "${index} + 1")
    list(GET ranks ${index} rank)
    set(${out} ${rank} PARENT_SCOPE)
  endif()
endfunction()

# Sets `out` to the area of a path under engine/ or game/ ("render", "backend/sdl").
function(area_of relative out)
  if(relative MATCHES "^(engine|game)/(backend/[^/]+)/")
    set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(relative MATCHES "^(engine|game)/([^/]+)/")
    set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
  "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp")
list(SORT sources)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[a-z]+" side "${source}")
  area_of("${source}" area)
  if(side STREQUAL "engine")
    set(ranks "${engine_ranks}")
  else()
    set(ranks "${game_ranks}")
  endif()
  rank_of("${ranks}" "${area}" rank)
  if(rank EQUAL -1)
    list(APPEND faults "${source}: ${side}/${area} has no place in the ${side}'s order")
    continue()
  endif()

  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](engine|game)/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
    string(REGEX MATCH "^[a-z]+" included_side "${included}")
    if(side STREQUAL "engine" AND included_side STREQUAL "game")
      list(APPEND faults "${source}: the engine includes the game (${included})")
      continue()
    endif()
    if(side STREQUAL "game" AND included MATCHES "^engine/backend/")
      list(APPEND faults "${source}: the game includes a backend (${included})")
      continue()
    endif()
    if(NOT included_side STREQUAL side)
      continue()
    endif()
    area_of("${included}" included_area)
    if(included_area STREQUAL area)
      continue()
    endif()
    rank_of("${ranks}" "${included_area}" included_rank)
    if(included_rank EQUAL -1 OR included_rank GREATER_EQUAL rank)
      list(APPEND faults
        "${source}: ${side}/${area} includes ${side}/${included_area}, which is not below it (${included})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${count} include(s) against the layering:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "check-layers: ${count} files, every include points down")
