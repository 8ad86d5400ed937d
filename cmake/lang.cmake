# The catalogues of the program's texts, data/lang/CODE.po, one per language
# but Russian, written into the core as it is configured: the window, the page
# and zarion-trace take their texts from the same bytes and read no file when
# they run. A catalogue whose language the core's table lacks is carried but
# never read.
file(GLOB lang_catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lang/*.po)
set(lang_source "// Written by cmake/lang.cmake from data/lang.\n#include \"lang/Catalogues.h\"\n\n")
set(lang_entries "")
foreach(po ${lang_catalogues})
  get_filename_component(code ${po} NAME_WE)
  file(READ ${po} text)
  string(APPEND lang_source "static const char ${code}_po[] = R\"zarion-po(${text})zarion-po\";\n")
  string(APPEND lang_entries "    {\"${code}\", ${code}_po},\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${po})
endforeach()
list(LENGTH lang_catalogues lang_count)
string(APPEND lang_source "\nconst EmbeddedCatalogue embeddedCatalogues[] = {\n${lang_entries}    {nullptr, nullptr},\n};\n"
       "const std::size_t embeddedCatalogueCount = ${lang_count};\n")
# Written only when it differs, so that configuring again rebuilds nothing.
set(lang_file ${CMAKE_BINARY_DIR}/lang/Catalogues.cpp)
if(EXISTS ${lang_file})
  file(READ ${lang_file} lang_old)
endif()
if(NOT lang_old STREQUAL lang_source)
  file(WRITE ${lang_file} "${lang_source}")
endif()
target_sources(zarion_engines PRIVATE src/engines/lang/Language.cpp ${lang_file})
