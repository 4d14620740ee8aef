# Fails when an include runs against the layering. Each folder includes only the folders it may:
#   engine/ - engine/, its areas pointing down the engine's order (peers include none of each other);
#   game/   - engine/ but not engine/backend/, and game/, its areas pointing down the game's order;
#   app/    - engine/ (any area), game/ and app/; nothing else includes app/;
#   web/    - engine/ (any area), game/ and web/;
#   tools/, bench/ - engine/ (any area), game/ and themselves, never app/ or tests/;
#   tests/  - engine/, game/, tools/ and tests/ (test support), never app/ or bench/.
# An engine or game file outside every area of its order is a fault too. Includes are read as
# "folder/..." from the repository root, or as "./" and "../" paths from the including file;
# tests/scripts/ holds this check's own fixtures and is not read.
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

# The folders each folder may include.
set(folders engine game app web tools bench tests)
set(engine_may engine)
set(game_may engine game)
set(app_may engine game app)
set(web_may engine game web)
set(tools_may engine game tools)
set(bench_may engine game bench)
set(tests_may engine game tools tests)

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

set(patterns "")
foreach(folder IN LISTS folders)
  foreach(extension h hpp inl c cpp)
    list(APPEND patterns "${SOURCE_DIR}/${folder}/*.${extension}")
  endforeach()
endforeach()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" ${patterns})
list(FILTER sources EXCLUDE REGEX "^tests/scripts/")
list(SORT sources)

set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[a-z]+" side "${source}")
  set(ranks "")
  if(side STREQUAL "engine" OR side STREQUAL "game")
    set(ranks "${${side}_ranks}")
    area_of("${source}" area)
    rank_of("${ranks}" "${area}" rank)
    if(rank EQUAL -1)
      list(APPEND faults "${source}: ${side}/${area} has no place in the ${side}'s order")
      continue()
    endif()
  endif()

  get_filename_component(source_folder "${source}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
    if(included MATCHES "^\\.\\.?/")
      # Relative to the including file; a path leaving the repository is not ours to judge.
      cmake_path(SET included NORMALIZE "${source_folder}/${included}")
      if(included MATCHES "^\\.\\./")
        continue()
      endif()
    endif()
    string(REGEX MATCH "^[a-z]+/" included_side "${included}")
    string(REGEX REPLACE "/$" "" included_side "${included_side}")
    list(FIND folders "${included_side}" known)
    if(known EQUAL -1)
      continue()
    endif()
    list(FIND ${side}_may "${included_side}" allowed)
    if(allowed EQUAL -1)
      list(APPEND faults "${source}: ${side}/ includes ${included_side}/ (${included})")
      continue()
    endif()
    if(side STREQUAL "game" AND included MATCHES "^engine/backend/")
      list(APPEND faults "${source}: the game includes a backend (${included})")
      continue()
    endif()
    if(NOT ranks OR NOT included_side STREQUAL side)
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
