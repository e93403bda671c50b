# The portable Linux build (scripts/portable.sh, the "portable" preset): one folder that a player
# unpacks anywhere and runs. `cmake --install --strip` lays it out, scripts/portable.sh packs it:
#
#     kelvarin          the program, SFML, FreeType, ogg, vorbis, FLAC and libstdc++ inside
#     libopenal.so.1    OpenAL Soft, found beside the program through its RUNPATH $ORIGIN: its
#                       licence (LGPL) lets a player replace it
#     Resources/        the fonts and sounds, read beside the program
#     LICENSE, README.txt, licenses/
include(${CMAKE_CURRENT_LIST_DIR}/Licenses.cmake)

# The real file, under the soname the program asks for; only the prefix the libraries were built
# into is searched, never the build machine's own OpenAL.
find_file(KELVARIN_OPENAL_LIBRARY libopenal.so.1 PATHS ${KELVARIN_LIBRARIES_PREFIX}
    PATH_SUFFIXES lib NO_DEFAULT_PATH)
if(NOT KELVARIN_OPENAL_LIBRARY)
    message(FATAL_ERROR "libopenal.so.1 not found in ${KELVARIN_LIBRARIES_PREFIX}/lib: build the "
        "libraries with scripts/portable.sh")
endif()
get_filename_component(KELVARIN_OPENAL_LIBRARY_FILE ${KELVARIN_OPENAL_LIBRARY} REALPATH)

configure_file(${CMAKE_SOURCE_DIR}/packaging/portable/README.txt.in
    ${CMAKE_BINARY_DIR}/packaging/README.txt @ONLY)

install(TARGETS kelvarin RUNTIME DESTINATION .)
# Stripped when the library was installed into the prefix.
install(FILES ${KELVARIN_OPENAL_LIBRARY_FILE} DESTINATION . RENAME libopenal.so.1)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)
# libstdc++ and libgcc are linked in, under the GCC Runtime Library Exception.
kelvarin_install_licenses(${KELVARIN_LIBRARIES_PREFIX}
    GCC-runtime=/usr/share/doc/libgcc-s1/copyright)
