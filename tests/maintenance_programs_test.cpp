// SPDX-License-Identifier: GPL-2.0-or-later
// The program commands and the dialog "Modifying a Program", headless, with
// the program file's records checked after every run.
#include <gtest/gtest.h>

#include <string>

#include "support/maintenance_fixture.h"

namespace zeb {
namespace {

using namespace test;  // button indices, click helpers and screen names

// The \xC3\xA9 pair is one letter in UTF-8, so this string has 29 bytes but takes up 28 screen
// cells.
const std::string kPickGroupForAdd =
    "S\xC3\xA9lection the propert group.";  // as UTF-8 rows show it

std::string Pad(std::string_view text, std::size_t width) {
  return PadRight(text, width);
}

// A program line as a launch leaves it: count text from 86, lead "0" at 85.
std::string Launched(std::string_view name, std::string_view password, std::string_view count) {
  // The fixed date lets tests tell a line whose date was kept from a newly added one, which gets
  // "00-00-0000".
  return MenuInstall::ProgramText(name, "03-15-1995", password, count);
}

// Row and column count from 1, as on the screen. The width is cut in bytes, so a two-byte letter
// to the left would shift the result. A row or column beyond the captured text throws and fails
// the test.
std::string Cells(const Seen& seen, int row, int column, int width) {
  return seen.rows.at(static_cast<std::size_t>(row - 1))
      .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
}

TEST(ProgramCommands, AddGoesToTheFirstFreeLineWithEveryFieldInPlace) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Games", "1");
  visit.install.SetProgram(2, 1, Launched("Doom", "", " 3"));
  visit.install.SetProgram(2, 3, Launched("Tetris", "", " 1"));
  visit.install.SetOptions({.listColumn = "FREQ"});
  visit.Start();

  // The drive prompt ignores everything but C, c, D and d.
  visit.Run(Button(kAddProgram) + Entry(2) + Type("Pirate Quest") + Type("E1") + "key \"d\"\n" +
            Type("GAMES\\\\PIRATE") + Type("PIRATE /APG1") + Type("Sea"));
  const std::string line = visit.Program(2, 2);
  // The record's columns are name 1-21, in-use mark 22, drive 23-24, directory 25-45, command
  // 46-66, date 67-76, password 77-84 and count 85-92, which makes 92 in all. The directory's four
  // backslashes in the source are two in the script and one in the record.
  EXPECT_EQ(line, Pad("Pirate Quest", 21) + "1" + "D:" + Pad("GAMES\\PIRATE", 21) +
                      Pad("PIRATE /APG1", 21) + "00-00-0000" + "Sea     " + "00000000");
  const ProgramEntry entry{line};
  EXPECT_EQ(line.size(), 92u);
  EXPECT_EQ(entry.Drive(), "D:");
  EXPECT_EQ(entry.Password(), "Sea     ");
  EXPECT_EQ(entry.Count(), 0);
  EXPECT_EQ(visit.Program(2, 1), Launched("Doom", "", " 3"));
  // Directory and command are both typed under "Enter the Name of", which appears once because no
  // other screen comes between them.
  EXPECT_EQ(visit.Names(),
            (std::vector<std::string>{"Add a Group", kPickGroupForAdd, "Enter of this",
                                      "Select the proper", "Enter the Name of",
                                      "Enter your Password", "Add a Group"}));
  // The length is 29 because substr counts bytes and the accented letter takes two.
  EXPECT_EQ(visit.Last(kPickGroupForAdd).rows[14].substr(26, 29), kPickGroupForAdd);

  // The main screen lists it with the password lamp and its count.
  RunMenu(visit.pc, ClickGroup(2) + "wait 0.1\n");
  EXPECT_EQ(visit.pc.TextRow(16).substr(46, 12), "Pirate Quest");
  // The stored "00000000" is read as a number and shown as a single right-aligned 0.
  EXPECT_EQ(visit.pc.TextRow(16).substr(68, 10), "         0");
  EXPECT_EQ(visit.pc.TextRow(14).substr(68, 10), "         3");
  EXPECT_EQ(ProgramLamp(visit.pc, 2), lamp::kCyan);
  EXPECT_EQ(ProgramLamp(visit.pc, 3), lamp::kGreen);
  EXPECT_EQ(ProgramLamp(visit.pc, 4), lamp::kRed);
}

TEST(ProgramCommands, DriveKeysInEitherCaseStoreCapitals) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Games", "1");
  visit.Start();
  const struct {
    const char* key;
    const char* drive;
  } cases[] = {{"c", "C:"}, {"C", "C:"}, {"D", "D:"}, {"d", "D:"}};
  int line = 0;
  for (const auto& c : cases) {
    // "x" and Enter come first to show that the prompt stays open until a valid letter arrives.
    // The three empty entries answer directory, command and password.
    visit.Run(Button(kAddProgram) + Entry(2) + Type("P") + "key \"x\" enter \"" + c.key + "\"\n" +
              Type("") + Type("") + Type(""));
    EXPECT_EQ(ProgramEntry{visit.Program(2, ++line)}.Drive(), c.drive) << c.key;
  }
  // No field is checked: blanks are stored as typed.
  EXPECT_EQ(visit.Program(2, 4), Pad("P", 21) + "1D:" + std::string(42, ' ') + "00-00-0000" +
                                     std::string(8, ' ') + "00000000");
}

