# The game's code in one library; each layer's folder adds its sources with
# pellunato_game_sources. A program links it with one kit backend:
# pellunato_kit_sdl or pellunato_kit_headless.
add_library(pellunato_game STATIC)
target_include_directories(pellunato_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pellunato_game PUBLIC pellunato_kit_common)
