# The Debian package: `cpack -G DEB` in a build folder configured with CMAKE_INSTALL_PREFIX=/usr
# and the programs in /usr/games
# (the preset `package` does this), checked by packaging/check-deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zod)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Z O D ! developers")
set(CPACK_PACKAGE_CONTACT "The Z O D ! developers <zod@zodgame.github.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wargame of the galleys of Athens and Sparta")
set(CPACK_PACKAGE_DESCRIPTION
    "You command the galleys of Athens, and the computer commands Sparta. Turn\n"
    "your ships and set their speed while the fleets row in short steps: ram,\n"
    "rake the enemy's oars, grapple and board, and keep your rowers from\n"
    "tiring. Single battles and a campaign of four, a high-score table, and\n"
    "tunes on a square-wave speaker, in the four colours of a 1980s PC.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/zodgame/zod")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Debian wants the changelog and the manual pages compressed, and the three programs' pages as
# links to the one page: done in the staging folder, so that a plain install stays as it is.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/prepare-deb.cmake)
set(ZOD_DEB_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog)
include(CPack)
