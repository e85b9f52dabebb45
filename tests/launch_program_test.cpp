// SPDX-License-Identifier: GPL-2.0-or-later
// Launching a program from the menu, end to end: the menu writes the batch
// file and ends, the interpreter runs the program in its directory and starts
// the menu again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "dos/console/terminal_console.h"
#include "support/launch_fixture.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::ClickGroup;
using test::ClickProgram;
using test::LaunchPc;

constexpr int kLine = 6;  // after the five examples of the installation
const std::string kToday = "01-01-1995";

std::string ProgramRecord(std::string_view password, std::string_view countText) {
  return NewProgramText("Write a file", "C:", "WORK", "printf hi > OUT.TXT", password)
             .substr(0, 85) +
         std::string(countText);
}

std::string ClickLine(int line) {
  return ClickGroup(1) + ClickProgram(line);
}

bool Shows(const LaunchPc& launch, std::string_view text) {
  const std::vector<std::string> rows = launch.pc.TextRows();
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(launch.pc.CFolder() / "WORK");
    launch.SetProgram(1, kLine, ProgramRecord("", " 41"));
  }
  LaunchPc launch;
};

TEST_F(LaunchTest, RunsTheProgramInItsDirectoryAndComesBackWithTheGroupRemembered) {
  launch.Boot(ClickLine(kLine) + "wait 1\n");

  EXPECT_EQ(launch.pc.ReadHostFile("WORK/OUT.TXT"), "hi");
  std::string advanced = ProgramRecord("", " 42");
  advanced.replace(66, 10, kToday);
  EXPECT_EQ(launch.Program(1, kLine), advanced);
  EXPECT_EQ(launch.BatchFile(),
            "ZEBSTART\r\nC:\r\nCD\\WORK                 \r\nprintf hi > OUT.TXT  \r\n"
            "C:\r\nCD\\ZEB\\MENU\r\nZEBMENU\r\n");
  EXPECT_EQ(launch.Count("start"), 2);
  EXPECT_EQ(launch.Count("end 0"), 1);
  EXPECT_EQ(launch.Count("exec printf hi > OUT.TXT  "), 1);
  EXPECT_EQ(launch.RememberedGroup(), " 1");
  // The second run comes up with group 1 and its programs on the screen.
  EXPECT_EQ(launch.pc.machine.Mode(), DisplayMode::Graphics);
  EXPECT_TRUE(Shows(launch, "Write a file"));
  EXPECT_EQ(launch.pc.drives.CurrentPath(), "C:\\ZEB\\MENU");
}

TEST_F(LaunchTest, OnTheTextPageTheProgramTakesTheKeysAndTheMenuComesBack) {
  // Keys typed after the program's read go to the program too, never to the
  // menu that comes back after it.
  test::Put(launch.pc.CFolder() / "WORK" / "ASK.SH",
            "printf 'name? '; read x; echo \"$x\" > OUT.TXT; echo stored; sleep 0.3\n");
  launch.SetProgram(1, kLine,
                    NewProgramText("Ask", "C:", "WORK", "sh ASK.SH", "").substr(0, 85) + " 41");
  TerminalConsole terminal(launch.pc.machine);
  launch.Boot(ClickLine(kLine) +
                  "expect \"name?\"\n"
                  "key \"Ada\" enter\n"
                  "expect stored\n"
                  "key \"typed late\" enter escape\n"
                  "wait 1\n",
              terminal, nullptr);

  EXPECT_EQ(launch.pc.ReadHostFile("WORK/OUT.TXT"), "Ada\n");
  EXPECT_EQ(launch.Count("start"), 2);
  EXPECT_EQ(launch.Count("exit 0"), 1);
  EXPECT_EQ(launch.pc.machine.Mode(), DisplayMode::Graphics);
  EXPECT_TRUE(Shows(launch, "Ask"));
  EXPECT_TRUE(launch.pc.machine.Input().keys.empty());
}

TEST_F(LaunchTest, WithMemoryOffTheRememberedGroupFileIsNeverMade) {
  launch.SetOption(cfg::kMemory, "OFF");
  launch.Boot(ClickLine(kLine) + "wait 1\n");

  EXPECT_EQ(launch.pc.ReadHostFile("WORK/OUT.TXT"), "hi");
  EXPECT_EQ(launch.Count("start"), 2);
  EXPECT_FALSE(launch.MemoryFileExists());
  EXPECT_FALSE(Shows(launch, "Write a file"));  // no group selected after the restart
}

TEST_F(LaunchTest, TheCountGoesOnIn16BitArithmetic) {
  launch.SetProgram(1, kLine, ProgramRecord("", " 32767"));
  launch.Boot(ClickLine(kLine) + "wait 1\n");
  EXPECT_EQ(launch.Program(1, kLine).substr(85), "-32768");
}

