// SPDX-License-Identifier: GPL-2.0-or-later
// The menu used without a mouse: the headless PC runs it on scripts that press
// only pointer keys (right Ctrl with arrows, Space and Tab), the game pad and
// typed text, as a keyboard-only user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/data/record_file.h"
#include "menu/main_screen/hit_regions.h"
#include "menu/main_screen/main_screen.h"
#include "support/menu_fixture.h"

namespace zeb {
namespace {

using test::MenuInstall;
using test::MenuOptions;
using test::RunMenu;

// `times` presses of one key, each on a line of its own.
std::string Keys(const std::string& key, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "key " + key + "\n";
  return script;
}
const std::string kClick = "key rctrl+space\nwait 0.1\n";
std::string Jumps(int times) {
  return Keys("rctrl+tab", times);
}

class PointerScenario : public ::testing::Test {
 protected:
  PointerScenario() : install(pc) {
    install.SetGroup(2, "Tools", "1");
    for (int line = 1; line <= 3; ++line) {
      install.SetProgram(
          2, line,
          MenuInstall::ProgramText("Tool " + std::to_string(line), "00-00-0000", "", "0000007"));
    }
  }
  std::string Record(const std::string& file, int slot, int record) const {
    RecordFile records;
    records.OpenHost(install.Folder() / file, slot);
    return records.Read(record);
  }
  // Every place the pointer stood at an idle point, in order.
  void WatchPointer() {
    pc.backend.SetIdleHook([this](Pc& machine) {
      const MouseState at = machine.MousePosition();
      if (stops.empty() || stops.back().x != at.x || stops.back().y != at.y) stops.push_back(at);
    });
  }

  test::TestPc pc;
  MenuInstall install;
  std::vector<MouseState> stops;
};

TEST_F(PointerScenario, StepsSelectGroupTwoAndLaunchItsThirdProgram) {
  // From the middle of the page (320, 175): up six cells and left two onto
  // group line 2, then down two and right eight onto program line 3.
  const std::string script = "key rctrl+shift+up\n" + Keys("rctrl+up", 2) + Keys("rctrl+left", 2) +
                             kClick + Keys("rctrl+kp2", 2) +
                             "key rctrl+shift+right rctrl+shift+right\n" + kClick + "wait 2\n";
  EXPECT_EQ(RunMenu(pc, script), 0);
  const std::string programs = ProgramFileName(2, WithPath::No);
  EXPECT_EQ(Record(programs, kProgramSlot, 3).substr(66, 10), "01-01-1995");
  EXPECT_EQ(Record(programs, kProgramSlot, 2).substr(66, 10), "00-00-0000");
  EXPECT_EQ(Record(programs, kProgramSlot, 1).substr(66, 10), "00-00-0000");
  EXPECT_NE(pc.ReadHostFile("ZEB/MENU/ZEBMENU.BAT").find("RUN.EXE"), std::string::npos);
}

// The screen saver's blank page hides the pointer and waits for a movement:
// a jump, which finds no place on the blank page, wakes it all the same.
TEST_F(PointerScenario, AJumpWakesTheScreenSaver) {
  MenuOptions options;
  options.screenSavers = "ON";
  install.SetOptions(options);
  bool blanked = false;
  pc.backend.SetIdleHook([&](Pc& machine) {
    if (!machine.MouseCursorVisible() && machine.Graphics().cells[1] == ' ') blanked = true;
  });
  EXPECT_FALSE(RunMenu(pc, "wait 125\n" + Jumps(1) + "wait 2\n"));  // still running
  EXPECT_TRUE(blanked);
  const std::vector<std::string> rows = pc.TextRows();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& row) {
    return row.find("ZEB Menu Version") != std::string::npos;
  })) << "the main screen is not back";
}

