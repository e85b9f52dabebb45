// SPDX-License-Identifier: GPL-2.0-or-later
// The command interpreter fed with batch files in a temporary drive folder,
// and its prompt driven by keys.
#include "dos/shell/interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/power_off.h"
#include "support/interpreter_machine.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Machine;

// The interpreter keeps its place in a batch as a byte offset and reads the file afresh after a
// line has run. "ZEBSTART\r\n" is 10 bytes, so whatever the menu writes must begin with that same
// line for offset 10 to fall on the start of the next one, here "C:".
TEST(Interpreter, GoesOnAtTheByteOffsetInABatchRewrittenWhileZebstartRuns) {
  std::vector<std::string> menuDirectories;
  // The callback is handed to the constructor before m exists, so it reaches the machine through
  // this pointer, which must be set before the first batch line runs.
  Machine* machine = nullptr;
  Machine m([&] {
    menuDirectories.push_back(machine->pc.drives.CurrentPath());
    if (menuDirectories.size() == 1) {
      // Written by the first run: its last line names the batch itself, which starts it again from
      // the top and so brings the menu up a second time.
      machine->WriteBatch("ZEB/MENU/ZEBMENU.BAT",
                          {"ZEBSTART", "C:", "CD\\GAMES\\PACMAN       ", "pwd > where.txt      ",
                           "C:", "CD\\ZEB\\MENU", "ZEBMENU"});
    } else {
      // The second run leaves a batch that does not name itself again; with a ZEBMENU line at its
      // end the loop would go on.
      machine->WriteBatch("ZEB/MENU/ZEBMENU.BAT", {"ZEBSTART", "C:", "CD\\"});
    }
    return 0;
  });
  machine = &m;
  m.pc.WriteHostFile("ZEB/MENU/ZEBMENU.BAT", "ZEBSTART\r\nECHO not in the new content\r\n");
  fs::create_directories(m.pc.CFolder() / "GAMES/PACMAN");

  EXPECT_THROW(m.interpreter.Boot(), PowerOff);  // the script ends at the prompt

  EXPECT_EQ(menuDirectories, (std::vector<std::string>{"C:\\ZEB\\MENU", "C:\\ZEB\\MENU"}));
  // pwd prints the resolved host path, so the expected text has to be resolved too, or a temporary
  // folder reached through a link would fail the comparison.
  EXPECT_EQ(m.pc.ReadHostFile("GAMES/PACMAN/WHERE.TXT"),
            fs::canonical(m.pc.CFolder() / "GAMES/PACMAN").string() + "\n");
  // "start" and "end" bracket a run of the menu and carry its status, while "exit" follows a host
  // program. Lines are logged with their trailing blanks. The second "exec ZEBSTART" comes
  // straight after "exec ZEBMENU": the named batch begins at its first line, not at the old
  // offset.
  const std::vector<std::string> expected = {"exec ZEBSTART",
                                             "start",
                                             "end 0",
                                             "exec C:",
                                             "exec CD\\GAMES\\PACMAN       ",
                                             "exec pwd > where.txt      ",
                                             "exit 0",
                                             "exec C:",
                                             "exec CD\\ZEB\\MENU",
                                             "exec ZEBMENU",
                                             "exec ZEBSTART",
                                             "start",
                                             "end 0",
                                             "exec C:",
                                             "exec CD\\"};
  EXPECT_EQ(m.Events(), expected);
  EXPECT_EQ(m.pc.drives.CurrentPath(), "C:\\");
  // The line stood at offset 10 of the old content, so showing it would mean that the batch had
  // been read ahead or kept in memory.
  EXPECT_EQ(m.RowShowing("not in the new content"), 0);
  EXPECT_EQ(m.Rows().at(0), "C:\\>");  // the prompt after the boot batch
}

struct DirectoryCase {
  const char* lines;
  const char* path;     // current path afterwards
  const char* message;  // shown on the page, or ""
};

