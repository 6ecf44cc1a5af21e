# Installing the game (cmake --install build --prefix P) and packaging it as
# a .deb (cpack in the build folder). The layout:
#
#   bin/quarkfall                                the game
#   share/quarkfall/{clp,wav,quarkfall.cfg}      what it reads; the game finds
#                                                it at ../share/quarkfall/
#   share/applications/, share/metainfo/        the menu entry and its AppStream data
#   share/icons/hicolor/NxN/apps/quarkfall.png   icons drawn by qfassets
#   share/man/man6/quarkfall.6.gz                the manual page
#
# The player's settings file goes to the user's data folder, never here.
include(GNUInstallDirs)
set(QF_APP_ID org.example.quarkfall)
set(QF_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/assets/desktop)

install(TARGETS quarkfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QF_RUNTIME_DIR}/clp ${QF_RUNTIME_DIR}/wav DESTINATION ${CMAKE_INSTALL_DATADIR}/quarkfall)
install(FILES ${QF_RUNTIME_DIR}/quarkfall.cfg DESTINATION ${CMAKE_INSTALL_DATADIR}/quarkfall)
install(DIRECTORY ${QF_RUNTIME_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${QF_DESKTOP_DIR}/${QF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QF_DESKTOP_DIR}/${QF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages are installed compressed, as Debian's policy asks.
set(QF_MAN_PAGE ${CMAKE_BINARY_DIR}/quarkfall.6.gz)
add_custom_command(OUTPUT ${QF_MAN_PAGE}
  COMMAND gzip -9n -c ${QF_DESKTOP_DIR}/quarkfall.6 > ${QF_MAN_PAGE}
  DEPENDS ${QF_DESKTOP_DIR}/quarkfall.6 VERBATIM)
add_custom_target(man_page ALL DEPENDS ${QF_MAN_PAGE})
install(FILES ${QF_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The version is the one the intro shows.
file(STRINGS ${CMAKE_SOURCE_DIR}/screens/intro_wnd.cpp QF_VERSION_LINE REGEX "kVersionText = \"Version ")
string(REGEX REPLACE ".*Version ([0-9.]+).*" "\\1" QF_VERSION "${QF_VERSION_LINE}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarkfall)
set(CPACK_PACKAGE_VERSION ${QF_VERSION})
set(CPACK_PACKAGE_VENDOR "The 3D Quarkfall developers")
set(CPACK_PACKAGE_CONTACT "The 3D Quarkfall developers <games@quarkfall.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D arcade puzzle game: shoot atoms into groups of three")
# The summary above is the first line; CPack indents these after it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Atoms of six colours drift in a slowly turning cube and stick together into
molecules; shoot atoms from a launcher so that three or more of one colour
explode. Three levels, two game kinds, top-ten tables and a demo mode.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quarkfall.example.org/)
# The shared libraries' packages come from dpkg-shlibdeps; the fonts the
# text is drawn with (metric twins of the faces the screens name) are data.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
