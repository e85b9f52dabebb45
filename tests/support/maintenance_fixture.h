// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The maintenance screen run in-process on a test PC: the menu's files open on
// an installation in C:\ZEB\MENU (the current directory), scripts built from
// the screen's click positions, and the trail of screens the run went through.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "menu/data/entries.h"
#include "menu/data/record_file.h"
#include "menu/main_screen/main_screen.h"
#include "menu/maintenance/maintenance.h"
#include "menu/widgets/drawing.h"
#include "pc/probes/fixed_probes.h"
#include "support/menu_fixture.h"

namespace zeb::test {

// Clicks in the middle of the buttons' click bands.
enum MaintenanceButton {
  kAddGroup,
  kModifyGroup,
  kDeleteGroup,
  kAddProgram,
  kModifyProgram,
  kDeleteProgram,
  kReturnToMain
};
inline std::string Button(int k) {
  return ClickAt(MaintenanceButtonSpot(k));
}
// Entry i (1..15) of a picker, and its "Cancel".
inline std::string Entry(int i) {
  return ClickAt(PickerEntrySpot(i));
}
inline const std::string kCancel = ClickAt(PickerCancelSpot());
enum DialogButton {
  kName,
  kDrive,
  kDirectory,
  kCommand,
  kLastAccess,
  kPassword,
  kFreqAccess,
  kQuit
};
inline std::string Dialog(int k) {
  return ClickAt(ProgramDialogSpot(k));
}
// Typed text ended by Enter.
inline std::string Type(std::string_view text) {
  return "key \"" + std::string(text) + "\" enter\n";
}

// A screen as the trail records it: the first text among the rows that name
// it (picker title, dialog title, first prompt line, password prompt), with
// runs of blanks squeezed and no blank at either end, and what it showed.
struct Seen {
  std::string name;
  std::vector<std::string> rows;
  std::array<int, 16> pickerLamps{};
};

inline std::string Squeezed(std::string_view row) {
  std::string out;
  for (char c : row) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

class MaintenanceVisit {
 public:
  MaintenanceVisit() : install(pc), menu(pc.MenuFor(state, probes)) {}

  // Opens the files as start-up does and draws the main screen's frame; call
  // once the installation holds what the test needs.
  void Start() {
    pc.drives.ChangeDirectory("C:\\ZEB\\MENU");
    state.configFile.Open(pc.drives, kConfigFilePath, kConfigSlot);
    state.groupFile.Open(pc.drives, kGroupFilePath, kGroupSlot);
    pc.machine.SetGraphicsMode();
    DrawMainFrame(menu);
    MouseCommand(pc.machine, MouseFunction::Show);  // as the main loop leaves it
    pc.backend.SetIdleHook([this](Pc&) { Record(); });
  }

  // Runs the screen under `script` followed by "Return to Main"; the trail
  // starts afresh.
  Next Run(const std::string& script) {
    trail.clear();
    pc.Script(script + Button(kReturnToMain));
    const Next next = RunMaintenanceScreen(menu);
    EXPECT_TRUE(pc.backend.ScriptDone());
    EXPECT_TRUE(pc.machine.MouseCursorVisible());
    return next;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Seen& seen : trail) names.push_back(seen.name);
    return names;
  }
  // The last time the trail saw a screen of that name.
  const Seen& Last(std::string_view name) const {
    for (auto it = trail.rbegin(); it != trail.rend(); ++it) {
      if (it->name == name) return *it;
    }
    ADD_FAILURE() << "never saw " << name;
    return trail.front();
  }

  std::string Group(int g) { return ReadRecord("ZEBMENU.DAT", kGroupSlot, g); }
  std::string Program(int g, int line) {
    return ReadRecord(ProgramFileName(g, WithPath::No), kProgramSlot, line);
  }
  std::string HostFile(const std::string& name) { return pc.ReadHostFile("ZEB/MENU/" + name); }

  TestPc pc;
  MenuInstall install;
  RunState state;
  FixedProbes probes;
  Menu menu;
  std::vector<Seen> trail;

 private:
  void Record() {
    std::vector<std::string> rows = pc.TextRows();
    std::string name;
    for (int row : {15, 17, 20, 21}) {
      name = Squeezed(rows[static_cast<std::size_t>(row - 1)]);
      if (!name.empty()) break;
    }
    if (!trail.empty() && trail.back().name == name) return;
    Seen seen{name, std::move(rows), {}};
    for (int i = 1; i <= 15; ++i) seen.pickerLamps[static_cast<std::size_t>(i)] = PickerLamp(pc, i);
    trail.push_back(std::move(seen));
  }

  std::string ReadRecord(const std::string& name, int slot, int record) {
    RecordFile file;
    file.OpenHost(install.Folder() / name, slot);
    return file.Read(record);
  }
};

// Names of the screens in the trail.
inline constexpr std::string_view kMaintenance = "Add a Group";
inline constexpr std::string_view kProgramDialog = "Modifying a Program";
inline constexpr std::string_view kPasswordPrompt = "Enter your Password";

}  // namespace zeb::test
