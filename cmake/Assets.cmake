# The game's assets, made or gathered at build time into Resources/ beside the program:
# the sound effects come from our own synthesizer, the fonts from the system's font folders
# (Debian's font packages on Debian).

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

# The sounds are the ones the game names in src/resources/AssetPaths.hpp, read from there: a sound
# is its path there and its recipe in tools/sfxgen/Presets.cpp, which the generator checks
# against the names it is given.
set(KELVARIN_ASSET_PATHS ${CMAKE_SOURCE_DIR}/src/resources/AssetPaths.hpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KELVARIN_ASSET_PATHS})
file(STRINGS ${KELVARIN_ASSET_PATHS} sound_lines
    REGEX "^constexpr const char\\* Sound[A-Za-z0-9]* = \"Resources/Sounds/[^\"]+\\.wav\";")
set(KELVARIN_SOUND_NAMES "")
set(KELVARIN_SOUND_FILES "")
foreach(line IN LISTS sound_lines)
    string(REGEX REPLACE ".*\"Resources/Sounds/([^\"]+)\\.wav\".*" "\\1" name "${line}")
    list(APPEND KELVARIN_SOUND_NAMES ${name})
    list(APPEND KELVARIN_SOUND_FILES ${KELVARIN_SOUNDS_DIR}/${name}.wav)
endforeach()
if(NOT KELVARIN_SOUND_NAMES)
    message(FATAL_ERROR "No sound found in ${KELVARIN_ASSET_PATHS}")
endif()

add_custom_command(
    OUTPUT ${KELVARIN_SOUND_FILES}
    COMMAND kelvarin_sfxgen ${KELVARIN_SOUNDS_DIR} ${KELVARIN_SOUND_NAMES}
    DEPENDS kelvarin_sfxgen
    COMMENT "Synthesizing the sound effects into Resources/Sounds"
    VERBATIM)

# --- Fonts ---------------------------------------------------------------------------------

# Where fontconfig looks by default on Linux; the fonts are files of the build machine, also
# when cross-building.
set(KELVARIN_FONT_DIRS
    /usr/share/fonts /usr/local/share/fonts $ENV{HOME}/.local/share/fonts $ENV{HOME}/.fonts
    CACHE STRING "Folders searched, with their subfolders, for the game's fonts")

# Stops configuring with one line: the leading space keeps CMake from wrapping it.
function(kelvarin_asset_error text)
    message(FATAL_ERROR " ${text}")
endfunction()

# Sets the cache entry variable to the font file_name (searched for in KELVARIN_FONT_DIRS unless
# the entry is set already) and variable_LICENSE to its licence text: the one the entry names,
# else a licence file in the font's own folder, else Debian's copyright file of the package,
# else the game's own copyright file, which states the fonts' licences too.
function(kelvarin_find_font variable file_name package)
    if(NOT DEFINED CACHE{${variable}})
        set(found "")
        foreach(dir IN LISTS KELVARIN_FONT_DIRS)
            file(GLOB_RECURSE found LIST_DIRECTORIES false ${dir}/${file_name})
            if(found)
                list(SORT found)
                list(GET found 0 found)
                break()
            endif()
        endforeach()
        if(NOT found)
            string(REPLACE ";" ", " searched "${KELVARIN_FONT_DIRS}")
            kelvarin_asset_error("Font ${file_name} not found in ${searched}: set ${variable} to its path, or install it (Debian: apt-get install ${package}).")
        endif()
        set(${variable} ${found} CACHE FILEPATH "The font file ${file_name}")
    endif()
    if(NOT EXISTS "${${variable}}")
        kelvarin_asset_error("Font ${file_name} not found: ${variable} names ${${variable}}, which does not exist; set it to the font's path.")
    endif()

    if(NOT DEFINED CACHE{${variable}_LICENSE})
        get_filename_component(font_dir ${${variable}} DIRECTORY)
        set(license "")
        foreach(candidate
            ${font_dir}/OFL.txt ${font_dir}/LICENSE.txt ${font_dir}/LICENSE ${font_dir}/COPYING
            /usr/share/doc/${package}/copyright ${PROJECT_SOURCE_DIR}/packaging/copyright)
            if(EXISTS ${candidate})
                set(license ${candidate})
                break()
            endif()
        endforeach()
        set(${variable}_LICENSE ${license} CACHE FILEPATH "The licence text of ${file_name}")
    endif()
    if(NOT EXISTS "${${variable}_LICENSE}")
        kelvarin_asset_error("Licence of ${file_name} not found: set ${variable}_LICENSE to its licence text.")
    endif()
endfunction()

# Quicksand Bold: clean and solid from 16 to 72 px; 3270: a terminal-style mono for the overlay.
kelvarin_find_font(KELVARIN_FONT_MAIN Quicksand-Bold.ttf fonts-quicksand)
kelvarin_find_font(KELVARIN_FONT_MONO 3270-Regular.ttf fonts-3270)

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
