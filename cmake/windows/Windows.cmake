# The Windows release, cross-built with MinGW-w64 (scripts/windows.sh): kelvarin.exe without a
# console window, with the game's icon and version details as resources, linked statically
# except for OpenAL Soft's DLL, and a zip that a player unpacks and runs.

include(${CMAKE_CURRENT_LIST_DIR}/HostTools.cmake)

# The C and C++ runtimes and winpthread go inside the programs: a player needs no MinGW DLLs.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -static")

# A double-click opens no console window. Started from a console, the program still writes its
# diagnostics there (console.cpp) or into a redirect.
set_target_properties(kelvarin PROPERTIES WIN32_EXECUTABLE ON)
target_sources(kelvarin PRIVATE ${CMAKE_SOURCE_DIR}/packaging/windows/console.cpp)

# --- Icon and version resource -----------------------------------------------------------------

find_program(KELVARIN_CONVERT convert)
if(NOT KELVARIN_CONVERT)
    message(FATAL_ERROR "ImageMagick's convert is missing: apt-get install imagemagick")
endif()
set(KELVARIN_ICON_DIR ${CMAKE_BINARY_DIR}/packaging)
set(KELVARIN_ICO ${KELVARIN_ICON_DIR}/kelvarin.ico)
# The sizes Explorer and the taskbar pick from, each drawn at its own size rather than scaled.
set(KELVARIN_ICON_SIZES 16 24 32 48 64 256)
set(KELVARIN_ICON_PNGS "")
set(KELVARIN_ICON_COMMANDS "")
foreach(size IN LISTS KELVARIN_ICON_SIZES)
    list(APPEND KELVARIN_ICON_PNGS ${KELVARIN_ICON_DIR}/kelvarin-${size}.png)
    list(APPEND KELVARIN_ICON_COMMANDS
        COMMAND kelvarin_icongen ${size} ${KELVARIN_ICON_DIR}/kelvarin-${size}.png)
endforeach()
add_custom_command(OUTPUT ${KELVARIN_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVARIN_ICON_DIR}
    ${KELVARIN_ICON_COMMANDS}
    COMMAND ${KELVARIN_CONVERT} ${KELVARIN_ICON_PNGS} ${KELVARIN_ICO}
    DEPENDS kelvarin_icongen
    COMMENT "Drawing the icon for kelvarin.exe"
    VERBATIM)
add_custom_target(kelvarin_icon ALL DEPENDS ${KELVARIN_ICO})

configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/kelvarin.rc.in
    ${KELVARIN_ICON_DIR}/kelvarin.rc @ONLY)
target_sources(kelvarin PRIVATE ${KELVARIN_ICON_DIR}/kelvarin.rc)
set_source_files_properties(${KELVARIN_ICON_DIR}/kelvarin.rc PROPERTIES OBJECT_DEPENDS ${KELVARIN_ICO})
add_dependencies(kelvarin kelvarin_icon)

# --- OpenAL Soft's DLL beside the programs -------------------------------------------------------

find_file(KELVARIN_OPENAL_DLL OpenAL32.dll PATH_SUFFIXES bin)
if(NOT KELVARIN_OPENAL_DLL)
    message(FATAL_ERROR "OpenAL32.dll not found: build the dependencies with scripts/windows.sh")
endif()
# The programs and the tests run from the build folder, where Windows looks for DLLs first.
add_custom_command(TARGET kelvarin POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KELVARIN_OPENAL_DLL} $<TARGET_FILE_DIR:kelvarin>
    VERBATIM)

# --- The zip ------------------------------------------------------------------------------------

configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in
    ${CMAKE_BINARY_DIR}/packaging/README.txt @ONLY)

install(TARGETS kelvarin RUNTIME DESTINATION .)
install(FILES ${KELVARIN_OPENAL_DLL} DESTINATION .)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# The MinGW-w64 runtime (CRT, winpthreads) and GCC's runtime libraries (libgcc, libstdc++, under
# the GCC Runtime Library Exception) are linked into the programs.
include(${CMAKE_SOURCE_DIR}/cmake/Licenses.cmake)
kelvarin_install_licenses(${KELVARIN_WINDOWS_PREFIX}
    MinGW-w64-runtime=/usr/share/doc/mingw-w64-common/copyright
    GCC-runtime=/usr/share/doc/gcc-mingw-w64-base/copyright)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kelvarin)
set(CPACK_PACKAGE_VENDOR "The Kelvarin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D arena shooter with a shape-shifting ship")
set(CPACK_PACKAGE_FILE_NAME kelvarin-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
# Unzipping gives one folder with everything in it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(KELVARIN_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package CACHE PATH "Where the zip is written")
set(CPACK_PACKAGE_DIRECTORY ${KELVARIN_PACKAGE_DIR})
include(CPack)

# --- Tests --------------------------------------------------------------------------------------

# The test programs run under Wine, in a Wine prefix of the build's own. Their tests are listed
# when CTest runs (under Wine, on its display), not while building.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_SOURCE_DIR}/tests/windows/wine.sh ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
