# Installing and the Debian package.
#
#     cmake --install build --prefix /usr      the programs, their desktop entry, icon,
#                                              manual pages, AppStream metadata and docs
#     scripts/package.sh                       pontarel_<version>_<arch>.deb in build-package/,
#                                              checked by scripts/check-package.sh
#
# The desktop entry starts the program with --default-directory, so that it
# opens in the report directory ~/Pontarel (created when missing), as
# scripts/run.sh does; a second one, «PONTAREL brukerveiledning», opens the
# user guide in the browser.
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackaging.cmake)
    return()
endif()
include(GNUInstallDirs)

install(TARGETS pontarel pontarel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pontarel.desktop
              ${PROJECT_SOURCE_DIR}/packaging/pontarel-brukerveiledning.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pontarel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The user guide in HTML with its pictures, where `pontarel --brukerveiledning`
# (the menu entry «PONTAREL brukerveiledning») looks for it from bin/. It is
# part of the program, not only documentation: /usr/share/doc may be left out
# of an installation, so it lies under share/pontarel.
install(DIRECTORY ${PONTAREL_USERGUIDE_DIR}/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pontarel/brukerveiledning)
# The README links its screenshots as docs/screenshots/..., so they keep that
# place beside it.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/screenshots
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.png")
# The software centre's description. AppStream takes screenshots only from the
# web, so the metadata names them under PONTAREL_SCREENSHOT_URL, where the
# files of docs/screenshots are to be published; the package itself carries
# them beside the README.
set(PONTAREL_SCREENSHOT_URL "https://pontarel.example/screenshots"
    CACHE STRING "Web address under which docs/screenshots/*.png are published")
configure_file(${PROJECT_SOURCE_DIR}/packaging/no.pontarel.pontarel.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/no.pontarel.pontarel.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/no.pontarel.pontarel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Whoever answers for the package: its Maintainer field, the changelog's
# signature and the copyright file's contact.
set(PONTAREL_MAINTAINER
    "PONTAREL maintainers <maintainers@users.noreply.c-seed-a4cbb846.example>"
    CACHE STRING "Name and e-mail address of the package's maintainer")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in
               ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
               ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages and the changelog go in compressed, as Debian's policy wants
# them (gzip -9n: no name or time stamp, so the bytes never change). The
# package is native (its own upstream), so its changelog is changelog.gz.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(pontarel_compressed)
foreach(source IN ITEMS ${PROJECT_SOURCE_DIR}/packaging/man/pontarel.1
                        ${PROJECT_SOURCE_DIR}/packaging/man/pontarel-cli.1
                        ${PROJECT_BINARY_DIR}/packaging/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${output}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND pontarel_compressed ${output})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${pontarel_compressed})
install(FILES ${PROJECT_BINARY_DIR}/packaging/pontarel.1.gz
              ${PROJECT_BINARY_DIR}/packaging/pontarel-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pontarel)
set(CPACK_PACKAGE_VENDOR "PONTAREL")
set(CPACK_PACKAGE_CONTACT "${PONTAREL_MAINTAINER}")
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
