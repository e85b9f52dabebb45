// SPDX-License-Identifier: GPL-2.0-or-later
// Leaving the menu: "Exit to DOS" through the batch file, and the "DOS Shell"
// passage to the prompt and back, with and without the DOS password.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "menu/main_screen/main_screen.h"
#include "menu/widgets/drawing.h"
#include "support/launch_fixture.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::ButtonLamp;
using test::LaunchPc;

const std::string kInstalledBatch = "ZEBSTART\r\n";
const std::string kExitBatch = "ZEBSTART\r\nC:\r\nCD\\\r\n";
// These three are pieces of script text; the tests join them with typed keys and waits to make the
// script that Boot runs.
const std::string kSelectGroup1 = test::ClickGroup(1);
const std::string kExit = test::ClickOn(Region::ExitToDos);
const std::string kShell = test::ClickOn(Region::DosShell);

// Reads a row of a saved page, which may no longer be on the screen. Columns count from 1 and the
// blanks at the end stay, so callers compare the beginning of the row.
std::string RowText(const TextPage& page, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) {
    text += static_cast<char>(page.At(row, column).character);
  }
  return text;
}

TEST(ExitToDos, WritesTheThreeLinesAndEndsAtThePromptInTheRootOfC) {
  LaunchPc launch;
  launch.Boot(kSelectGroup1 + kExit + "wait 3\n");

  EXPECT_EQ(launch.BatchFile(), kExitBatch);
  // The number is stored with a blank in front, and the comparison includes it.
  EXPECT_EQ(launch.RememberedGroup(), " 1");
  EXPECT_EQ(launch.Count("end 0"), 1);
  // One start in all: the exit batch file ran to its end without bringing the menu back.
  EXPECT_EQ(launch.Count("start"), 1);
  EXPECT_EQ(launch.Count("exec CD\\"), 1);
  EXPECT_EQ(launch.pc.drives.CurrentPath(), "C:\\");
  EXPECT_EQ(launch.pc.machine.Mode(), DisplayMode::Text);
  EXPECT_EQ(launch.pc.TextRow(1).substr(0, 4), "C:\\>");
}

TEST(ExitToDos, WithMemoryOffWritesNoRememberedGroup) {
  LaunchPc launch;
  launch.SetOption(cfg::kMemory, "OFF");
  launch.Boot(kSelectGroup1 + kExit + "wait 3\n");
  EXPECT_EQ(launch.BatchFile(), kExitBatch);
  // The option stops the file from being created at all; an empty one would fail here. The exit
  // itself is unchanged.
  EXPECT_FALSE(launch.MemoryFileExists());
}

TEST(ExitToDos, TheExitLampTurnsYellowDuringTheFarewellSecond) {
  LaunchPc launch;
  std::optional<int> lampDuringPause;
  // The hook runs while the machine idles. It keeps the lamp from the first moment when the
  // graphics screen is still up and the batch file already holds the exit lines, which also shows
  // that the file is written before the pause.
  launch.pc.backend.SetIdleHook([&](Pc& machine) {
    if (!lampDuringPause && machine.Mode() == DisplayMode::Graphics &&
        launch.pc.ReadHostFile("ZEB/MENU/ZEBMENU.BAT") == kExitBatch) {
      lampDuringPause = ButtonLamp(launch.pc, command_button::kExitToDos);
    }
  });
  launch.Boot(kExit + "wait 3\n");
  // Had that moment never come, the optional would be empty and unequal to yellow, so the test
  // could not pass unnoticed.
  EXPECT_EQ(lampDuringPause, lamp::kYellow);
}

class DosPasswordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    launch.SetOption(cfg::kPasswordDos, "ON");
    // Stored with two blanks after it, eight characters in all. The tests type six, so trailing
    // blanks take no part in the comparison.
    launch.SetOption(cfg::kDosPassword, "Gate42  ");
  }
  LaunchPc launch;
};

TEST_F(DosPasswordTest, AWrongOneOnExitLeavesBatchFileAndRememberedGroupAlone) {
  // The long wait lets the refusal run its course, so the checks see the menu after it has
  // returned to normal.
  launch.Boot(kSelectGroup1 + kExit + "key \"gate43\" enter\nwait 15\n");
  // The password is asked before anything is written: a refusal leaves the installed batch file,
  // and the group selected just before is not remembered.
  EXPECT_EQ(launch.BatchFile(), kInstalledBatch);
  EXPECT_EQ(launch.RememberedGroup(), "");  // as the start-up left it
  EXPECT_EQ(launch.Count("end 0"), 0);
  EXPECT_EQ(launch.pc.machine.Mode(), DisplayMode::Graphics);
  EXPECT_EQ(ButtonLamp(launch.pc, command_button::kExitToDos), lamp::kCyan);
}

