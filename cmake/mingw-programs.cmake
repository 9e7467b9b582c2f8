# What the Windows build makes beside the headless ossivant.exe: the screen saver ossivant.scr
# (the Win32 host, its Windows resources, wWinMain as its entry, everything linked in), the
# installer and the zip a Windows user downloads.
enable_language(RC)
set(win32_folder ${PROJECT_SOURCE_DIR}/src/platform/host/win32)
set(OSSIVANT_ICON ${PROJECT_SOURCE_DIR}/resources/kardax.ico)
set(OSSIVANT_MANIFEST ${win32_folder}/ossivant.manifest)
configure_file(${win32_folder}/ossivant_scr.rc.in ${PROJECT_BINARY_DIR}/generated/ossivant_scr.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/generated/ossivant_scr.rc PROPERTIES
  OBJECT_DEPENDS "${OSSIVANT_ICON};${OSSIVANT_MANIFEST}")

# The headless program is ossivant.exe, its command line the Linux program's headless one.
if(TARGET ossivant-headless)
  set_target_properties(ossivant-headless PROPERTIES OUTPUT_NAME ossivant)
endif()

file(GLOB win32_host CONFIGURE_DEPENDS ${win32_folder}/*.cpp)
list(REMOVE_ITEM win32_host ${win32_folder}/saver_arguments.cpp)
add_executable(ossivant-scr WIN32 ${win32_host} ${PROJECT_BINARY_DIR}/generated/ossivant_scr.rc)
set_target_properties(ossivant-scr PROPERTIES OUTPUT_NAME ossivant SUFFIX .scr)
target_include_directories(ossivant-scr PRIVATE ${PROJECT_SOURCE_DIR}/src/platform)
target_compile_options(ossivant-scr PRIVATE ${strict_warnings})
# The release build, which users download, carries no symbols.
target_link_options(ossivant-scr PRIVATE -municode $<$<CONFIG:Release>:-s>)
target_link_libraries(ossivant-scr PRIVATE saver_arguments host_start host_shared ossivant_system ossivant_resources
                                           winmm shell32 ole32 uuid)

# A small window of its own that lives for a while, for the tests of the settings preview.
add_executable(preview-parent WIN32 ${PROJECT_SOURCE_DIR}/tests/wine/preview_parent/preview_parent.cpp)
target_link_options(preview-parent PRIVATE -municode)

set(package_folder ${PROJECT_BINARY_DIR}/package)
set(readme ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt)
set(zip ${PROJECT_BINARY_DIR}/ossivant-${PROJECT_VERSION}-windows.zip)
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:ossivant-scr> ${readme} ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_folder} ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ossivant.scr README.txt
  DEPENDS ossivant-scr ${readme}
  COMMENT "Packing ${zip}")
set(packages ${zip})

find_program(MAKENSIS makensis)
if(MAKENSIS)
  set(installer ${PROJECT_BINARY_DIR}/ossivant-${PROJECT_VERSION}-setup.exe)
  add_custom_command(OUTPUT ${installer}
    COMMAND ${MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSCR=$<TARGET_FILE:ossivant-scr> -DREADME=${readme}
            -DICON=${OSSIVANT_ICON} -DOUTFILE=${installer} ${PROJECT_SOURCE_DIR}/packaging/windows/ossivant.nsi
    DEPENDS ossivant-scr ${readme} ${PROJECT_SOURCE_DIR}/packaging/windows/ossivant.nsi
    COMMENT "Making the installer ${installer}")
  list(APPEND packages ${installer})
endif()
add_custom_target(windows_packages ALL DEPENDS ${packages})
