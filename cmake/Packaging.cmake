# Installing like a desktop game: the program under libexec, its Resources under
# share/kelvarin, a launcher that starts it from there, a menu entry, an icon, a manual page,
# software-centre metadata and the copyright and changelog files. The Debian package holds the
# same files, with the launcher in /usr/games where Debian places games.
include(GNUInstallDirs)

set(KELVARIN_APP_ID io.github.kelvarin.Kelvarin)
set(KELVARIN_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kelvarin)
set(KELVARIN_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kelvarin)
# Not CMAKE_INSTALL_DOCDIR: that is named after the project, and Debian wants the package's name.
set(KELVARIN_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvarin)
set(KELVARIN_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# Nobody is named by default: the address is under .invalid, a top-level domain reserved never
# to exist (RFC 2606), so mail to it reaches no one instead of a stranger who owns a guessed
# domain. Lintian accepts it (it rejects hosts like localhost). Whoever publishes a package sets
# their own.
set(KELVARIN_PACKAGE_MAINTAINER "Kelvarin developers <packages@kelvarin.invalid>"
    CACHE STRING "Maintainer field of the Debian package: \"Name <address>\"")
# Software centres fetch screenshots by web address; the ones in docs/screenshots are addressed
# by their path under this base, where the repository's files are served. The default is a
# placeholder under .invalid as well, since the project's public address is not settled.
set(KELVARIN_REPOSITORY_FILES_URL "https://kelvarin.invalid"
    CACHE STRING "Web address under which the repository's files (docs/screenshots) are served")
# Software centres link the game's page; a placeholder under .invalid until there is one.
set(KELVARIN_HOMEPAGE_URL "https://kelvarin.invalid"
    CACHE STRING "Web address of the game's home page, shown by software centres")

add_executable(kelvarin_icongen tools/icongen/main.cpp)
target_link_libraries(kelvarin_icongen PRIVATE sfml-graphics)
# The icon is painted with the game's own colours.
target_include_directories(kelvarin_icongen PRIVATE ${CMAKE_SOURCE_DIR}/src)
set(KELVARIN_ICON ${KELVARIN_PACKAGING_OUT}/kelvarin.png)
add_custom_command(OUTPUT ${KELVARIN_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVARIN_PACKAGING_OUT}
    COMMAND kelvarin_icongen 256 ${KELVARIN_ICON}
    DEPENDS kelvarin_icongen
    COMMENT "Drawing the icon")
add_custom_target(kelvarin_icon ALL DEPENDS ${KELVARIN_ICON})

# The launcher reaches the data and the program relative to its own folder. bin and games are
# both one level under the prefix, so one launcher serves both.
file(RELATIVE_PATH KELVARIN_BIN_TO_DATA
    /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KELVARIN_DATA_DIR})
file(RELATIVE_PATH KELVARIN_BIN_TO_PROGRAM
    /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KELVARIN_PROGRAM_DIR}/kelvarin)
configure_file(packaging/kelvarin.in ${KELVARIN_PACKAGING_OUT}/kelvarin @ONLY)

# Debian wants manual pages and changelogs compressed with gzip -9n: the most, and without the
# file's name and time, so that two builds give the same bytes.
configure_file(packaging/kelvarin.6 ${KELVARIN_PACKAGING_OUT}/kelvarin.6 @ONLY)
set(KELVARIN_MANPAGE_GZ ${KELVARIN_PACKAGING_OUT}/kelvarin.6.gz)
set(KELVARIN_CHANGELOG_GZ ${KELVARIN_PACKAGING_OUT}/changelog.gz)
add_custom_command(OUTPUT ${KELVARIN_MANPAGE_GZ}
    COMMAND gzip -9n -c ${KELVARIN_PACKAGING_OUT}/kelvarin.6 > ${KELVARIN_MANPAGE_GZ}
    DEPENDS ${KELVARIN_PACKAGING_OUT}/kelvarin.6
    COMMENT "Compressing the manual page")
add_custom_command(OUTPUT ${KELVARIN_CHANGELOG_GZ}
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${KELVARIN_CHANGELOG_GZ}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the changelog")
add_custom_target(kelvarin_docs ALL DEPENDS ${KELVARIN_MANPAGE_GZ} ${KELVARIN_CHANGELOG_GZ})

set(KELVARIN_METAINFO ${KELVARIN_PACKAGING_OUT}/${KELVARIN_APP_ID}.metainfo.xml)
configure_file(packaging/${KELVARIN_APP_ID}.metainfo.xml.in ${KELVARIN_METAINFO} @ONLY)

install(TARGETS kelvarin RUNTIME DESTINATION ${KELVARIN_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources DESTINATION ${KELVARIN_DATA_DIR})
install(FILES packaging/${KELVARIN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KELVARIN_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
    RENAME ${KELVARIN_APP_ID}.png)
install(FILES ${KELVARIN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KELVARIN_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
include(${CMAKE_CURRENT_LIST_DIR}/Licenses.cmake)
kelvarin_install_copyright(${KELVARIN_DOC_DIR})
install(FILES ${KELVARIN_CHANGELOG_GZ} DESTINATION ${KELVARIN_DOC_DIR})

# The launcher: PREFIX/bin for an install into a prefix (~/.local/bin is on a user's PATH,
# ~/.local/games is not), /usr/games in the package. The package's copy belongs to a component
# that a plain install leaves out; the package takes it instead of the other.
install(PROGRAMS ${KELVARIN_PACKAGING_OUT}/kelvarin DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT launcher_bin)
install(PROGRAMS ${KELVARIN_PACKAGING_OUT}/kelvarin DESTINATION games
    COMPONENT launcher_games EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvarin)
set(CPACK_PACKAGE_VENDOR "Kelvarin developers")
set(CPACK_PACKAGE_CONTACT "${KELVARIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D arena shooter with a shape-shifting ship")
# Read here rather than named as CPACK_PACKAGE_DESCRIPTION_FILE, which CPack escapes as XML.
file(READ packaging/description.txt CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# One package of every component but the prefix launcher.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified launcher_games)
# The debug information stays in the build; the package gets the program without it.
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps names the exact SFML and OpenAL runtime packages the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