TEST_F(DosPasswordTest, TheRightOneInAnyCaseExits) {
  launch.Boot(kExit + "key \"GATE42\" enter\nwait 3\n");
  EXPECT_EQ(launch.BatchFile(), kExitBatch);
  EXPECT_EQ(launch.Count("end 0"), 1);
}

TEST_F(DosPasswordTest, TheShellLampIsYellowDuringThePromptAndCyanAfterAWrongOne) {
  std::optional<int> lampWhileAsking;
  launch.pc.backend.SetIdleHook([&](Pc& machine) {
    // Unread keys mean that the script has begun to type the password and the prompt has yet to
    // take it. The first such moment is kept.
    if (!lampWhileAsking && !machine.Input().keys.empty()) {
      lampWhileAsking = ButtonLamp(launch.pc, command_button::kDosShell);
    }
  });
  launch.Boot(kShell + "key \"nope\" enter\nwait 15\n");
  EXPECT_EQ(lampWhileAsking, lamp::kYellow);
  EXPECT_EQ(ButtonLamp(launch.pc, command_button::kDosShell), lamp::kCyan);
  // MODE CO80 is run when the shell opens, so a count of zero means that it never did.
  EXPECT_EQ(launch.Count("exec MODE CO80"), 0);
  EXPECT_EQ(launch.pc.machine.Mode(), DisplayMode::Graphics);
}

TEST_F(DosPasswordTest, TheRightOneOpensTheShell) {
  // The first key line answers the password prompt; the second is typed at the DOS prompt and
  // closes the shell.
  launch.Boot(kShell + "key \"gate42\" enter\nkey \"exit\" enter\nwait 1\n");
  EXPECT_EQ(launch.Count("exec MODE CO80"), 1);
  EXPECT_EQ(launch.Count("exec exit"), 1);
}

TEST(DosShell, ShowsItsMessageTakesTypedLinesUntilExitAndRebuildsTheScreen) {
  LaunchPc launch;
  std::optional<TextPage> prompt;
  launch.pc.backend.SetIdleHook([&](Pc& machine) {
    // Overwritten at every idle moment in text mode, so what remains is the last text page before
    // the graphics screen returned.
    if (machine.Mode() == DisplayMode::Text) prompt = machine.Text();
  });
  // The backslash is escaped twice, once for C++ and once for the script, so four in the source
  // type a single one at the prompt.
  launch.Boot(kSelectGroup1 + kShell +
              "key \"cd\\\\\" enter\n"
              "key \"printf x > SHELL.TXT\" enter\n"
              "key \"exit\" enter\nwait 1\n");

  // Must end the test if no text page was seen, since the lines below read the page through the
  // optional.
  ASSERT_TRUE(prompt.has_value());
  const std::string message = "Tape EXIT to return to ZEB Menu Version 2.61 E";
  EXPECT_EQ(RowText(*prompt, 2).substr(0, message.size()), message);
  EXPECT_EQ(prompt->At(2, 1).attribute, 0x0A);  // light green
  // "Tape " fills columns 1 to 5, so "EXIT" covers 6 to 9 and column 10 is green again. In 0x8E
  // the bit 0x80 is the blinking and 0x0E is yellow.
  EXPECT_EQ(prompt->At(2, 6).attribute, 0x8E);  // "EXIT" blinks in yellow
  EXPECT_EQ(prompt->At(2, 10).attribute, 0x0A);
  EXPECT_EQ(RowText(*prompt, 3).substr(0, 12), "C:\\ZEB\\MENU>");
  EXPECT_EQ(prompt->At(3, 1).attribute, 0x07);  // the prompt in light grey on black

  EXPECT_EQ(launch.pc.ReadHostFile("SHELL.TXT"), "x");  // typed in C:\ after "cd\"
  // The typed "cd\" had moved the current directory to the root; coming back changes it to the
  // menu's directory again, which the menu needs for its files.
  EXPECT_EQ(launch.Count("exec CD\\ZEB\\MENU"), 1);
  EXPECT_EQ(launch.pc.drives.CurrentPath(), "C:\\ZEB\\MENU");
  EXPECT_EQ(launch.Count("start"), 1);  // the same run goes on
  EXPECT_EQ(launch.pc.machine.Mode(), DisplayMode::Graphics);
  EXPECT_NE(launch.pc.TextRow(2).find("ZEB Menu Version 2.61 E"), std::string::npos);
  EXPECT_NE(launch.pc.TextRow(14).find("Files on drive C:"), std::string::npos);  // group kept
  // The screen was rebuilt after text mode, and the mouse cursor has to be shown again as part of
  // that.
  EXPECT_TRUE(launch.pc.machine.MouseCursorVisible());
}

}  // namespace
}  // namespace zeb
