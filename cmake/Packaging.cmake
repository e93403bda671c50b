# Installing like a desktop game: the program under libexec, its Resources under
# share/kelvarin, a launcher in bin that starts it from there, a menu entry and an icon.
include(GNUInstallDirs)

set(KELVARIN_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kelvarin)
set(KELVARIN_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kelvarin)

add_executable(kelvarin_icongen tools/icongen/main.cpp)
target_link_libraries(kelvarin_icongen PRIVATE sfml-graphics)
# The icon is painted with the game's own colours.
target_include_directories(kelvarin_icongen PRIVATE ${CMAKE_SOURCE_DIR}/src)
set(KELVARIN_ICON ${CMAKE_BINARY_DIR}/packaging/kelvarin.png)
add_custom_command(OUTPUT ${KELVARIN_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND kelvarin_icongen 256 ${KELVARIN_ICON}
    DEPENDS kelvarin_icongen
    COMMENT "Drawing the icon")
add_custom_target(kelvarin_icon ALL DEPENDS ${KELVARIN_ICON})

# The launcher reaches the data and the program relative to its own folder.
file(RELATIVE_PATH KELVARIN_BIN_TO_DATA
    /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KELVARIN_DATA_DIR})
file(RELATIVE_PATH KELVARIN_BIN_TO_PROGRAM
    /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KELVARIN_PROGRAM_DIR}/kelvarin)
configure_file(packaging/kelvarin.in ${CMAKE_BINARY_DIR}/packaging/kelvarin @ONLY)

install(TARGETS kelvarin RUNTIME DESTINATION ${KELVARIN_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources DESTINATION ${KELVARIN_DATA_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/kelvarin DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/kelvarin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KELVARIN_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvarin)
set(CPACK_PACKAGE_VENDOR "Kelvarin developers")
set(CPACK_PACKAGE_CONTACT "Kelvarin developers <kelvarin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D arena shooter with a shape-shifting ship")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the exact SFML and OpenAL runtime packages the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