// Climbing stops at the root: four ".." from C:\SUB end at C:\, and CD\..\..\SUB is the same as
// CD\SUB. A line that fails leaves the path as it was, so after CD\SUB a wrong CD SUB still
// reports C:\SUB.
TEST(Interpreter, DriveAndDirectoryLinesStayInsideTheDrive) {
  const std::vector<DirectoryCase> cases = {
      {"CD\\SUB", "C:\\SUB", ""},
      {"cd\\sub\\deep", "C:\\SUB\\DEEP", ""},
      {"CD\\SUB   ", "C:\\SUB", ""},
      {"CD\\SUB\r\nCD\\                     ", "C:\\", ""},
      {"CD SUB\r\nCD DEEP", "C:\\SUB\\DEEP", ""},
      {"CD\\SUB\\DEEP\r\nCD..", "C:\\SUB", ""},
      {"CD\\SUB\r\nCD ..\\..\\..\\..", "C:\\", ""},
      {"CD\\..\\..\\SUB", "C:\\SUB", ""},
      {"CD\\NOSUCH", "C:\\", "Invalid directory"},
      {"CD\\SUB\r\nCD SUB", "C:\\SUB", "Invalid directory"},
      {"CD\\OUTSIDE", "C:\\", "Invalid directory"},
      {"CD\\README.TXT", "C:\\", "Invalid directory"},
      {"D:", "C:\\", "Invalid drive specification"},
      {"e:", "C:\\", "Invalid drive specification"},
      {"CD D:\\", "C:\\", "Invalid drive specification"},
      {"CD\\SUB\r\nCD", "C:\\SUB", "C:\\SUB"},
      {"CD\\SUB\r\nC:", "C:\\SUB", ""},
  };
  // The link's target really exists, so CD\OUTSIDE is refused for leading out of the drive and not
  // for being broken.
  test::TempFolder outside;
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(c.lines);
    // A new machine for each case, because the current directory and the page would otherwise
    // carry over into the next one.
    Machine m;
    fs::create_directories(m.pc.CFolder() / "SUB/DEEP");
    m.pc.WriteHostFile("README.TXT", "text");
    fs::create_directory_symlink(outside.path(), m.pc.CFolder() / "OUTSIDE");
    m.RunLines(c.lines);
    EXPECT_EQ(m.pc.drives.CurrentPath(), c.path);
    if (*c.message != '\0') {
      EXPECT_NE(m.RowShowing(c.message), 0);
    } else {
      // A drive or directory line that succeeds prints nothing, so the top row must still be
      // blank.
      EXPECT_EQ(m.Rows().at(0), "");
    }
  }
}

TEST(Interpreter, EachDriveKeepsItsOwnDirectory) {
  Machine m;
  const fs::path d = m.pc.MapD();
  fs::create_directories(d / "DATA");
  fs::create_directories(m.pc.CFolder() / "SUB");
  // CD C: with nothing after the colon only shows the directory kept for C:; the current drive
  // stays D:.
  m.RunLines("CD\\SUB\r\nd:\r\nCD DATA\r\nCD C:\r\n");
  EXPECT_EQ(m.pc.drives.CurrentPath(), "D:\\DATA");
  EXPECT_EQ(m.Rows().at(0), "C:\\SUB");
  m.RunLines("C:\r\n");
  EXPECT_EQ(m.pc.drives.CurrentPath(), "C:\\SUB");
}

// A batch named inside another replaces it, so neither "not back" line runs. The names are found
// in the current directory in any case, with or without .BAT.
TEST(Interpreter, NamingABatchFileGoesOnThereAndDoesNotComeBack) {
  Machine m;
  m.pc.WriteHostFile("AUTOEXEC.BAT", "CD\\ZEB\\MENU\r\nzebmenu\r\nECHO not back\r\n");
  m.pc.WriteHostFile("ZEB/MENU/zebmenu.bat", "ECHO chained\r\nNEXT.BAT\r\nECHO not back\r\n");
  // There is no line end after the last line; it has to run all the same.
  m.pc.WriteHostFile("ZEB/MENU/NEXT.BAT", "ECHO second");
  EXPECT_THROW(m.interpreter.Boot(), PowerOff);
  EXPECT_EQ(m.Rows().at(0), "chained");
  EXPECT_EQ(m.Rows().at(1), "second");
  EXPECT_EQ(m.RowShowing("not back"), 0);
  EXPECT_EQ(m.Events(),
            (std::vector<std::string>{"exec CD\\ZEB\\MENU", "exec zebmenu", "exec ECHO chained",
                                      "exec NEXT.BAT", "exec ECHO second"}));
}

