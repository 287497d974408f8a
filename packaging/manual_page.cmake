# The manual page pellunato(6). Its table of controls is written at build time
# by manual_keys from the bindings the game starts with, so the page cannot
# name other keys than the game answers to.
add_executable(manual_keys ${CMAKE_CURRENT_SOURCE_DIR}/manual_keys.cpp)
target_include_directories(manual_keys PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(manual_keys PRIVATE pellunato_kit_common pellunato_cli)

configure_file(pellunato.6.in ${made}/pellunato.6.in @ONLY)
add_custom_command(
  OUTPUT ${made}/pellunato.6
  COMMAND manual_keys ${made}/pellunato.6.in ${made}/pellunato.6
  DEPENDS manual_keys ${made}/pellunato.6.in
  COMMENT "Writing the manual page's table of controls"
  VERBATIM)
