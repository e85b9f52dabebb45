# SPDX-License-Identifier: GPL-2.0-or-later
# The SDL2 window backend: the static library zebsdl (its tests link it) and
# the module zebmenu-window.so that zebmenu loads to open a window, so that
# the program itself links no SDL and a headless run loads no window libraries.
include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Xlib, which SDL's X11 video uses too: for bringing another PC's window to
# the front (_NET_ACTIVE_WINDOW) and for reading the X server's keyboard layout.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# libwayland-client, which SDL's Wayland video uses too: for sending the
# window's pixels in shared-memory buffers of its own.
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client)

set(ZEB_SDL_SOURCES
    display_wait.cpp
    quiet_alsa.cpp
    quiet_wayland.cpp
    sdl_backend.cpp
    sdl_display.cpp
    sdl_host_cursor.cpp
    sdl_input.cpp
    sdl_pad.cpp
    sdl_presenter.cpp
    sdl_tone.cpp
    signal_wake.cpp
    surface_warm_up.cpp
    wayland_canvas.cpp
    x11_keyboard_layout.cpp
    x11_raise.cpp
    x11_rect_sender.cpp)
list(TRANSFORM ZEB_SDL_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/pc/sdl/)
add_library(zebsdl STATIC ${ZEB_SDL_SOURCES})
set_target_properties(zebsdl PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(zebsdl PUBLIC zeb_pc PkgConfig::SDL2 PkgConfig::X11 PkgConfig::WAYLAND)

add_library(zebwindow MODULE ${CMAKE_SOURCE_DIR}/src/pc/sdl/window_entry.cpp)
target_link_libraries(zebwindow PRIVATE zebsdl)
# Only the entry point is exported; the module's copy of the PC code stays its own.
target_link_options(zebwindow PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
set_target_properties(zebwindow PROPERTIES PREFIX "" OUTPUT_NAME zebmenu-window
                                           LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# zebmenu looks beside itself (a build tree), then here relative to its own
# folder (an installation).
set(ZEB_WINDOW_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/zebmenu)
file(RELATIVE_PATH ZEB_WINDOW_MODULE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/zebmenu)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/pc/host/window_module.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS ZEB_WINDOW_MODULE_FROM_BIN="${ZEB_WINDOW_MODULE_FROM_BIN}")
install(TARGETS zebwindow LIBRARY DESTINATION ${ZEB_WINDOW_MODULE_DIR})