TEST(Interpreter, ABatchFileNamedOnItsOwnLineComesBackToTheCaller) {
  Machine m;
  m.pc.WriteHostFile("HELLO.BAT", "ECHO hello\r\n");
  m.interpreter.RunCommand("hello");
  m.interpreter.RunCommand("ECHO after");
  EXPECT_EQ(m.Rows().at(0), "hello");
  EXPECT_EQ(m.Rows().at(1), "after");
}

// Four forms that all fail alike: a plain unknown name, one in capitals, one with an extension and
// an argument, and one with a host path. Each gives exactly one row, so "after" must stand in the
// fifth.
TEST(Interpreter, AMissingProgramIsABadCommandAndTheBatchGoesOn) {
  Machine m;
  m.RunLines("zeb_no_such_program\r\nNOSUCH\r\nGAME.EXE /x\r\nsub/tool\r\nECHO after\r\n");
  const std::vector<std::string> rows = m.Rows();
  EXPECT_EQ(
      std::vector<std::string>(rows.begin(), rows.begin() + 5),
      (std::vector<std::string>{"Bad command or file name", "Bad command or file name",
                                "Bad command or file name", "Bad command or file name", "after"}));
  EXPECT_EQ(m.RowShowing("not found"), 0);  // nothing of the host shell's own message
}

TEST(Interpreter, WithoutABootBatchItSaysSoAndPrompts) {
  Machine m;
  EXPECT_THROW(m.interpreter.Boot(), PowerOff);
  // RowShowing gives 0 when no row holds the text, so "not 0" means that it is on the page.
  EXPECT_NE(m.RowShowing("Neither C:\\AUTOEXEC.BAT nor C:\\ZEB\\MENU\\ZEBMENU.BAT exists"), 0);
  EXPECT_NE(m.RowShowing("C:\\>"), 0);
}

TEST(Interpreter, BootsFromTheMenuBatchWhenThereIsNoAutoexec) {
  Machine m;
  m.pc.WriteHostFile("ZEB/MENU/ZEBMENU.BAT", "CD\r\n");
  EXPECT_THROW(m.interpreter.Boot(), PowerOff);
  // A bare CD shows the menu's folder although no line changed to it: booting from the menu batch
  // makes that folder current first.
  EXPECT_EQ(m.Rows().at(0), "C:\\ZEB\\MENU");
  EXPECT_EQ(m.Rows().at(1), "C:\\ZEB\\MENU>");
}

// As the file is read again after each line, deleting it during ZEBSTART is noticed when the next
// line is due, and the batch ends with the message instead of running ECHO.
TEST(Interpreter, ABatchFileGoneWhileALineRunsIsMissing) {
  Machine* machine = nullptr;
  Machine m([&] {
    fs::remove(machine->pc.CFolder() / "GO.BAT");
    return 0;
  });
  machine = &m;
  m.pc.WriteHostFile("GO.BAT", "ZEBSTART\r\nECHO never\r\n");
  m.interpreter.RunCommand("GO");
  EXPECT_EQ(m.Rows().at(0), "Batch file missing");
}

TEST(Interpreter, ZebstartRunsTheMenuFromAnyDirectory) {
  int status = 3;
  // The status is returned before it is raised, so the two runs end with 3 and 4 and the log shows
  // which is which.
  Machine m([&] { return status++; });
  fs::create_directories(m.pc.CFolder() / "ELSEWHERE");
  m.RunLines("CD\\ELSEWHERE\r\nzebstart\r\nZEBSTART\r\n");
  EXPECT_EQ(m.Events(), (std::vector<std::string>{"exec CD\\ELSEWHERE", "exec zebstart", "start",
                                                  "end 3", "exec ZEBSTART", "start", "end 4"}));
}

TEST(Interpreter, ExitEndsTheBatch) {
  Machine m;
  m.RunLines("ECHO one\r\nexit\r\nECHO two\r\n");
  EXPECT_EQ(m.Rows().at(0), "one");
  EXPECT_EQ(m.RowShowing("two"), 0);
}

