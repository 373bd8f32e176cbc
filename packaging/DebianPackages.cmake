# CPack's Debian packages, one per install component (cpack -G DEB, or
# scripts/package.sh). Library dependencies come from the binaries
# (dpkg-shlibdeps); what the binaries cannot tell is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELDRIN_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${VELDRIN_PACKAGED_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME veldrin)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The fonts are opened by name through fontconfig at run time, so
# dpkg-shlibdeps cannot see them: DejaVu Sans Bold for the menus, and for the
# heads-up panel Nimbus Sans Narrow Bold or, failing it, DejaVu Sans Condensed
# Bold.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-urw-base35 | fonts-dejavu-extra")
# Sending a score opens the browser with xdg-open, and the launcher gives the
# score a local table when veldrin-scores is installed; the game plays without
# either. notify-send tells a player without a sound device why it is silent.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "xdg-utils")
if(server IN_LIST VELDRIN_PACKAGED_COMPONENTS)
  set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "xdg-utils, veldrin-scores")
endif()
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS "libnotify-bin")
set(CPACK_COMPONENT_GAME_DESCRIPTION "3D mahjong solitaire with tracker music
Veldrin stacks 144 tiles in up to five layers, after a classic pyramid or a
cube, in a full-screen OpenGL window; the board turns with the mouse. Remove
pairs of free, matching tiles: quick follow-ups score a combo bonus, a pair
can be taken back and the remaining tiles re-dealt. Music plays from a
playlist of tracker modules, with sound effects for every move, and the best
score of a run can be sent to an internet high-score table.
.
A setup program picks the display mode, volumes, background and playlist.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME veldrin-scores)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION games)
# The local table's script asks with curl whether a table answers.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "curl")
set(CPACK_COMPONENT_SERVER_DESCRIPTION "high-score table server for Veldrin
veldrin-scores is the web server that receives the scores the Veldrin game
sends when a player quits, checks their signature, stores each once and
shows the table page. It keeps the table in a SQLite file for one machine,
or in PostgreSQL for several server processes behind a proxy.
.
With the veldrin package installed beside it, the game's launcher starts a
table for the player on loopback when the game is built without a public one,
so a score sent at the end of a run lands there.")

include(CPack)
