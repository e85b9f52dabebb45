// SPDX-License-Identifier: GPL-2.0-or-later
// The contents of "ZEBMENU.BAT" and its replacement as a whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos/drives/dos_error.h"
#include "menu/data/entries.h"
#include "menu/launch/launch.h"
#include "support/launch_fixture.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::TestPc;

TEST(LaunchBatchLines, TakeDriveDirectoryAndCommandWithTheirTrailingBlanks) {
  // Directory and command are filled with blanks to 21 characters. "GAMES" takes 16 of them, and
  // with the three characters of "CD\" the line is 24 long. An empty directory gives 21 blanks
  // after the backslash.
  const struct {
    const char* directory;
    const char* command;
    const char* cdLine;
  } cases[] = {
      {"GAMES", "RUN.EXE", "CD\\GAMES                "},
      {"", "RUN.EXE", "CD\\                     "},  // the root of the drive
      {"A\\B\\C", "x", "CD\\A\\B\\C                "},
  };
  for (const auto& c : cases) {
    const ProgramEntry entry{NewProgramText("Name", "D:", c.directory, c.command, "")};
    // The order matters, as DOS runs the lines one after another: change to the program's drive
    // and directory, run it, then return to drive C and the menu's directory and start the menu
    // again.
    const std::vector<std::string> expected = {
        "ZEBSTART", "D:", c.cdLine, PadRight(c.command, 21), "C:", "CD\\ZEB\\MENU", "ZEBMENU"};
    EXPECT_EQ(LaunchBatchLines(entry), expected) << c.directory;
    // Checks the table itself, whose blanks were typed by hand.
    EXPECT_EQ(std::string(c.cdLine).size(), 3u + 21u);
  }
}

TEST(LaunchBatchLines, KeepADamagedFieldOnItsOwnLine) {
  // A line break inside a field would make its remainder a command of its own, here "DEL". Each
  // control character becomes one blank, so lengths stay the same: "GAMES", two blanks and "DEL"
  // are 10 characters, and 11 blanks complete the 21.
  ProgramEntry entry{NewProgramText("Name", "C:", "GAMES\r\nDEL", "RUN\nX\x1A", "")};
  const auto lines = LaunchBatchLines(entry);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "CD\\GAMES  DEL" + std::string(11, ' '));
  EXPECT_EQ(lines[3], "RUN X " + std::string(15, ' '));
}

// There is no ZEBMENU line at the end, so the batch file stops at the prompt and does not start
// the menu again.
TEST(ExitBatchLines, LeaveTheUserAtTheRootOfDriveC) {
  EXPECT_EQ(ExitBatchLines(), (std::vector<std::string>{"ZEBSTART", "C:", "CD\\"}));
}

// WriteBatchFile is given no path; the current DOS directory decides where the file goes. SetUp
// therefore creates the menu's folder first and then changes into it.
class WriteBatchFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Menu());
    pc.drives.ChangeDirectory("C:\\ZEB\\MENU");
  }
  fs::path Menu() const { return pc.CFolder() / "ZEB" / "MENU"; }
  // The order of a directory listing is unspecified, so the tests compare the result with a single
  // name.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(Menu())) {
      names.push_back(item.path().filename().string());
    }
    return names;
  }
  TestPc pc;
};

TEST_F(WriteBatchFileTest, ReplacesTheWholeFileInTheCurrentDirectoryWithCrLfLines) {
  // The old contents are longer than the new ones, so a file overwritten in place without being
  // cut would show the rest of the old lines.
  pc.WriteHostFile("ZEB/MENU/ZEBMENU.BAT",
                   "ZEBSTART\r\nC:\r\nCD\\GAMES\r\nA VERY LONG OLD LINE\r\n");
  WriteBatchFile(pc.drives, ExitBatchLines());
  EXPECT_EQ(pc.ReadHostFile("ZEB/MENU/ZEBMENU.BAT"), "ZEBSTART\r\nC:\r\nCD\\\r\n");
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"ZEBMENU.BAT"});  // no scratch file left
}

TEST_F(WriteBatchFileTest, CreatesAMissingFileAndReplacesOneNamedInSmallLetters) {
  WriteBatchFile(pc.drives, {"ZEBSTART"});
  EXPECT_EQ(pc.ReadHostFile("ZEB/MENU/ZEBMENU.BAT"), "ZEBSTART\r\n");

  // DOS names ignore case but the host's file system may not. The existing file has to be found
  // under its small letters and keep that name, with no second file in capitals beside it.
  fs::rename(Menu() / "ZEBMENU.BAT", Menu() / "zebmenu.bat");
  WriteBatchFile(pc.drives, {"ZEBSTART", "ZEBMENU"});
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"zebmenu.bat"});
  EXPECT_EQ(pc.ReadHostFile("ZEB/MENU/zebmenu.bat"), "ZEBSTART\r\nZEBMENU\r\n");
}

TEST_F(WriteBatchFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
  const std::string old = "ZEBSTART\r\nC:\r\nCD\\\r\n";
  pc.WriteHostFile("ZEB/MENU/ZEBMENU.BAT", old);
  // A directory of that name blocks the scratch file. The write fails there, before the step that
  // replaces the batch file.
  fs::create_directory(Menu() / "ZEBMENU.$$$");  // the scratch name cannot be created
  EXPECT_THROW(WriteBatchFile(pc.drives, {"ZEBSTART", "C:", "CD\\GAMES"}), DosError);
  EXPECT_EQ(pc.ReadHostFile("ZEB/MENU/ZEBMENU.BAT"), old);
}

// A write of the batch file killed between its scratch file and the rename
// leaves the scratch file: the menu's start removes it, a link there as the
// link itself.
TEST(StaleScratch, IsRemovedWhenTheMenuStarts) {
  test::TempFolder outside;
  // The target of the link. Its contents are compared at the end, since removing the link must not
  // touch the file it points to.
  test::Put(outside.path() / "kept", "outside");
  for (const bool link : {false, true}) {
    test::LaunchPc launch;
    const fs::path scratch = launch.MenuFolder() / "ZEBMENU.$$$";
    if (link) {
      fs::create_symlink(outside.path() / "kept", scratch);
    } else {
      test::Put(scratch, "ZEBSTART\r\nC:\r\n");
    }
    launch.Boot("wait 1\n");
    // Shows that the menu did start, so the missing scratch file is the work of that start.
    EXPECT_EQ(launch.Count("start"), 1);
    // symlink_status looks at the link itself. A plain exists would follow it, and a link whose
    // target had gone would pass for removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch))) << link;
    EXPECT_EQ(test::Bytes(outside.path() / "kept"), "outside");
  }
}

}  // namespace
}  // namespace zeb