// The backslashes must reach printf untouched, since printf itself turns \303\251 into the two
// UTF-8 bytes of an e with acute accent. cat and false print nothing, so "done" follows in the
// third row, and the failing status of false does not stop the batch.
TEST(Interpreter, ProgramsRunInTheCurrentDirectoryWithEmptyInput) {
  Machine m;
  fs::create_directories(m.pc.CFolder() / "SUB");
  // cat would wait for ever on a terminal; its input is empty instead.
  m.RunLines("CD\\SUB\r\npwd\r\ncat\r\nprintf caf\\303\\251\\n\r\nfalse\r\nECHO done\r\n");
  EXPECT_EQ(m.Rows().at(0), fs::canonical(m.pc.CFolder() / "SUB").string());
  EXPECT_EQ(m.Rows().at(1), "caf\xc3\xa9");
  EXPECT_EQ(m.Rows().at(2), "done");
}

struct EchoCase {
  const char* line;
  const char* shown;
};

// One blank after ECHO is the separator and the rest is text, so three blanks leave two on the
// page. Blanks alone count as no text and show the state.
TEST(Interpreter, EchoAsOnDos) {
  const std::vector<EchoCase> cases = {
      {"ECHO hi there", "hi there"},
      {"echo   indented", "  indented"},
      {"ECHO.", ""},
      {"ECHO", "ECHO is on"},
      {"ECHO   ", "ECHO is on"},
      {"@ECHO quiet", "quiet"},
      {"ECHO OFF\r\nECHO", "ECHO is off"},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.line);
    Machine m;
    m.RunLines(c.line);
    EXPECT_EQ(m.Rows().at(0), c.shown);
    // Exactly one row was printed. This tells the empty line of "ECHO." from no output at all,
    // which the top row alone cannot.
    EXPECT_EQ(m.pc.machine.CursorRow(), 2);
  }
}

// DOS's ECHO writes the text before the sign as it is, blank included, and
// ends its lines in CR LF; a semicolon is text.
TEST(Interpreter, ARedirectedEchoWritesItsFile) {
  Machine m;
  m.RunLines("Echo hi> OUT.TXT\r\nECHO more >> OUT.TXT\r\necho one; echo two\r\n");
  // The first line creates the file with "hi" and the second appends; the blank before ">>"
  // belongs to the text, so it stands before the line end.
  EXPECT_EQ(m.pc.ReadHostFile("OUT.TXT"), "hi\r\nmore \r\n");
  EXPECT_EQ(m.Rows().at(0), "one; echo two");
  // A second echo run from the same line would have filled this row.
  EXPECT_EQ(m.Rows().at(1), "");
}

TEST(Interpreter, ModeCo80ClearsTheTextPageKeepingTheColour) {
  Machine m;
  m.pc.machine.SetColor(10);
  m.pc.machine.Locate(5, 7);
  m.pc.machine.PrintText("old text");
  m.interpreter.RunCommand("MODE CO80");
  EXPECT_EQ(m.RowShowing("old text"), 0);
  EXPECT_EQ(m.pc.machine.CursorRow(), 1);
  EXPECT_EQ(m.pc.machine.CursorColumn(), 1);
  EXPECT_EQ(m.pc.machine.CurrentForeground(), 10);
  EXPECT_EQ(m.pc.machine.Mode(), DisplayMode::Text);
  m.interpreter.RunCommand("mode bw40");
  // The parameter is reported in capitals however it was typed. It lands in the top row because
  // MODE CO80 had moved the cursor there.
  EXPECT_EQ(m.Rows().at(0), "Invalid parameter - BW40");
}

TEST(Interpreter, ClsAndVer) {
  Machine m;
  m.interpreter.RunCommand("VER");
  // VER leaves a blank row before its text, hence the second row.
  EXPECT_EQ(m.Rows().at(1), "ZEB-DOS Version 6.22");
  m.interpreter.RunCommand("cls");
  EXPECT_EQ(m.RowShowing("Version"), 0);
  EXPECT_EQ(m.pc.machine.CursorRow(), 1);
}

