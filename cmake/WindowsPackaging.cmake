# Installing on Windows and the installer.
#
#     cpack -G NSIS     (in build-windows; scripts/windows.sh does it)
#                       PONTAREL-<version>-win64.exe: installs for the user
#                       or for all users, with a Start-menu entry that starts
#                       the program in the report folder Documents\Pontarel
#                       (created when missing), one that opens the user guide,
#                       and an uninstaller.
#
# The programs are one self-contained .exe each (static Qt and MinGW
# runtime), so nothing else needs to go beside them.
install(TARGETS pontarel pontarel-cli RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
# The user guide in HTML with its pictures, beside the program as in the build
# tree; its Start-menu entry «PONTAREL brukerveiledning» opens index.html.
install(DIRECTORY ${PONTAREL_USERGUIDE_DIR}/ DESTINATION brukerveiledning)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME PONTAREL)
set(CPACK_PACKAGE_VENDOR "PONTAREL")
set(CPACK_PACKAGE_FILE_NAME "PONTAREL-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "PONTAREL")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "PONTAREL")
set(CPACK_NSIS_PACKAGE_NAME "PONTAREL Veteranserierapport")
set(CPACK_NSIS_DISPLAY_NAME "PONTAREL Veteranserierapport")
# Our own template (packaging/windows/NSIS.template.in): CMake's asks for an
# administrator and offers no choice between this user and all users.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_PONTAREL_ICON "${PROJECT_BINARY_DIR}/packaging/pontarel.ico")
set(CPACK_PONTAREL_NSIS_INCLUDE "${PROJECT_SOURCE_DIR}/packaging/windows")
include(CPack)
