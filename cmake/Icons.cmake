# SPDX-License-Identifier: GPL-2.0-or-later
# The desktop icons in the sizes of the hicolor theme, drawn at build time by
# tools/icon from the PC's own page. Sets ZEB_ICON_DIR (the theme root).
set(ZEB_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ZEB_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

add_library(zebiconscene STATIC ${CMAKE_CURRENT_LIST_DIR}/../tools/icon/scene.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/../tools/icon/scale.cpp)
target_include_directories(zebiconscene PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../tools/icon)
target_link_libraries(zebiconscene PUBLIC zeb_menu)
add_executable(zebicon ${CMAKE_CURRENT_LIST_DIR}/../tools/icon/icon_gen.cpp)
target_link_libraries(zebicon PRIVATE zebiconscene)

set(ZEB_ICON_FILES)
foreach(size ${ZEB_ICON_SIZES})
  list(APPEND ZEB_ICON_FILES ${ZEB_ICON_DIR}/hicolor/${size}x${size}/apps/zebmenu.png)
endforeach()
add_custom_command(
  OUTPUT ${ZEB_ICON_FILES}
  COMMAND zebicon ${ZEB_ICON_DIR} ${ZEB_ICON_SIZES}
  DEPENDS zebicon
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(zebicons ALL DEPENDS ${ZEB_ICON_FILES})