// Names are shown in capitals and sorted with files and folders mixed: BIG, GAMES, README. A name
// beginning with a dot is left out.
TEST(Interpreter, DirListsTheCurrentDirectory) {
  Machine m;
  m.pc.WriteHostFile("SUB/readme.txt", "12345");
  m.pc.WriteHostFile("SUB/BIG.DAT", std::string(1234, 'x'));
  fs::create_directories(m.pc.CFolder() / "SUB/games");
  m.pc.WriteHostFile("SUB/.hidden", "");
  m.interpreter.RunCommand("CD SUB");
  m.interpreter.RunCommand("dir");
  const std::vector<std::string> rows = m.Rows();
  EXPECT_EQ(rows.at(1), " Volume in drive C has no label");
  EXPECT_EQ(rows.at(2), " Directory of C:\\SUB");
  EXPECT_EQ(rows.at(4).substr(0, 18), ".            <DIR>");
  EXPECT_EQ(rows.at(5).substr(0, 18), "..           <DIR>");
  EXPECT_EQ(rows.at(6).substr(0, 26), "BIG      DAT         1,234");
  EXPECT_EQ(rows.at(7).substr(0, 18), "GAMES        <DIR>");
  EXPECT_EQ(rows.at(8).substr(0, 26), "README   TXT             5");
  // The count takes in ".", ".." and the folder besides the two files, which makes 5, while the
  // bytes are those of the files: 1,234 + 5 = 1,239.
  EXPECT_EQ(rows.at(9), "        5 file(s)          1,239 bytes");
  // The free space depends on the host's disk, so only the wording is compared.
  EXPECT_NE(rows.at(10).find(" bytes free"), std::string::npos);
  EXPECT_EQ(m.RowShowing("HIDDEN"), 0);
}

// The log keeps a line's leading and trailing blanks and skips empty lines. REM and label lines
// are logged though they do nothing.
TEST(Interpreter, CommandsAreLoggedAsRead) {
  Machine m;
  m.interpreter.RunCommand("  cd\\  ");
  m.RunLines("\r\nREM nothing\r\n:label\r\n");
  EXPECT_EQ(m.Events(),
            (std::vector<std::string>{"exec   cd\\  ", "exec REM nothing", "exec :label"}));
  EXPECT_EQ(m.Rows().at(0), "");
}

TEST(InterpreterPrompt, TakesTypedLinesUntilExit) {
  Machine m;
  m.pc.WriteHostFile("SUB/hello.txt", "hi");
  m.pc.machine.Locate(3, 1);
  m.pc.Script(
      "key \"cd sux\" backspace backspace \"ub\" enter\n"
      "key \"ls\" enter\n"
      "key \"echo hi\" enter\n"
      "key \"exit\" enter\n");
  // An empty command opens the prompt, which starts at the cursor's row, here the third, and
  // returns when EXIT is entered. The log holds "cd sub" as it stood at Enter, after the two
  // erased characters.
  m.interpreter.RunCommand("");
  const std::vector<std::string> rows = m.Rows();
  const std::vector<std::string> expected = {
      "",   "", "C:\\>cd sub",  "", "C:\\SUB>ls", "hello.txt", "", "C:\\SUB>echo hi",
      "hi", "", "C:\\SUB>exit", ""};
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 12), expected);
  EXPECT_EQ(m.Events(), (std::vector<std::string>{"exec cd sub", "exec ls", "exit 0",
                                                  "exec echo hi", "exec exit"}));
  EXPECT_EQ(m.pc.drives.CurrentPath(), "C:\\SUB");
}

// Each echo takes three rows, the prompt, its output and a blank one, so twelve need 36 and the
// page has to scroll. Of the 80 typed characters two are erased, and the line that runs has 78.
TEST(InterpreterPrompt, ScrollsAtTheBottomAndErasesAcrossARowEnd) {
  Machine m;
  std::string script;
  for (int i = 1; i <= 12; ++i) script += "key \"echo " + std::to_string(i) + "\" enter\n";
  // 80 characters after the prompt wrap to the next row; Backspace goes back over it.
  script += "key \"" + std::string(80, 'x') + "\" backspace backspace enter\n";
  script += "key \"Exit\" enter\n";
  m.pc.Script(script);
  m.interpreter.RunCommand("");
  const std::vector<std::string> rows = m.Rows();
  EXPECT_EQ(rows.at(23), "C:\\>Exit");
  EXPECT_EQ(m.pc.machine.CursorRow(), 25);
  // Whole rows are compared here, since a search for part of a row would find "echo 1" inside
  // "echo 10" or "echo 12".
  EXPECT_EQ(std::find(rows.begin(), rows.end(), "C:\\>echo 1"), rows.end());  // scrolled off
  EXPECT_NE(m.RowShowing("C:\\>echo 12"), 0);
  EXPECT_NE(m.Events().end(),
            std::find(m.Events().begin(), m.Events().end(), "exec " + std::string(78, 'x')));
}

