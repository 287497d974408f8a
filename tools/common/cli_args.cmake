# pellunato_cli: the argument helper every command-line program of ours
# links (tools/common/cli_args.h). Included by the top level and by tools/
# when it is configured alone.
if(NOT TARGET pellunato_cli)
  get_filename_component(pellunato_cli_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
  add_library(pellunato_cli STATIC ${CMAKE_CURRENT_LIST_DIR}/cli_args.cpp)
  target_include_directories(pellunato_cli PUBLIC ${pellunato_cli_root})
  if(WIN32)
    # The command line's words in UTF-8 (platform/windows/wide_path.h).
    target_link_libraries(pellunato_cli PRIVATE pellunato_archive shell32)
  endif()
endif()
