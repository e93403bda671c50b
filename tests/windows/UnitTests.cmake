# The unit test programs of the Windows build, run under Wine (tests/windows/wine.sh is the
# emulator that cmake/windows/Windows.cmake names) by tests/windows/run.sh.

# The asset tests run the sound generator too: the build machine's, which writes the sounds.
if(TARGET tests_resources)
    target_compile_definitions(tests_resources PRIVATE
        KELVARIN_SFXGEN="$<TARGET_FILE:kelvarin_sfxgen>")
endif()