// Keys typed ahead are echoed one per pass, each pass an idle point, so the
// window keeps drawing while they are taken.
TEST(InterpreterPrompt, EveryKeyIsFollowedByAnIdlePoint) {
  Machine m;
  // These keys come from no script, and a prompt without one ends in PowerOff, as in the boot
  // tests above.
  m.pc.backend.KeepPowerAfterScript(true);
  for (const char* key : {"e", "x", "i", "t", "\r"}) m.pc.machine.TypeKeys({KeyFromDos(key)});
  std::vector<std::size_t> keysLeft;
  m.pc.backend.SetIdleHook([&](Pc& machine) { keysLeft.push_back(machine.Input().keys.size()); });
  m.interpreter.RunCommand("");
  // The hook refers to keysLeft, which is destroyed before m, so it must not outlive this point.
  m.pc.backend.SetIdleHook(nullptr);
  // Five keys give four idle points: Enter runs "exit", which ends the prompt before another pass,
  // so no 0 is noted.
  EXPECT_EQ(keysLeft, (std::vector<std::size_t>{4, 3, 2, 1}));
  EXPECT_EQ(m.Events(), std::vector<std::string>{"exec exit"});
}

TEST(InterpreterPrompt, EndsTheBootAfterTheBootBatch) {
  Machine m;
  m.pc.WriteHostFile("AUTOEXEC.BAT", "ECHO booted\r\n");
  m.pc.Script("key \"EXIT\" enter\n");
  m.pc.backend.KeepPowerAfterScript(true);
  // EXIT at the prompt lets Boot return normally, where the other boot tests end in PowerOff.
  m.interpreter.Boot();
  EXPECT_EQ(m.Rows().at(0), "booted");
  EXPECT_EQ(m.Rows().at(1), "C:\\>EXIT");
}

// The entries the interpreter hands to its history.
struct NotedHistory : ProgramHistory {
  void Add(const HistoryEntry& entry) noexcept override { entries.push_back(entry); }
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const HistoryEntry& entry : entries) commands.push_back(entry.command);
    return commands;
  }
  std::vector<HistoryEntry> entries;
};

// Built-in commands, a redirected ECHO, ZEBSTART and the name of a batch are not noted, but a
// program run from inside that batch is. Its command is kept without the trailing blanks, and its
// start time is the emulated machine's, so it can be compared exactly.
TEST(InterpreterHistory, NotesHostProgramsOnlyWithTheirStatusAndDirectory) {
  Machine m;
  NotedHistory history;
  m.interpreter.KeepHistory(history);
  fs::create_directories(m.pc.CFolder() / "SUB");
  m.pc.WriteHostFile("SUB/INNER.BAT", "sh -c \"exit 4\"   \r\n");
  m.RunLines(
      "CD\\SUB\r\nECHO shown\r\nECHO x > OUT.TXT\r\nREM not run\r\nZEBSTART\r\n"
      "true\r\nINNER\r\n");
  EXPECT_EQ(history.Commands(), (std::vector<std::string>{"true", "sh -c \"exit 4\""}));
  ASSERT_EQ(history.entries.size(), 2u);
  EXPECT_EQ(history.entries[0].status, 0);
  EXPECT_EQ(history.entries[1].status, 4);
  EXPECT_EQ(history.entries[1].directory, "C:\\SUB");
  EXPECT_EQ(history.entries[1].start, "1995-01-01T09:00:00");
  EXPECT_FALSE(history.entries[1].label);
}

