# Run by cpack before it packs: Debian keeps games' executables in /usr/games, where a
# prefix install (cmake --install) keeps bin/.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/tarvo")
  message(FATAL_ERROR "no ${staged}/bin/tarvo to move to games/")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/tarvo" "${staged}/games/tarvo")
file(REMOVE_RECURSE "${staged}/bin")