TEST(ProgramCommands, AFullGroupBringsBackTheGroupChoice) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Full", "1");
  visit.install.SetGroup(3, "Empty", "1");
  for (int k = 1; k <= 15; ++k) visit.install.SetProgram(2, k, Launched("P", "", " 1"));
  visit.Start();
  const std::string full = visit.HostFile("ZEBMENU.MN2");

  // The click on full group 2 is refused and the choice stays open, so the next click on entry 3
  // is still read as a group. The trail below therefore names that screen only once.
  visit.Run(Button(kAddProgram) + Entry(2) + Entry(3) + Type("New") + "key \"c\"\n" + Type("") +
            Type("NEW.EXE") + Type(""));
  EXPECT_EQ(visit.HostFile("ZEBMENU.MN2"), full);
  EXPECT_EQ(ProgramEntry{visit.Program(3, 1)}.Name(), Pad("New", 21));
  EXPECT_EQ(visit.Names(),
            (std::vector<std::string>{"Add a Group", kPickGroupForAdd, "Enter of this",
                                      "Select the proper", "Enter the Name of",
                                      "Enter your Password", "Add a Group"}));
}

// Each change goes from the dialog to a prompt and back, so the trail alternates between them. The
// clicks on the two read-only fields open no prompt and leave no trace in it.
TEST(ProgramDialog, EachFieldChangedTwiceKeepsDateAndCount) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Games", "1");
  visit.install.SetProgram(2, 1, Launched("Doom", "ab", " 42"));
  visit.Start();
  const std::string open = Button(kModifyProgram) + Entry(2) + Entry(1);
  // "Last Access" and "Freq. Access" only show their values.
  visit.Run(open + Dialog(kLastAccess) + Dialog(kFreqAccess) + Dialog(kName) + Type("Heretic") +
            Dialog(kDrive) + "key \"d\"\n" + Dialog(kDirectory) + Type("TOOLS") + Dialog(kCommand) +
            Type("HERETIC") + Dialog(kQuit));
  // Date, password padded to eight, the "0" in column 85 and the count text from 86. None of the
  // edits in this test may alter these characters.
  const std::string tail = "03-15-1995ab      0 42";
  EXPECT_EQ(visit.Program(2, 1),
            Pad("Heretic", 21) + "1D:" + Pad("TOOLS", 21) + Pad("HERETIC", 21) + tail);
  EXPECT_EQ(visit.Names(),
            (std::vector<std::string>{
                "Add a Group", "Selectionnez le groupe cible.", "Select the proper program.",
                kProgramDialog.data(), "Enter of this", kProgramDialog.data(), "Select the proper",
                kProgramDialog.data(), "Enter the Name of", kProgramDialog.data(),
                "Enter the Name of", kProgramDialog.data(), "Add a Group"}));
  // The last picture of the dialog is taken after all the edits, so these rows prove that it shows
  // the new values and not those it opened with.
  const Seen& dialog = visit.Last(kProgramDialog);
  EXPECT_EQ(Cells(dialog, 20, 41, 21), Pad("Heretic", 21));
  EXPECT_EQ(Cells(dialog, 22, 41, 2), "D:");
  EXPECT_EQ(Cells(dialog, 24, 41, 21), Pad("TOOLS", 21));
  EXPECT_EQ(Cells(dialog, 26, 41, 21), Pad("HERETIC", 21));
  EXPECT_EQ(Cells(dialog, 28, 41, 10), "03-15-1995");
  // The password is masked with one star per character, so "ab" shows as two stars and its length
  // stays visible.
  EXPECT_EQ(Cells(dialog, 30, 41, 3), "** ");
  // The display starts at column 86, so the "0" in column 85 isn't shown.
  EXPECT_EQ(Cells(dialog, 32, 41, 4), " 42 ");  // as it stands, from 86
  EXPECT_EQ(Cells(dialog, 20, 25, 7), "Program");
  EXPECT_EQ(Cells(dialog, 34, 25, 4), "Quit");

  // Edits start from the stored text and overwrite it.
  visit.Run(open + Dialog(kName) + Type("X") + Dialog(kDrive) + "key \"C\"\n" + Dialog(kDirectory) +
            Type("A") + Dialog(kCommand) + Type("\\x01") + Dialog(kQuit));
  // One typed letter replaces one stored letter: "X" over "Heretic" gives "Xeretic" and "A" over
  // "TOOLS" gives "AOOLS". A control character is stored like any other. Its literal is split
  // because the E that follows is a hex digit and would be read as part of the \x escape.
  EXPECT_EQ(visit.Program(2, 1), Pad("Xeretic", 21) + "1C:" + Pad("AOOLS", 21) +
                                     Pad("\x01"
                                         "ERETIC",
                                         21) +
                                     tail);
}