TEST(InterpreterHistory, AProgramThatCannotStartIsNotedWithoutAStatus) {
  Machine m;
  NotedHistory history;
  m.interpreter.KeepHistory(history);
  fs::create_directories(m.pc.CFolder() / "GONE");
  m.interpreter.RunCommand("CD\\GONE");
  // The folder must exist for CD to accept it; removing it afterwards leaves the machine in a
  // directory where no program can start. The entry is still made, with the DOS path and an empty
  // status.
  fs::remove(m.pc.CFolder() / "GONE");
  m.interpreter.RunCommand("true");
  ASSERT_EQ(history.entries.size(), 1u);
  EXPECT_EQ(history.entries[0].status, std::nullopt);
  EXPECT_EQ(history.entries[0].directory, "C:\\GONE");
}

// A label waits for one host program and is used up by it, so "true second" has none. A new run of
// the menu discards a label still waiting even if it sets none itself, and the one left by the
// fourth run does not pass to the line typed at the prompt.
TEST(InterpreterHistory, TheMenusLabelGoesToTheNextHostProgramOnly) {
  Machine* machine = nullptr;
  int run = 0;
  Machine m([&] {
    // Every run of the menu but the third launches (CP437 name, padded).
    if (++run != 3) machine->interpreter.LabelNextProgram({2, 7, "Caf\x82 \x01    "});
    return 0;
  });
  machine = &m;
  NotedHistory history;
  m.interpreter.KeepHistory(history);
  m.RunLines(
      "ZEBSTART\r\ntrue first\r\ntrue second\r\nZEBSTART\r\nZEBSTART\r\ntrue third\r\n"
      "ZEBSTART\r\n");
  m.pc.Script("key \"true typed\" enter\nkey \"exit\" enter\n");
  m.interpreter.RunCommand("");
  EXPECT_EQ(history.Commands(),
            (std::vector<std::string>{"true first", "true second", "true third", "true typed"}));
  ASSERT_EQ(history.entries.size(), 4u);
  // The name is turned from CP437 into UTF-8 and loses its padding: byte 82 becomes an e with
  // acute accent and byte 01 the smiling face.
  EXPECT_EQ(history.entries[0].label, (ProgramLabel{2, 7, "Caf\xc3\xa9 \xe2\x98\xba"}));
  EXPECT_FALSE(history.entries[1].label);
  EXPECT_FALSE(history.entries[2].label);  // the third run dropped the second's label
  EXPECT_FALSE(history.entries[3].label);  // a typed line is the user's own
}

TEST(InterpreterPrompt, ShowsWhatPromptSays) {
  Machine m;
  m.pc.Script(
      "key \"prompt [$p]$q$$$l$b$g\" enter\n"
      "key \"PROMPT $n$g$_$v$h$h$h$h ok\" enter\n"
      "key \"prompt\" enter\n"
      "key \"exit\" enter\n");
  m.interpreter.RunCommand("");
  const std::vector<std::string> rows = m.Rows();
  EXPECT_EQ(rows.at(0), "C:\\>prompt [$p]$q$$$l$b$g");
  // $p is the path, $q "=", $$ a dollar sign, and $l, $b and $g are "<", "|" and ">"; the typed
  // line follows directly.
  EXPECT_EQ(rows.at(2), "[C:\\]=$<|>PROMPT $n$g$_$v$h$h$h$h ok");
  EXPECT_EQ(rows.at(4), "C>");
  // $_ begins a new row and $v writes the version. The four $h then erase "6.22", leaving the
  // blank before it, and " ok" adds another, which makes two.
  EXPECT_EQ(rows.at(5), "ZEB-DOS Version  okprompt");
  EXPECT_EQ(rows.at(5 + 2), "C>exit");  // no PROMPT: the drive and ">"
}

TEST(InterpreterPrompt, CtrlCDropsTheLineBeingTyped) {
  Machine m;
  m.pc.Script("key \"echo no\" ctrl+c\nkey \"exit\" enter\n");
  m.interpreter.RunCommand("");
  EXPECT_EQ(m.Rows().at(0), "C:\\>echo no^C");
  // The next prompt comes directly below, without the blank row that follows a command, and the
  // dropped line does not reach the log.
  EXPECT_EQ(m.Rows().at(1), "C:\\>exit");
  EXPECT_EQ(m.Events(), std::vector<std::string>{"exec exit"});
}

}  // namespace
}  // namespace zeb
