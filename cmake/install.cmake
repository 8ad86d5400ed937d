# Installation: the program, its desktop entry, icons, metainfo and licence,
# and the Debian package made from them.
include(GNUInstallDirs)

set(app_id ru.zarion.Zarion)

install(TARGETS zarion zarion-trace RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metainfo names the release this build is.
configure_file(data/${app_id}.metainfo.xml.in ${app_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/zarion.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${app_id}.svg)

# The bitmap icons the window embeds, drawn from the same SVG at build time.
foreach(size ${icon_sizes})
  install(FILES ${window_icon_dir}/zarion-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${app_id}.png)
endforeach()

# The licence, where a Debian package keeps its copyright, followed by that of
# the font the program carries for its labels.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE program_licence)
file(READ ${ZARION_LABEL_FONT_LICENCE} font_licence)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/copyright CONTENT
"@program_licence@
The labels of the picture are drawn in Liberation Sans, which the program
carries inside it:

@font_licence@" @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Example scenes, listed in the window's menu and readable by zarion-trace.
file(GLOB example_scenes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/examples/*.txt)
install(FILES ${example_scenes} DESTINATION ${CMAKE_INSTALL_DATADIR}/zarion/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Зарион")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "equipotential lines of point charges, for physics lessons")
set(CPACK_PACKAGE_DESCRIPTION
    "Place point charges on a small window, give them values, drag them about, and draw the\nequipotential line through the summed Coulomb field around each charge.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package is for the machine that builds it: CPack asks dpkg for the
# architecture when it packages, so configuring needs no dpkg.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zarion developers <dev@zarion.local>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
