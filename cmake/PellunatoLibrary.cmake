# pellunato_library(<target> DIRS <dir>... [OVERRIDE <dir>] LINK <libs>...)
# A static library made of every .cpp in the given folders, so that new files
# join the build without editing CMake. A file of the OVERRIDE folder takes
# the place of the file of the same name in DIRS (a host's own version of a
# piece, such as Windows file access).
function(pellunato_library target)
  cmake_parse_arguments(ARG "" "OVERRIDE" "DIRS;LINK" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_OVERRIDE)
    file(GLOB overrides CONFIGURE_DEPENDS ${ARG_OVERRIDE}/*.cpp)
    foreach(file ${overrides})
      get_filename_component(name ${file} NAME)
      list(FILTER sources EXCLUDE REGEX "/${name}$")
    endforeach()
    list(APPEND sources ${overrides})
  endif()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINK})
endfunction()

# pellunato_game_sources(<dir>...)
# Adds every .cpp of the given folders (main.cpp aside) to pellunato_game,
# the one library that holds the game's code from core/ up to app/. One
# library links in any order; the layer check (ctest -L layers,
# tests/layers/check_layers.py) keeps its includes pointing down the layers.
function(pellunato_game_sources)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    target_sources(pellunato_game PRIVATE ${found})
  endforeach()
endfunction()
