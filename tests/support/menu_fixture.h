// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An installation written record by record into a test PC's C: drive, and a
// helper that runs the menu program on it until the script ends.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "menu/data/entries.h"
#include "menu/data/record_file.h"
#include "menu/spine/program.h"
#include "pc/power_off.h"
#include "pc/probes/fixed_probes.h"
#include "support/menu_screen.h"
#include "support/test_pc.h"

namespace zeb::test {

struct MenuOptions {
  std::string autoDate = "OFF";
  std::string memory = "OFF";
  std::string listColumn = "DATE";
  std::string screenSavers = "OFF";
  std::string passwordConfig = "OFF";
  std::string passwordDos = "OFF";
};

class MenuInstall {
 public:
  explicit MenuInstall(TestPc& pc) : pc_(pc) {
    std::filesystem::create_directories(Folder());
    for (int g = 2; g <= 15; ++g) SetGroup(g, "", "0");
    SetGroup(1, "Zebworks", "1");
    SetOptions({});
  }

  std::filesystem::path Folder() const { return pc_.CFolder() / "ZEB" / "MENU"; }

  void SetGroup(int group, std::string_view name, std::string_view state) {
    WriteRaw("ZEBMENU.DAT", kGroupSlot, group, PadRight(name, 21) + std::string(state));
  }
  void SetGroupRaw(int group, std::string_view text) {
    WriteRaw("ZEBMENU.DAT", kGroupSlot, group, text);
  }

  void SetOptions(const MenuOptions& options) {
    const std::string_view texts[] = {options.autoDate,       options.memory,
                                      options.listColumn,     options.screenSavers,
                                      options.passwordConfig, options.passwordDos};
    for (int record = 2; record <= 7; ++record) {
      WriteRaw("ZEBMENU.CFG", kConfigSlot, record, texts[record - 2]);
    }
  }

  // A program line as the maintenance and the launch write it.
  static std::string ProgramText(std::string_view name, std::string_view lastUsed,
                                 std::string_view password, std::string_view countText) {
    return PadRight(name, 21) + "1" + "C:" + PadRight("GAMES", 21) + PadRight("RUN.EXE", 21) +
           std::string(lastUsed) + PadRight(password, 8) + "0" + std::string(countText);
  }
  void SetProgram(int group, int line, std::string_view text) {
    WriteRaw(ProgramFileName(group, WithPath::No), kProgramSlot, line, text);
  }
  void SetRememberedGroup(std::string_view text) { WriteRaw("MEMORY.ZEB", kMemorySlot, 1, text); }
  void SetConfigPassword(std::string_view text) {
    WriteRaw("ZEBMENU.CFG", kConfigSlot, cfg::kConfigPassword, text);
  }

 private:
  void WriteRaw(const std::string& name, int slot, int record, std::string_view text) {
    RecordFile file;
    file.OpenHost(Folder() / name, slot);
    file.Write(record, text);
    file.Close();
  }

  TestPc& pc_;
};

// Runs the menu program in C:\ZEB\MENU until the script powers the PC off.
// Gives the exit status, or none when the run was still going at power-off.
inline std::optional<int> RunMenu(TestPc& pc, std::string_view script) {
  FixedProbes probes;
  if (std::filesystem::exists(pc.CFolder() / "ZEB" / "MENU")) {
    pc.drives.ChangeDirectory("C:\\ZEB\\MENU");
  }
  pc.Script(script);
  try {
    return RunMenuProgram(pc.machine, pc.drives, pc.commands, probes);
  } catch (const PowerOff&) {
    return std::nullopt;
  }
}

}  // namespace zeb::test