TEST(ProgramDialog, APasswordIsChangedOnlyAfterTheOldOne) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Games", "1");
  visit.install.SetProgram(2, 1, Launched("Doom", "Sea", " 7"));
  visit.Start();
  const std::string open = Button(kModifyProgram) + Entry(2) + Entry(1);
  const std::string before = visit.Program(2, 1);

  // A wrong old password: silently back, nothing changed.
  visit.Run(open + Dialog(kPassword) + Type("Sky") + Dialog(kQuit));
  EXPECT_EQ(visit.Program(2, 1), before);
  // The prompt for the old password appears once and the dialog follows directly, so a wrong
  // answer never reaches the prompt for a new one.
  EXPECT_EQ(visit.Names(), (std::vector<std::string>{"Add a Group", "Selectionnez le groupe cible.",
                                                     "Select the proper program.",
                                                     kProgramDialog.data(), kPasswordPrompt.data(),
                                                     kProgramDialog.data(), "Add a Group"}));
  // Unlike a wrong password for "Configuration" on the main screen, a wrong one here must make no
  // sound.
  for (const std::string& line : visit.pc.log.Lines()) {
    EXPECT_EQ(line.find("tone"), std::string::npos) << line;
    EXPECT_EQ(line.find("beep"), std::string::npos) << line;
  }

  // The old one in capitals, then the new one.
  visit.Run(open + Dialog(kPassword) + Type("SEA") + Type("Key") + Dialog(kQuit));
  // "SEA" is accepted for the stored "Sea", so the check ignores case, while the new password
  // keeps its case as typed.
  EXPECT_EQ(ProgramEntry{visit.Program(2, 1)}.Password(), "Key     ");
  EXPECT_EQ(Cells(visit.Last(kProgramDialog), 30, 41, 8), "***     ");

  // The old one in small letters, then Enter: no password left.
  visit.Run(open + Dialog(kPassword) + Type("kEY") + "key enter\n" + Dialog(kQuit));
  const std::string line = visit.Program(2, 1);
  EXPECT_EQ(ProgramEntry{line}.Password(), "        ");
  // Index 84 is column 85, so this compares the count field: clearing the password in the columns
  // just before it must leave it alone.
  EXPECT_EQ(line.substr(84), before.substr(84));
  EXPECT_EQ(Cells(visit.Last(kProgramDialog), 30, 41, 8), "        ");

  // Without a password, the new one is asked for at once.
  visit.Run(open + Dialog(kPassword) + Type("new") + Dialog(kQuit));
  // If the old password had been asked for here, "new" would have been used up as that answer and
  // not stored.
  EXPECT_EQ(ProgramEntry{visit.Program(2, 1)}.Password(), "new     ");
}

