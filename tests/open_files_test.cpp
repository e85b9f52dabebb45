// SPDX-License-Identifier: GPL-2.0-or-later
// The group and configuration files stay open for the whole run, yet every
// redraw and every free-record search sees them as they are on disk now: a
// program run from the DOS Shell may replace them meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menu/main_screen/main_screen.h"
#include "menu/widgets/drawing.h"
#include "support/launch_fixture.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

std::string GroupText(std::string_view name) {
  std::string text(name);
  text.resize(21, ' ');
  return text + "1";
}

TEST(OpenFiles, FilesReplacedBehindTheDosShellShowAndKeepTheirFreeRecords) {
  test::LaunchPc launch;
  const fs::path menu = launch.MenuFolder();
  // The replacements, made from copies of the installed files: groups 2 and 3
  // in use (3 renamed), 4 free; the program column counts launches and both
  // DOS commands ask for a password.
  fs::copy_file(menu / "ZEBMENU.DAT", menu / "NEW.DAT");
  fs::copy_file(menu / "ZEBMENU.CFG", menu / "NEW.CFG");
  {
    RecordFile groups;
    groups.OpenHost(menu / "NEW.DAT", kGroupSlot);
    groups.Write(2, GroupText("Games"));
    groups.Write(3, GroupText("Renamed"));
    RecordFile config;
    config.OpenHost(menu / "NEW.CFG", kConfigSlot);
    config.Write(cfg::kListColumn, "FREQ");
    config.Write(cfg::kPasswordDos, "ON");
  }

  // The main screen as it stands just before the maintenance screen opens.
  std::vector<std::string> rows;
  int exitLamp = 0, shellLamp = 0;
  bool shellSeen = false;
  launch.pc.backend.SetIdleHook([&](Pc& machine) {
    if (machine.Mode() == DisplayMode::Text) shellSeen = true;
    if (!shellSeen || machine.Mode() != DisplayMode::Graphics) return;
    const ButtonOrigin maintenance = command_button::kMaintenance;
    if (test::ButtonLamp(launch.pc, maintenance) == lamp::kYellow) return;  // opened
    rows = launch.pc.TextRows();
    exitLamp = test::ButtonLamp(launch.pc, command_button::kExitToDos);
    shellLamp = test::ButtonLamp(launch.pc, command_button::kDosShell);
  });
  launch.Boot(
      "click 100 107\n"  // group 1
      "click 100 67\n"   // DOS Shell
      "key \"cp NEW.DAT ZEBMENU.DAT\" enter\n"
      "key \"cp NEW.CFG ZEBMENU.CFG\" enter\n"
      "key \"exit\" enter\n"
      "wait 2\n"
      "click 250 51\n"   // Maintenance
      "click 320 155\n"  // Add a Group
      "key \"Added\" enter\nwait 1\n");

  ASSERT_FALSE(rows.empty());
  EXPECT_NE(rows.at(ListLineRow(3) - 1).find("Renamed"), std::string::npos);
  EXPECT_NE(rows.at(ListLineRow(2) - 1).find("Games"), std::string::npos);
  // FREQ: the launch count of program 1, right-aligned, instead of its date.
  EXPECT_EQ(rows.at(ListLineRow(1) - 1).substr(68, 10), "         0");
  EXPECT_EQ(exitLamp, lamp::kCyan);
  EXPECT_EQ(shellLamp, lamp::kCyan);

  RecordFile groups;
  groups.OpenHost(menu / "ZEBMENU.DAT", kGroupSlot);
  EXPECT_EQ(groups.Read(2), GroupText("Games"));  // not taken for free
  EXPECT_EQ(groups.Read(3), GroupText("Renamed"));
  EXPECT_EQ(groups.Read(4), GroupText("Added"));  // the record free in the new file
}

}  // namespace
}  // namespace zeb
