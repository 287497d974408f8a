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

# pellunato_install_configured(<template> <destination> COMPONENT <component>)
# installs a file that names installed paths, configured from <template> when
# it is installed (by cmake/ConfigureInstalled.cmake, which lists the names a
# template may use): cpack and `cmake --install --prefix` choose the prefix
# only then, so a file configured with the build would name the wrong one.
function(pellunato_install_configured template destination)
  cmake_parse_arguments(arg "" "COMPONENT" "" ${ARGN})
  get_filename_component(name ${template} NAME_WLE)
  set(made ${CMAKE_CURRENT_BINARY_DIR}/install-time/${name})
  install(CODE "
    set(PELLUNATO_TEMPLATE [[${template}]])
    set(PELLUNATO_CONFIGURED [[${made}]])
    set(PELLUNATO_INSTALL_BINDIR [[${PELLUNATO_INSTALL_BINDIR}]])
    set(CMAKE_INSTALL_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
    include([[${CMAKE_SOURCE_DIR}/cmake/ConfigureInstalled.cmake]])"
    COMPONENT ${arg_COMPONENT})
  install(FILES ${made} DESTINATION ${destination} COMPONENT ${arg_COMPONENT})
endfunction()
