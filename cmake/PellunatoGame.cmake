# The game's code in one library; each layer's folder adds its sources with
# pellunato_game_sources. A program links it with one kit backend:
# pellunato_kit_sdl or pellunato_kit_headless.
add_library(pellunato_game STATIC)
# generated/ (under the build folder) holds the text table made below.
target_include_directories(pellunato_game PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
target_link_libraries(pellunato_game PUBLIC pellunato_kit_common)

# The texts of assets/text become a table of Shift-JIS bytes (core/text.h).
# Japanese first: its keys are the ones the game knows; the order is the
# order of KitLanguage.
set(PELLUNATO_TEXT_FILES ${CMAKE_SOURCE_DIR}/assets/text/ja.txt ${CMAKE_SOURCE_DIR}/assets/text/en.txt)
set(text_out ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${text_out}/text_keys.h ${text_out}/text_table.cpp
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/texts/gen_texts.py ${text_out}
          ${PELLUNATO_TEXT_FILES}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/texts/gen_texts.py ${PELLUNATO_TEXT_FILES}
  COMMENT "Converting the texts of assets/text to Shift-JIS"
  VERBATIM)
target_sources(pellunato_game PRIVATE ${text_out}/text_keys.h ${text_out}/text_table.cpp)
if(PELLUNATO_BUILD_TESTS)
  add_test(NAME text_converter
           COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/texts/test_gen_texts.py)
  set_tests_properties(text_converter PROPERTIES LABELS texts)
  # The table the game was built with, read back against the files.
  add_test(NAME text_round_trip
           COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/texts/text_round_trip.py
                   ${text_out}/text_table.cpp ${PELLUNATO_TEXT_FILES})
  set_tests_properties(text_round_trip PROPERTIES LABELS "texts;core")
endif()
