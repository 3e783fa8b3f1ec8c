# The Debian package: cpack -G DEB in a build folder makes
# vindrella_<version>_amd64.deb with the programs in /usr/lib/vindrella,
# their help and the example regatta in /usr/share/vindrella, both programs
# on PATH, stripped binaries and the run-time libraries found by
# dpkg-shlibdeps. Qt's SQLite driver, the German Qt texts and the fonts of
# the lists are loaded at run time, so they are named here.
# scripts/check-package builds it from a build folder of its own, compiled
# with Debian's hardening flags (dpkg-buildflags).
include(GNUInstallDirs)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vindrella)
set(CPACK_PACKAGE_VERSION ${VINDRELLA_VERSION})
set(CPACK_PACKAGE_VENDOR Vindrella)
set(CPACK_PACKAGE_CONTACT "Vindrella <vindrella@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Auswertung von Segel- und Surfregatten")
# Below the summary, in lines of at most 80 characters, as the package
# tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vindrella führt das Wettfahrtbüro einer Segel- oder Surfregatta: Klassen,
Meldungen, Protokolle, Ergebnisse, Wertung und Listen. vindrella-cli wertet
und druckt ohne Fenster.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VINDRELLA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-translations-l10n, fonts-liberation2")
# Without the Wayland plugin every start on a Wayland desktop warns and
# falls back to X11.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
# The tools the package is made with: a missing one fails the package
# instead of leaving its Depends line short.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/packagetools.cmake)

# The copyright file and the changelog every Debian package carries.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vindrella)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in
               ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
    COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/debian/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
    COMMENT "changelog.gz" VERBATIM)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
              ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${doc_dir})
include(CPack)
