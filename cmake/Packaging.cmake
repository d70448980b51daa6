# Installing and the Debian package.
#
#     cmake --install build --prefix /usr      the program, its desktop entry, icon and docs
#     scripts/package.sh                       pontarel_<version>_<arch>.deb in build-package/
#
# The desktop entry starts the program with --default-directory, so that it
# opens in the report directory ~/Pontarel (created when missing), as
# scripts/run.sh does.
include(GNUInstallDirs)

install(TARGETS pontarel pontarel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pontarel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pontarel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The README links its screenshots as docs/screenshots/..., so they keep that
# place beside it.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/screenshots
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pontarel)
set(CPACK_PACKAGE_VENDOR "PONTAREL")
set(CPACK_PACKAGE_CONTACT "PONTAREL <pontarel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "result report of an athletics club for the veterans' team series")
set(CPACK_PACKAGE_DESCRIPTION
    "PONTAREL writes a Norwegian athletics club's yearly result report for\n\
the national veterans' team series: results typed in five event groups are\n\
scored with age-graded points, listed with sums and totals, printed and\n\
written to a text file that a small built-in editor finishes. The\n\
interface is Norwegian.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found by dpkg-shlibdeps: the Qt and C++ libraries the programs link. Added by
# hand: what is only loaded at run time, the platform plugins that open the
# windows (only recommended by Qt's GUI library) and the free faces that stand
# in for Arial, Courier New and Tahoma on screen and in printed PDFs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core")
include(CPack)
