# The Debian packages: `pellunato`, the game for every player, and
# `pellunato-ranking-server`, the ranking server with pellunato-send-replay
# and its systemd unit, so that a player's system gets none of the server's
# libraries. dpkg-shlibdeps finds each package's libraries from its own
# binaries.
set(CPACK_PACKAGE_NAME pellunato)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The pellunato developers")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PELLUNATO_HOMEPAGE})
set(CPACK_PACKAGE_CONTACT ${PELLUNATO_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# A package's description is its summary line and the text below it. CPack
# would put a summary shared by all packages in front of each (the project's
# description, when no other is set), so the project names none.
set(CPACK_COMPONENTS_ALL pellunato)
set(CPACK_DEBIAN_PELLUNATO_PACKAGE_NAME pellunato)
# The system font is loaded at run time, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PELLUNATO_PACKAGE_DEPENDS fonts-ipafont-gothic)
# CPack indents the description and turns its empty lines into " .".
set(CPACK_COMPONENT_PELLUNATO_DESCRIPTION
    "vertically scrolling shoot-'em-up
Pick one of eight characters and fly up through six stages whose maps scroll
down the screen; shoot the enemies, collect notes and power-ups and take apart
the boss at the end of each stage. A story mode with an ending, score attack,
a shop, a music mode, local high scores, an optional online ranking and
replays that repeat a whole run exactly.

Every picture, sound, song, map and story text is made by the game's own
generators.")

if(TARGET pellunato-ranking-server)
  list(APPEND CPACK_COMPONENTS_ALL ${PELLUNATO_SERVER_PACKAGE})
  set(CPACK_DEBIAN_PELLUNATO-RANKING-SERVER_PACKAGE_NAME ${PELLUNATO_SERVER_PACKAGE})
  set(CPACK_DEBIAN_PELLUNATO-RANKING-SERVER_PACKAGE_SECTION net)
  set(CPACK_COMPONENT_PELLUNATO-RANKING-SERVER_DESCRIPTION
      "ranking server for the shoot-'em-up pellunato
Takes the scores and replays the game uploads and serves the ranking lists
the game shows, a web leaderboard and the replays. An uploaded replay is
played on the game's own engine and its score marked verified when the run
reaches it. Keeps its data in SQLite or in PostgreSQL.

Also holds pellunato-send-replay, which uploads a replay file from the
command line, and a systemd unit, pellunato-ranking-server.service.")
endif()

include(CPack)
