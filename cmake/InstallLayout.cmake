# Where `cmake --install` puts the game. The defaults follow Debian's layout
# for games: the binary in <prefix>/games, its data in
# <prefix>/share/games/pellunato; -DPELLUNATO_INSTALL_BINDIR=bin and
# -DPELLUNATO_INSTALL_GAMEDATADIR=share/pellunato give the plain layout.
include(GNUInstallDirs)
set(PELLUNATO_INSTALL_BINDIR games CACHE STRING
    "Folder of the game binary, relative to the install prefix")
set(PELLUNATO_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/pellunato CACHE STRING
    "Folder of the game's data/ and sound/, relative to the install prefix")
foreach(dir PELLUNATO_INSTALL_BINDIR PELLUNATO_INSTALL_GAMEDATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix, so that a moved "
                        "installation still finds its data")
  endif()
endforeach()

# The installed binary looks for its data at this path from its own folder
# (see platform/common/game_folder.h), so the whole prefix can move.
file(RELATIVE_PATH PELLUNATO_DATA_FROM_BINARY /prefix/${PELLUNATO_INSTALL_BINDIR}
     /prefix/${PELLUNATO_INSTALL_GAMEDATADIR})
