# The Debian package: cpack -G DEB in the build folder makes
# vindrella_<version>_amd64.deb with the program folder under /usr/lib,
# both programs on PATH, stripped binaries and the run-time libraries found
# by dpkg-shlibdeps. Qt's SQLite driver, the German Qt texts and the fonts of
# the lists are loaded at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vindrella)
set(CPACK_PACKAGE_VERSION ${VINDRELLA_VERSION})
set(CPACK_PACKAGE_VENDOR Vindrella)
set(CPACK_PACKAGE_CONTACT "Vindrella <vindrella@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Auswertung von Segel- und Surfregatten")
set(CPACK_PACKAGE_DESCRIPTION
    "Vindrella führt das Wettfahrtbüro einer Segel- oder Surfregatta: Klassen, Meldungen, Protokolle, Ergebnisse, Wertung und Listen. vindrella-cli wertet und druckt ohne Fenster.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
