# Cross-builds for wasm32 with Debian's emscripten, on its own platform file. No emscripten
# port is used: ports download what they build. Every program of such a build (the headless
# program, the test programs) runs under node and sees the real file system, so that a path on
# its command line means what it means to the Linux build; the page's program sets its own.
find_program(OSSIVANT_EMCC emcc REQUIRED)
file(REAL_PATH ${OSSIVANT_EMCC} emcc_file)
get_filename_component(emscripten_root ${emcc_file} DIRECTORY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emscripten runs its JavaScript tools on node with modules (acorn) that live in
# Debian's node folder, which a node of another packaging does not search by itself.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Synchronous start-up: a node of today would fetch the .wasm by URL, which a file path is not.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1")
