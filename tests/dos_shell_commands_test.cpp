// SPDX-License-Identifier: GPL-2.0-or-later
// The DOS Shell prompt of the menu used as a new user would: TYPE, COPY,
// DEL, DIR /W, PAUSE answered by a key, a mistyped command, and EXIT back to
// the menu.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/launch_fixture.h"

namespace zeb {
namespace {

using test::LaunchPc;

TEST(DosShellCommands, TheInternalCommandsWorkAtTheMenusPrompt) {
  LaunchPc launch;
  const std::string batch = launch.BatchFile();
  // Every row the text page shows at any idle point.
  std::set<std::string> seen;
  launch.pc.backend.SetIdleHook([&](Pc& machine) {
    if (machine.Mode() != DisplayMode::Text) return;
    for (std::string row : launch.pc.TextRows()) {
      row.erase(row.find_last_not_of(' ') + 1);
      seen.insert(row);
    }
  });
  launch.Boot(
      "click 100 67\n"
      "key \"type zebmenu.bat\" enter\n"
      "key \"copy zebmenu.bat \\\\saved.bat\" enter\n"
      "key \"dir \\\\ /w\" enter\n"
      "key \"del \\\\saved.bat\" enter\n"
      "key \"pause\" enter\nwait 1\nkey \"x\"\n"
      "key \"dri\" enter\n"
      "key \"exit\" enter\nwait 1\n");

  for (const char* row : {"C:\\ZEB\\MENU>type zebmenu.bat", "ZEBSTART", "        1 file(s) copied",
                          "SAVED.BAT       [ZEB]", "Press any key to continue . . .",
                          "C:\\ZEB\\MENU>dri", "Bad command or file name"}) {
    EXPECT_EQ(seen.count(row), 1u) << row;
  }
  EXPECT_FALSE(std::filesystem::exists(launch.pc.CFolder() / "SAVED.BAT"));
  EXPECT_EQ(launch.BatchFile(), batch);
  EXPECT_EQ(launch.Count("start"), 1);  // the same run of the menu goes on
  EXPECT_EQ(launch.pc.machine.Mode(), DisplayMode::Graphics);
}

}  // namespace
}  // namespace zeb
