# How the game links for the browser. The page (scripts/web/) loads
# pellunato.js, which loads pellunato.wasm; the data archives and the font
# come in a package of their own (scripts/build-web packs them).
#
# ASYNCIFY lets the game's frame loops and waits run unchanged: a nap
# (web/sdl/nap.cpp), SDL_Delay, a fetch and an fsync unwind to the browser
# and resume. Its stack holds the unwound frames of the deepest scene.
target_link_options(pellunato_kit_sdl INTERFACE
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFETCH=1
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  # What SDL's own JavaScript calls without asking the linker for it (a
  # file: the names begin with $, which the shell would expand).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl_library_funcs.json
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/save_storage.js")
