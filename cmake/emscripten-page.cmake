# The page's program and the page around it, laid out in the build folder as a web server
# serves them: index.html, page.js, ossivant.js and ossivant.wasm. The program waits for the
# page's input and timers through ASYNCIFY, which lets its message loops (the show's, and those
# of its modal dialogs) give the browser its turn; it keeps its files in the page's IndexedDB.
set(web_host ${PROJECT_SOURCE_DIR}/src/platform/host/web)
add_library(host_web STATIC ${web_host}/web_backend.cpp)
target_include_directories(host_web PRIVATE ${PROJECT_SOURCE_DIR}/src/platform)
target_compile_options(host_web PRIVATE ${strict_warnings})
target_link_libraries(host_web PUBLIC host_start host_shared platform_user platform_mmsystem host_headless)

add_executable(ossivant-page ${web_host}/web_main.cpp
               # an object, so that it stands in for the storage the layer's library brings
               ${PROJECT_SOURCE_DIR}/src/platform/storage/web_storage.cpp)
set_target_properties(ossivant-page PROPERTIES OUTPUT_NAME ossivant LINK_DEPENDS ${web_host}/web_library.js)
target_include_directories(ossivant-page PRIVATE ${PROJECT_SOURCE_DIR}/src/platform)
target_compile_options(ossivant-page PRIVATE ${strict_warnings})
target_link_libraries(ossivant-page PRIVATE ossivant_system host_web ossivant_resources)
target_link_options(ossivant-page PRIVATE
  -sENVIRONMENT=web -sNODERAWFS=0 -sFILESYSTEM=0 -sWASM_ASYNC_COMPILATION=1 -sEXIT_RUNTIME=0
  -sMODULARIZE=1 -sEXPORT_NAME=createOssivant
  -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=['ossivant_web_wait']"
  --js-library ${web_host}/web_library.js)

set(page_files)
foreach(file index.html page.js)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${PROJECT_BINARY_DIR}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${file})
  list(APPEND page_files ${PROJECT_BINARY_DIR}/${file})
endforeach()
add_custom_target(page ALL DEPENDS ${page_files} ossivant-page)
