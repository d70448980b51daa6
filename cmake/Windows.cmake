# What the Windows build adds: the programs' icon, made from the same picture
# as the desktop's (packaging/pontarel.svg), in the sizes Windows shows.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

set(pontarel_icon ${PROJECT_BINARY_DIR}/packaging/pontarel.ico)
set(pontarel_icon_pngs)
foreach(size IN ITEMS 16 24 32 48 64 256)
    set(png ${PROJECT_BINARY_DIR}/packaging/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                ${PROJECT_SOURCE_DIR}/packaging/pontarel.svg
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/pontarel.svg
        VERBATIM)
    list(APPEND pontarel_icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${pontarel_icon}
    COMMAND ${ICOTOOL} -c -o ${pontarel_icon} ${pontarel_icon_pngs}
    DEPENDS ${pontarel_icon_pngs}
    VERBATIM)
add_custom_target(pontarel_icon DEPENDS ${pontarel_icon})

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/pontarel.rc
     CONTENT "IDI_ICON1 ICON \"${pontarel_icon}\"\n")

# pontarel_add_windows_icon(<target>): the icon in the .exe, shown by the
# Explorer, the Start menu and the task bar.
function(pontarel_add_windows_icon target)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/packaging/pontarel.rc)
    set_source_files_properties(${PROJECT_BINARY_DIR}/packaging/pontarel.rc
                                PROPERTIES OBJECT_DEPENDS ${pontarel_icon})
    add_dependencies(${target} pontarel_icon)
endfunction()
