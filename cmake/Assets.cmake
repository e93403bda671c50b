# The game's assets, made or gathered at build time into Resources/ beside the program:
# the sound effects come from our own synthesizer, the fonts from Debian's font packages.

set(KELVARIN_RESOURCES_DIR ${CMAKE_BINARY_DIR}/Resources)
set(KELVARIN_SOUNDS_DIR ${KELVARIN_RESOURCES_DIR}/Sounds)
set(KELVARIN_FONTS_DIR ${KELVARIN_RESOURCES_DIR}/Fonts)

# --- Sound effects -------------------------------------------------------------------------

if(CMAKE_CROSSCOMPILING)
    # The generator must run on the build machine: a native build of it is imported.
    include(${CMAKE_CURRENT_LIST_DIR}/windows/HostTools.cmake)
else()
    file(GLOB KELVARIN_SFXGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sfxgen/*.cpp)
    add_executable(kelvarin_sfxgen ${KELVARIN_SFXGEN_SOURCES})
    # No fused multiply-add: the samples must come out bit for bit the same on every machine.
    # A compiler without the flag is left to its default.
    kelvarin_supported_flags(KELVARIN_SFXGEN_FLAGS -ffp-contract=off)
    target_compile_options(kelvarin_sfxgen PRIVATE ${KELVARIN_SFXGEN_FLAGS})
endif()

set(KELVARIN_SOUND_NAMES
    beep beep2 beep3 boom circlewall ding gameover hit intro1 intro ouch pew2 shift2)
set(KELVARIN_SOUND_FILES "")
foreach(name IN LISTS KELVARIN_SOUND_NAMES)
    list(APPEND KELVARIN_SOUND_FILES ${KELVARIN_SOUNDS_DIR}/${name}.wav)
endforeach()

add_custom_command(
    OUTPUT ${KELVARIN_SOUND_FILES}
    COMMAND kelvarin_sfxgen ${KELVARIN_SOUNDS_DIR}
    DEPENDS kelvarin_sfxgen
    COMMENT "Synthesizing the sound effects into Resources/Sounds"
    VERBATIM)

# --- Fonts ---------------------------------------------------------------------------------

# Looks up a packaged font and its copyright file; stops configuring with the package to
# install when the font is missing. The cache entry is named after the file, so choosing
# another font searches afresh.
function(kelvarin_find_font variable file_name font_dir package)
    string(MAKE_C_IDENTIFIER "KELVARIN_FONT_PATH_${file_name}" cached)
    # The fonts are files of the build machine, also when cross-building.
    find_file(${cached} NAMES ${file_name} PATHS ${font_dir} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${cached})
        message(FATAL_ERROR
            "Font ${file_name} not found in ${font_dir}: install the Debian package "
            "${package} (apt-get install ${package}).")
    endif()
    set(license /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${license})
        message(FATAL_ERROR
            "Licence ${license} not found: reinstall the Debian package ${package}.")
    endif()
    set(${variable} ${${cached}} PARENT_SCOPE)
    set(${variable}_LICENSE ${license} PARENT_SCOPE)
endfunction()

# Quicksand Bold: clean and solid from 16 to 72 px; 3270: a terminal-style mono for the overlay.
kelvarin_find_font(KELVARIN_FONT_MAIN Quicksand-Bold.ttf
    /usr/share/fonts/truetype/quicksand fonts-quicksand)
kelvarin_find_font(KELVARIN_FONT_MONO 3270-Regular.ttf
    /usr/share/fonts/truetype/3270 fonts-3270)

set(KELVARIN_FONT_FILES "")

# Copies a font under the name the game reads, with its licence beside it.
function(kelvarin_install_font source license target_stem)
    set(font_out ${KELVARIN_FONTS_DIR}/${target_stem}.ttf)
    set(license_out ${KELVARIN_FONTS_DIR}/${target_stem}.LICENSE.txt)
    add_custom_command(
        OUTPUT ${font_out} ${license_out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVARIN_FONTS_DIR}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${font_out}
        COMMAND ${CMAKE_COMMAND} -E copy ${license} ${license_out}
        DEPENDS ${source} ${license}
        COMMENT "Installing ${target_stem} into Resources/Fonts"
        VERBATIM)
    set(KELVARIN_FONT_FILES ${KELVARIN_FONT_FILES} ${font_out} ${license_out} PARENT_SCOPE)
endfunction()

kelvarin_install_font(${KELVARIN_FONT_MAIN} ${KELVARIN_FONT_MAIN_LICENSE} Reactor-Sans)
kelvarin_install_font(${KELVARIN_FONT_MONO} ${KELVARIN_FONT_MONO_LICENSE} VCR_OSD_MONO)

# --- The target everything else waits for --------------------------------------------------

add_custom_target(kelvarin_assets ALL DEPENDS ${KELVARIN_SOUND_FILES} ${KELVARIN_FONT_FILES})
add_dependencies(kelvarin kelvarin_assets)