TEST_F(PointerScenario, JumpsReachEveryCommandButtonInReadingOrderAndBack) {
  WatchPointer();
  RunMenu(pc, Jumps(6) + Keys("rctrl+shift+tab", 5) + "wait 0.1\n");
  const std::vector<Region> forward = {Region::EndOfSession, Region::Configuration,
                                       Region::ExitToDos,    Region::Maintenance,
                                       Region::DosShell,     Region::Hardware};
  ASSERT_EQ(stops.size(), 1u + 6 + 5);
  std::vector<Region> seen;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const std::optional<Region> region = RegionAt(stops[i].x, stops[i].y);
    ASSERT_TRUE(region) << stops[i].x << "," << stops[i].y;
    seen.push_back(*region);
  }
  std::vector<Region> expected = forward;
  expected.insert(expected.end(), forward.rbegin() + 1, forward.rend());
  EXPECT_EQ(seen, expected);
  EXPECT_NE(pc.TextRow(ListLineRow(2)).find("Tools"), std::string::npos) << "nothing was clicked";
}

TEST_F(PointerScenario, JumpsVisitTheListLinesInUse) {
  install.SetRememberedGroup(" 2");
  MenuOptions options;
  options.memory = "ON";
  install.SetOptions(options);
  WatchPointer();
  RunMenu(pc, Jumps(6 + 8) + "wait 0.1\n");
  ASSERT_EQ(stops.size(), 1u + 6 + 8);
  // After the six buttons, in reading order: each group line in use and the
  // program line in use beside it, then round to the first button.
  using Place = std::pair<Region, int>;  // the region, and the line of a list
  const std::vector<Place> expected = {{Region::GroupList, 1},     {Region::ProgramList, 1},
                                       {Region::GroupList, 2},     {Region::ProgramList, 2},
                                       {Region::ProgramList, 3},   {Region::EndOfSession, 0},
                                       {Region::Configuration, 0}, {Region::ExitToDos, 0}};
  std::vector<Place> seen;
  for (std::size_t i = 7; i < stops.size(); ++i) {
    const Region region = *RegionAt(stops[i].x, stops[i].y);
    const bool list = region == Region::GroupList || region == Region::ProgramList;
    seen.emplace_back(region, list ? ListLineAt(stops[i].y) : 0);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(PointerScenario, MaintenanceAddsAGroupFromTheKeyboardAlone) {
  // Maintenance is the fourth target; "Add a Group" the first band below it,
  // "Return to Main" six bands further down.
  const std::string script = Jumps(4) + kClick + Jumps(1) + kClick +
                             "key \"Games\" enter\nwait 0.1\n" + Jumps(6) + kClick + "wait 0.5\n";
  RunMenu(pc, script);
  EXPECT_EQ(Record("ZEBMENU.DAT", kGroupSlot, 3), PadRight("Games", 21) + "1");
  // Back on the main screen, which lists the new group.
  EXPECT_NE(pc.TextRow(ListLineRow(3)).find("Games"), std::string::npos);
}

TEST_F(PointerScenario, PassesTheConfigurationPasswordAndLeavesTheScreenAgain) {
  MenuOptions options;
  options.passwordConfig = "ON";
  install.SetOptions(options);
  install.SetConfigPassword("SECRET  ");
  std::vector<std::string> screens;
  pc.backend.SetIdleHook([&](Pc&) {
    const std::string title = pc.TextRow(17);
    if (screens.empty() || screens.back() != title) screens.push_back(title);
  });
  // While the password is asked nothing takes a click: the jump stays put.
  const std::string script = Jumps(2) + kClick + "key rctrl+tab\n" + "key \"secret\" enter\n" +
                             "wait 0.5\n" + "key rctrl+shift+tab\n" + kClick + "wait 0.5\n";
  RunMenu(pc, script);
  const auto shown = [&](const std::string& text) {
    for (const std::string& row : screens) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(shown("Program Setup"));
  EXPECT_NE(pc.TextRow(ListLineRow(2)).find("Tools"), std::string::npos) << "main screen again";
  EXPECT_TRUE(pc.machine.MouseCursorVisible());
}

TEST_F(PointerScenario, ThePadJumpsToHardwareAndPressesIt) {
  RunMenu(pc, "pad rb\npad rb\npad lb\n" + Keys("rctrl+tab", 5) + "pad a\nwait 0.5\n");
  EXPECT_NE(pc.TextRow(15).find("HardWare Detection"), std::string::npos);
}

}  // namespace
}  // namespace zeb
