# Installation: the program, its desktop entry, icons, metainfo and licence,
# and the Debian package made from them.
include(GNUInstallDirs)

set(app_id ru.zarion.Zarion)

install(TARGETS zarion zarion-trace RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop entry and the metainfo in every language of data/lang, merged
# by gettext's msgfmt from the program's own catalogues; it reads the
# languages from a LINGUAS file beside them.
find_program(ZARION_MSGFMT msgfmt REQUIRED)
set(po_dir ${CMAKE_BINARY_DIR}/po)
set(linguas "")
foreach(po ${lang_catalogues})
  get_filename_component(code ${po} NAME_WE)
  string(APPEND linguas "${code}\n")
  configure_file(${po} ${po_dir}/${code}.po COPYONLY)
endforeach()
file(CONFIGURE OUTPUT ${po_dir}/LINGUAS CONTENT "${linguas}")
# The metainfo names the release this build is; msgfmt knows it by its name.
configure_file(data/${app_id}.metainfo.xml.in untranslated/${app_id}.metainfo.xml @ONLY)
add_custom_command(
  OUTPUT ${app_id}.desktop ${app_id}.metainfo.xml
  COMMAND ${ZARION_MSGFMT} --desktop -d ${po_dir}
          --template=${CMAKE_SOURCE_DIR}/data/${app_id}.desktop -o ${app_id}.desktop
  COMMAND ${ZARION_MSGFMT} --xml -d ${po_dir}
          --template=untranslated/${app_id}.metainfo.xml -o ${app_id}.metainfo.xml
  DEPENDS data/${app_id}.desktop ${CMAKE_CURRENT_BINARY_DIR}/untranslated/${app_id}.metainfo.xml
          ${lang_catalogues}
  VERBATIM)
add_custom_target(translated_entries ALL
  DEPENDS ${app_id}.desktop ${app_id}.metainfo.xml)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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