TEST(ProgramCommands, DeleteBlanksUpToThePasswordAndKeepsTheCount) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Games", "1");
  // Group 1 is offered by "Delete Program" alone.
  visit.install.SetProgram(1, 1, Launched("Keep", "", " 1"));
  visit.install.SetProgram(1, 2, Launched("Secret game", "Abcdefgh", " 7"));
  visit.Start();

  visit.Run(Button(kDeleteProgram) + Entry(1) + Entry(2));
  const std::string line = visit.Program(1, 2);
  // 21 blanks, the free mark and 62 more blanks make 84 columns, which ends exactly with the
  // password field. The count field from column 85 survives as "0 7".
  EXPECT_EQ(line, std::string(21, ' ') + "0" + std::string(62, ' ') + "0 7");
  EXPECT_FALSE(ProgramEntry{line}.HasPassword());
  EXPECT_EQ(ProgramEntry{line}.Count(), 7);
  EXPECT_EQ(visit.Program(1, 1), Launched("Keep", "", " 1"));
  EXPECT_EQ(visit.Names(), (std::vector<std::string>{"Add a Group", "Select the proper group.",
                                                     "Select the proper program.", "Add a Group"}));
  const Seen& groups = visit.Last("Select the proper group.");
  // The same entry has a red lamp in the pickers of "Add a Program" and "Modify Program".
  EXPECT_EQ(groups.pickerLamps[1], lamp::kGreen);
  const Seen& programs = visit.Last("Select the proper program.");
  EXPECT_EQ(Cells(programs, 22, 18, 11), "Secret game");
  EXPECT_EQ(programs.pickerLamps[2], lamp::kGreen);
  EXPECT_EQ(programs.pickerLamps[3], lamp::kRed);

  // A freed line is reused whole by the next program.
  visit.install.SetProgram(2, 1, Launched("Doom", "ab", " 9"));
  visit.Run(Button(kDeleteProgram) + Entry(2) + Entry(1));
  // The old count of 9 is still in the freed line at this point. The add that follows must write
  // all 92 columns, or the new program would start with its predecessor's count instead of 0.
  EXPECT_EQ(visit.Program(2, 1), std::string(21, ' ') + "0" + std::string(62, ' ') + "0 9");
  visit.Run(Button(kAddProgram) + Entry(2) + Type("N") + "key \"c\"\n" + Type("") + Type("") +
            Type(""));
  EXPECT_EQ(visit.Program(2, 1), Pad("N", 21) + "1C:" + std::string(42, ' ') + "00-00-0000" +
                                     std::string(8, ' ') + "00000000");
}

TEST(ProgramCommands, APressHeldOverFromTheGroupChoiceChoosesNoProgram) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Games", "1");
  visit.install.SetProgram(2, 1, Launched("Doom", "", " 1"));
  visit.install.SetProgram(2, 2, Launched("Tetris", "", " 1"));
  visit.Start();
  // If the held press were taken as a choice, program 2 would be deleted at once, without
  // confirmation, and these bytes would change.
  const std::string before = visit.HostFile("ZEBMENU.MN2");

  // Group 2 and program 2 lie under the same pointer position, which is also
  // inside the band of "Modify a Group".
  visit.Run(Button(kDeleteProgram) + "mouse 280 172\nbuttons 1\nwait 0.2\nbuttons 0\nwait 0.05\n" +
            test::kCancel);
  EXPECT_EQ(visit.HostFile("ZEBMENU.MN2"), before);
  // The program picker stays open until "Cancel", and no group prompt follows the return to the
  // maintenance screen, so the same press isn't passed on to "Modify a Group" either.
  EXPECT_EQ(visit.Names(), (std::vector<std::string>{"Add a Group", "Select the proper group.",
                                                     "Select the proper program.", "Add a Group"}));
}

TEST(ProgramCommands, GroupOneAndEmptyGroupsAreRefusedWithoutAWord) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Games", "1");
  visit.install.SetGroup(3, "Empty", "1");
  visit.install.SetProgram(1, 1, Launched("Keep", "", " 1"));
  visit.install.SetProgram(2, 1, Launched("Doom", "", " 1"));
  visit.Start();
  const std::string group1 = visit.HostFile("ZEBMENU.MN1");

  // "Add a Program": group 1 cannot even be hit (top 164); "Modify Program":
  // its lamp is red and a click does nothing, while y = 164 picks entry 2.
  visit.Run(Button(kAddProgram) + Entry(1) + test::kCancel + Button(kModifyProgram) + Entry(1) +
            Click(200, 164) + Click(200, 274) + Entry(1) + Dialog(kQuit) + Button(kModifyProgram) +
            Entry(3) + Button(kDeleteProgram) + Entry(3));
  // Choosing group 3, which has no programs, ends the command and goes back to the maintenance
  // screen, for both "Modify Program" and "Delete Program". A click on group 1 instead leaves the
  // picker open, which is why the next click can still choose group 2.
  EXPECT_EQ(visit.Names(),
            (std::vector<std::string>{"Add a Group", kPickGroupForAdd, "Add a Group",
                                      "Selectionnez le groupe cible.", "Select the proper program.",
                                      kProgramDialog.data(), "Add a Group",
                                      "Selectionnez le groupe cible.", "Add a Group",
                                      "Select the proper group.", "Add a Group"}));
  EXPECT_EQ(visit.Last("Selectionnez le groupe cible.").pickerLamps[1], lamp::kRed);
  EXPECT_EQ(visit.Last(kPickGroupForAdd).pickerLamps[1], lamp::kRed);
  // Comparing the whole file shows that the refused clicks on group 1 wrote nothing to its
  // programs.
  EXPECT_EQ(visit.HostFile("ZEBMENU.MN1"), group1);
  EXPECT_EQ(visit.Program(2, 1), Launched("Doom", "", " 1"));
}

}  // namespace
}  // namespace zeb
