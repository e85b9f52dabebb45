// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The state of one run of the menu program, created fresh by start-up and
// dropped (files closed) at the end of the run or by the error restart.
#include <array>
#include <cstdint>
#include <string>

#include "menu/data/entries.h"
#include "menu/data/menu_files.h"
#include "menu/data/record_file.h"

namespace zeb {

// The option texts of configuration records 2 to 7.
struct MenuConfig {
  std::string autoDate;        // record 2
  std::string memory;          // record 3
  std::string listColumn;      // record 4
  std::string screenSavers;    // record 5
  std::string passwordConfig;  // record 6
  std::string passwordDos;     // record 7
};

struct RunState {
  std::int16_t selectedGroup = 0;
  MenuConfig config;
  RecordFile configFile;                      // "c:\zeb\menu\ZEBMENU.CFG", open for the whole run
  RecordFile groupFile;                       // "c:\zeb\menu\ZEBMENU.DAT", open for the whole run
  std::array<GroupEntry, 16> groupTable;      // [1..15], filled by the list drawing
  std::array<ProgramEntry, 16> programTable;  // [1..15]
  std::int32_t saverDeadline = 0;
  int lastMouseX = 0, lastMouseY = 0;
  std::string lastClock;  // the time last shown by ShowClock; empty at first
};

}  // namespace zeb
