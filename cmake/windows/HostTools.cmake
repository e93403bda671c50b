# The tools that run during a cross build (the sound generator, the icon drawer) cannot be the
# cross-compiled ones: they come from a native build of this project on the build machine, which
# scripts/windows.sh makes in build-windows/host. The sounds are then the very bytes of the native
# build's.
include_guard(GLOBAL)

set(KELVARIN_HOST_TOOLS_DIR "" CACHE PATH
    "Folder of a native build of Kelvarin holding kelvarin_sfxgen and kelvarin_icongen")
foreach(tool sfxgen icongen)
    set(path ${KELVARIN_HOST_TOOLS_DIR}/kelvarin_${tool})
    if(NOT KELVARIN_HOST_TOOLS_DIR OR NOT EXISTS ${path})
        message(FATAL_ERROR "No kelvarin_${tool} for this machine in '${KELVARIN_HOST_TOOLS_DIR}': "
            "set KELVARIN_HOST_TOOLS_DIR to a native build (scripts/windows.sh does)")
    endif()
    add_executable(kelvarin_${tool} IMPORTED GLOBAL)
    set_target_properties(kelvarin_${tool} PROPERTIES IMPORTED_LOCATION ${path})
endforeach()