TEST_F(LaunchTest, AFreeLineLeavesTheBatchFileAsItWasAlsoThroughTurnOff) {
  const struct {
    int line;
    const char* what;
  } cases[] = {{7, "never written"}, {8, "deleted"}};
  for (const auto& c : cases) {
    LaunchPc fresh;
    fresh.SetProgram(1, 8, DeletedProgramText(ProgramRecord("", " 3")));
    const std::string before = fresh.BatchFile();
    // Then "End of Session" and "Turn OFF": the next boot must still start the menu.
    fresh.Boot(ClickLine(c.line) + "wait 1\nclick 100 35\nclick 300 155\nwait 1\n");
    EXPECT_EQ(fresh.BatchFile(), before) << c.what;
    EXPECT_EQ(before, "ZEBSTART\r\n");
    EXPECT_EQ(fresh.Count("start"), 1) << c.what;
    EXPECT_EQ(fresh.Count("tone 2000 0.285714"), 1) << c.what;  // it did turn off
  }
}

TEST_F(LaunchTest, AFreeLineShowsTheCursorAgainAndTheMenuGoesOn) {
  launch.Boot(ClickLine(9) + "wait 1\n");
  EXPECT_EQ(launch.Count("start"), 1);
  EXPECT_EQ(launch.Count("end 0"), 0);
  EXPECT_EQ(launch.pc.machine.Mode(), DisplayMode::Graphics);
  EXPECT_TRUE(launch.pc.machine.MouseCursorVisible());
  EXPECT_TRUE(Shows(launch, "Write a file"));
}

// A drive change made in the "DOS Shell" stays, so the current directory is no
// longer the installation directory; the launch must still reach the batch
// file that the interpreter goes on with.
TEST_F(LaunchTest, AfterADriveChangeInTheShellTheLaunchStillRunsTheProgram) {
  const fs::path d = launch.pc.MapD();
  const std::string dosShellToDriveD =
      "click 100 67\nkey \"d:\" enter\nkey \"exit\" enter\nwait 1\n";
  launch.Boot(dosShellToDriveD + ClickLine(kLine) + "wait 1\n");

  EXPECT_FALSE(fs::exists(d / "ZEBMENU.BAT"));
  EXPECT_EQ(launch.BatchFile().substr(0, 14), "ZEBSTART\r\nC:\r\n");
  EXPECT_EQ(launch.pc.ReadHostFile("WORK/OUT.TXT"), "hi");
  EXPECT_EQ(launch.Count("start"), 2);
}

TEST_F(LaunchTest, AWrongProgramPasswordChangesNothing) {
  launch.SetProgram(1, kLine, ProgramRecord("Secret1", " 41"));
  const std::string record = launch.Program(1, kLine);
  launch.Boot(ClickLine(kLine) + "key \"secret2\" enter\nwait 15\n");

  EXPECT_FALSE(fs::exists(launch.pc.CFolder() / "WORK" / "OUT.TXT"));
  EXPECT_EQ(launch.Program(1, kLine), record);
  EXPECT_EQ(launch.BatchFile(), "ZEBSTART\r\n");
  EXPECT_EQ(launch.RememberedGroup(), "");  // made empty by the start-up, not written
  EXPECT_EQ(launch.Count("start"), 1);
  EXPECT_EQ(launch.Count("tone 600 0.0857143"), 25);  // the alarm
  EXPECT_TRUE(launch.pc.machine.MouseCursorVisible());
}

TEST_F(LaunchTest, TheRightProgramPasswordInAnyCaseLaunches) {
  launch.SetProgram(1, kLine, ProgramRecord("Secret1", " 41"));
  launch.Boot(ClickLine(kLine) + "key \"SECRET1\" enter\nwait 1\n");
  EXPECT_EQ(launch.pc.ReadHostFile("WORK/OUT.TXT"), "hi");
  EXPECT_EQ(launch.Program(1, kLine).substr(66, 10), kToday);
  EXPECT_EQ(launch.Count("start"), 2);
}

// The installation's programs are host command lines that name the shell
// for a line of its syntax ("sh -c \"date;sleep 5\""); the shell runs it.
TEST_F(LaunchTest, AnInstalledShellLineRunsOnTheHost) {
  constexpr int kDateAndTime = 5;
  std::string record = launch.Program(1, kDateAndTime);
  const std::size_t sleep = record.find("sh -c \"date;sleep 5\"");
  ASSERT_NE(sleep, std::string::npos) << record;
  record.replace(sleep, 20, "sh -c \"date;sleep 0\"");
  launch.SetProgram(1, kDateAndTime, record);
  launch.Boot(ClickLine(kDateAndTime) + "wait 1\n");
  const std::vector<std::string> events = launch.Events();
  const auto command = std::find_if(events.begin(), events.end(), [](const std::string& e) {
    return e.starts_with("exec sh -c \"date;sleep 0\"");
  });
  ASSERT_NE(command, events.end());
  EXPECT_EQ(*std::next(command), "exit 0");
  EXPECT_EQ(launch.Count("start"), 2);
}

}  // namespace
}  // namespace zeb
