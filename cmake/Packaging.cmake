# The Debian package: `cpack -G DEB` in the build folder makes clickmonger_<version>_amd64.deb.
# Every install also gets the two files Debian asks of any package: the manual page and the
# licence in Debian's machine-readable form. The changelog goes into the package only.

set(CPACK_PACKAGE_NAME clickmonger)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Clickmonger Team")
set(CPACK_PACKAGE_CONTACT "The Clickmonger Team <team@clickmonger.invalid>")

# Debian wants manual pages and changelogs compressed to the maximum, without a time stamp.
function(clickmonger_gzip source target)
  execute_process(COMMAND gzip -9 --no-name --stdout ${source}
    OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

configure_file(${PROJECT_SOURCE_DIR}/assets/clickmonger.6.in clickmonger.6 @ONLY)
clickmonger_gzip(${PROJECT_BINARY_DIR}/clickmonger.6 ${PROJECT_BINARY_DIR}/clickmonger.6.gz)
install(FILES ${PROJECT_BINARY_DIR}/clickmonger.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# The licence as a copyright file: holder from its copyright line, text as an indented block
# in which an empty line is written as a lone dot.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n+(.*)$")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) <holder>\" line")
endif()
set(licence_holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" licence_text)
string(REGEX REPLACE "\n\n+" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/clickmonger COMPONENT game)

# A version without a Debian revision makes a native package, whose changelog is changelog.gz.
execute_process(COMMAND date --utc --rfc-email --date=${CLICKMONGER_RELEASE_DATE}
  OUTPUT_VARIABLE release_date_rfc2822 OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in changelog @ONLY)
clickmonger_gzip(${PROJECT_BINARY_DIR}/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/clickmonger COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only the game's files and the changelog: whatever tests or benchmarks install stays out.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};game;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "comic single-player clicker role-playing game")
set(CPACK_PACKAGE_DESCRIPTION [[
Clickmonger is a role-playing game with exactly one real action: clicking
the big bronze button. Every click brings the next level closer, and every
level grows thirty silly stats, from wellness points to booger flinging.

Every eleventh click the dungeon answers with a line of narration or a
question that wants a Yes or a No. Beat the bosses waiting before levels 100
and 200 and see how long your hero lasts.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The audio module is in the package, so its libpulse is found here though the game loads it
# only at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so invisible to shlibdeps: the windows are laid out for Arial's metrics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# On a Wayland desktop the game is a native Wayland client (docs/ARCHITECTURE.md says why);
# without Qt's Wayland plugin it still plays, through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pulseaudio | pipewire-pulse")
include(CPack)
