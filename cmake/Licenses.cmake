# The licence texts a package carries beside the game's own, for all three packages.
#
# The portable Linux folder and the Windows zip bring their libraries with them: each one's texts
# (kept in the prefix the libraries were built into, by scripts/lib/third_party.sh, under
# licenses/<source package>) under the name a player recognises (third_party/libraries.txt),
# the compiler's runtime libraries linked into the program, and the pad database the game's pad
# table is drawn from, all in a folder "licenses". The Debian package links Debian's own
# libraries, whose packages bring their texts: its copyright file states the game's, the fonts'
# and the pad database's.
#
# kelvarin_install_licenses(<libraries prefix> <runtime>...): the first two for a package that
# brings its libraries, each <runtime> "<folder name>=<licence file>".
function(kelvarin_install_licenses prefix)
    file(STRINGS ${PROJECT_SOURCE_DIR}/third_party/libraries.txt rows REGEX "^[^#]")
    foreach(row IN LISTS rows)
        string(REGEX MATCHALL "[^ ]+" fields "${row}")
        list(GET fields 0 package)
        list(GET fields 1 shipped_as)
        if(NOT IS_DIRECTORY ${prefix}/licenses/${package})
            message(FATAL_ERROR "No licence texts of ${package} in ${prefix}/licenses: "
                "build the libraries with scripts/portable.sh or scripts/windows.sh")
        endif()
        install(DIRECTORY ${prefix}/licenses/${package}/ DESTINATION licenses/${shipped_as})
    endforeach()
    foreach(runtime IN LISTS ARGN)
        string(REPLACE "=" ";" runtime "${runtime}")
        list(GET runtime 0 folder)
        list(GET runtime 1 text)
        if(NOT EXISTS ${text})
            message(FATAL_ERROR "The licence of ${folder}, ${text}, is missing")
        endif()
        install(FILES ${text} DESTINATION licenses/${folder})
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/third_party/gamecontrollerdb/LICENSE
        DESTINATION licenses/SDL_GameControllerDB)
endfunction()

# kelvarin_install_copyright(<destination>): the Debian package's copyright file.
function(kelvarin_install_copyright destination)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${destination})
endfunction()
