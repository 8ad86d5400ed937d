# The labels' font: Liberation Sans Regular from Debian's fonts-liberation2,
# under the SIL Open Font License, which lets a program carry the font with
# its licence; drawn by stb_truetype from Debian's libstb-dev. The font file becomes a byte
# array in the program as it is configured, so that the window, the page and
# zarion-trace draw every label from the same bytes and none of them looks for
# a font when it runs. Both are found outside emscripten's sysroot: the page
# embeds the same file as the desktop.
find_file(ZARION_LABEL_FONT LiberationSans-Regular.ttf
  PATHS /usr/share/fonts/truetype/liberation2
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# The font's copyright and licence, which go wherever the font goes.
find_file(ZARION_LABEL_FONT_LICENCE copyright
  PATHS /usr/share/doc/fonts-liberation2
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(ZARION_STB_TRUETYPE_DIR stb_truetype.h
  PATHS /usr/include/stb /usr/include
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(font_dir ${CMAKE_BINARY_DIR}/label-font)
# The header alone in a folder of its own: the folder it came from may be
# /usr/include, whose C library must not stand before emscripten's.
configure_file(${ZARION_STB_TRUETYPE_DIR}/stb_truetype.h ${font_dir}/stb_truetype.h COPYONLY)

file(READ ${ZARION_LABEL_FONT} font_hex HEX)
string(LENGTH "${font_hex}" font_digits)
math(EXPR font_size "${font_digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," font_bytes "${font_hex}")
string(REPEAT "0x..," 16 font_line)
string(REGEX REPLACE "(${font_line})" "\\1\n" font_bytes "${font_bytes}")
# Written only when it differs, so that configuring again rebuilds nothing.
file(CONFIGURE OUTPUT ${font_dir}/LabelFontData.cpp CONTENT
"// Written by cmake/font.cmake from @ZARION_LABEL_FONT@.
#include <cstddef>

extern const unsigned char labelFontBytes[];
extern const std::size_t labelFontSize;

const unsigned char labelFontBytes[] = {
@font_bytes@};
const std::size_t labelFontSize = @font_size@;
" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZARION_LABEL_FONT})

target_sources(zarion_engines PRIVATE src/engines/font/LabelFont.cpp ${font_dir}/LabelFontData.cpp)
# The rasterizer's own warnings are not ours: its folder is a system one.
set_source_files_properties(src/engines/font/LabelFont.cpp PROPERTIES
  COMPILE_OPTIONS "-isystem;${font_dir}")
