# SPDX-License-Identifier: GPL-2.0-or-later
# What `cmake --install` lays out under the prefix (GNU directory names):
# the program, its manual pages, the desktop entry and icons, the login
# session, and the README
# with its pictures.
install(TARGETS zebmenu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/zebmenu.1 ${CMAKE_BINARY_DIR}/zebmenu-session.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/zebmenu.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# A login session that is the PC, for Wayland and X11 display managers.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/data/zebmenu-session DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(sessions wayland-sessions xsessions)
  install(FILES ${CMAKE_SOURCE_DIR}/data/zebmenu-session.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/${sessions} RENAME zebmenu.desktop)
endforeach()
install(DIRECTORY ${ZEB_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Every picture of docs/ (those the README shows), where its links find them.
file(GLOB ZEB_README_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${ZEB_README_PICTURES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
