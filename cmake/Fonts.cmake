# SPDX-License-Identifier: GPL-2.0-or-later
# Code page 437 glyph tables, generated at build time from Debian's console
# fonts (console-setup-linux: Uni2-VGA8/14; console-data: cp865-8x8/14), so the
# program needs no font file at run time. Sets ZEB_FONT_SOURCE.
find_package(ZLIB REQUIRED)

set(ZEB_CONSOLE_FONTS_DIR /usr/share/consolefonts CACHE PATH "Directory of the Debian console fonts")
set(ZEB_FONT_FILES
    ${ZEB_CONSOLE_FONTS_DIR}/Uni2-VGA8.psf.gz
    ${ZEB_CONSOLE_FONTS_DIR}/Uni2-VGA14.psf.gz
    ${ZEB_CONSOLE_FONTS_DIR}/cp865-8x8.psf.gz
    ${ZEB_CONSOLE_FONTS_DIR}/cp865-8x14.psf.gz)
foreach(font_file ${ZEB_FONT_FILES})
  if(NOT EXISTS ${font_file})
    message(FATAL_ERROR
      "Console font ${font_file} is missing. Install the Debian packages "
      "console-setup-linux and console-data (scripts/bootstrap does).")
  endif()
endforeach()

add_executable(zebfontgen ${CMAKE_CURRENT_LIST_DIR}/../tools/font_gen.cpp)
target_link_libraries(zebfontgen PRIVATE ZLIB::ZLIB)

set(ZEB_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/glyphs.cpp)
add_custom_command(
  OUTPUT ${ZEB_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND zebfontgen ${ZEB_FONT_FILES} ${ZEB_FONT_SOURCE}
  DEPENDS zebfontgen ${ZEB_FONT_FILES}
  COMMENT "Generating code page 437 glyphs from the console fonts"
  VERBATIM)
