// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A menu on a headless PC for benchmarks: an installation with two full
// groups in a temporary folder, run from a re-entry point until its main loop
// first idles.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "dos/drives/dos_drives.h"
#include "menu/data/entries.h"
#include "menu/data/record_file.h"
#include "menu/spine/program.h"
#include "menu/widgets/drawing.h"
#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/pc.h"
#include "pc/probes/fixed_probes.h"

namespace zeb::bench {

// Thrown from the idle hook: the screen is complete when the main loop idles.
struct FirstIdlePoint {};

inline void WriteRecord(const std::filesystem::path& file, int slot, int record,
                        const std::string& text) {
  RecordFile records;
  records.OpenHost(file, slot);
  records.Write(record, text);
}

class BenchMenu {
 public:
  BenchMenu() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zebbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    const auto folder = root_ / "ZEB" / "MENU";
    std::filesystem::create_directories(folder);
    for (int g = 1; g <= 15; ++g) {
      WriteRecord(folder / "ZEBMENU.DAT", kGroupSlot, g,
                  PadRight("Group " + std::to_string(g), 21) + (g <= 3 ? "1" : "0"));
    }
    const char* options[] = {"OFF", "OFF", "FREQ", "ON", "OFF", "OFF"};
    for (int record = 2; record <= 7; ++record) {
      WriteRecord(folder / "ZEBMENU.CFG", kConfigSlot, record, options[record - 2]);
    }
    for (int g = 2; g <= 3; ++g) {
      for (int k = 1; k <= 15; ++k) {
        WriteRecord(folder / ProgramFileName(g, WithPath::No), kProgramSlot, k,
                    PadRight("Program " + std::to_string(k), 21) + "1C:" + PadRight("APPS", 21) +
                        PadRight("RUN.EXE", 21) + "03-15-1995" + "        " + "0" + " 1234");
      }
    }
    drives.Map('C', root_);
    drives.ChangeDirectory("C:\\ZEB\\MENU");
    backend.KeepPowerAfterScript(true);
    backend.SetIdleHook([](Pc&) { throw FirstIdlePoint{}; });
    if (StartUp(menu).point != Point::ReinitScreen) throw std::runtime_error("start-up failed");
  }
  ~BenchMenu() {
    state.configFile.Close();
    state.groupFile.Close();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Enters `point` and follows the menu until its main loop first idles.
  void RunToIdle(Point point) {
    state.lastClock.clear();  // the clock is drawn too, as on a fresh screen
    try {
      Next next{point};
      for (;;) next = Enter(menu, next.point);
    } catch (const FirstIdlePoint&) {
    }
  }

  // Selects the other of groups 2 and 3 and redraws the lists, as a click does.
  void SwitchGroup() {
    state.selectedGroup = state.selectedGroup == 2 ? 3 : 2;
    MouseCommand(machine, MouseFunction::Hide);
    RunToIdle(Point::RedrawLists);
  }

  std::filesystem::path root_;
  DosDrives drives;
  EventLog log;
  HeadlessBackend backend;
  Pc machine{backend, log};
  // The main screen never hands a line to DOS.
  struct NoCommands : CommandRunner {
    void RunCommand(std::string_view) override {}
  } commands;
  FixedProbes probes;
  RunState state;
  Menu menu{machine, drives, commands, state, probes};
};

}  // namespace zeb::bench
