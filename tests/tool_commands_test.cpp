// SPDX-License-Identifier: GPL-2.0-or-later
// FIND, SORT, MORE and CHOICE as the interpreter runs them: files from the
// drive, lines typed up to Ctrl+Z, the page and ERRORLEVEL.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/interpreter_machine.h"

namespace zeb {
namespace {

using test::Machine;

std::vector<std::string> FirstRows(const Machine& m, std::size_t rows) {
  const std::vector<std::string> all = m.Rows();
  return std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(rows));
}

struct ToolCase {
  const char* lines;
  std::vector<std::string> shown;  // the first rows of the page
};

TEST(ToolCommands, ReadFilesOfTheDriveAndSetErrorLevel) {
  const std::vector<ToolCase> cases = {
      {"FIND \"an\" fruit.txt veg.txt",
       {"", "---------- FRUIT.TXT", "banana", "", "---------- VEG.TXT", "bean", ""}},
      {"FIND /C \"an\" FRUIT.TXT\r\nIF ERRORLEVEL 1 ECHO none",
       {"", "---------- FRUIT.TXT: 1", ""}},
      {"FIND \"kiwi\" FRUIT.TXT\r\nIF ERRORLEVEL 1 ECHO none",
       {"", "---------- FRUIT.TXT", "none"}},
      {"FIND \"an\" NOSUCH.TXT\r\nIF ERRORLEVEL 2 ECHO failed",
       {"File not found - NOSUCH.TXT", "failed"}},
      {"FIND \"an\" SUB", {"Access denied - SUB"}},
      {"FIND \"x\" OUT\\SECRET.TXT", {"File not found - OUT\\SECRET.TXT"}},
      {"FIND an FRUIT.TXT\r\nIF ERRORLEVEL 2 ECHO failed",
       {"FIND: Parameter format not correct", "failed"}},
      {"SORT FRUIT.TXT", {"apple", "banana", "cherry", ""}},
      {"SORT /Q FRUIT.TXT", {"Invalid switch"}},
      {"sort /r fruit.txt", {"cherry", "banana", "apple", ""}},
      {"SORT NOSUCH.TXT", {"File not found - NOSUCH.TXT"}},
      {"MORE FRUIT.TXT", {"cherry", "apple", "banana", ""}},
      {"MORE A B", {"Too many parameters - B"}},
      {"CHOICE /C:", {"CHOICE: invalid choice switch syntax. Expected form: /C[:]choices"}},
      {"CHOICE /C:ABC /T:B,0 Pick\r\nIF ERRORLEVEL 3 ECHO three\r\nIF ERRORLEVEL 2 ECHO two",
       {"Pick[A,B,C]?B", "two", ""}},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.lines);
    Machine m;
    m.pc.WriteHostFile("FRUIT.TXT", "cherry\r\napple\r\nbanana\r\n");
    m.pc.WriteHostFile("VEG.TXT", "bean\r\npea\r\n");
    std::filesystem::create_directories(m.pc.CFolder() / "SUB");
    test::TempFolder outside;
    test::Put(outside.path() / "SECRET.TXT", "x");
    std::filesystem::create_directory_symlink(outside.path(), m.pc.CFolder() / "OUT");
    m.RunLines(c.lines);
    EXPECT_EQ(FirstRows(m, c.shown.size()), c.shown);
  }
}

TEST(ToolCommands, ChoiceWaitsForOneOfItsKeys) {
  Machine m;
  m.pc.backend.KeepPowerAfterScript(true);  // the beep waits
  // "x" is none of them: a beep, and the wait goes on.
  m.TypeAhead("xn");
  m.RunLines(
      "CHOICE /C:YNC Go on\r\n"
      "IF ERRORLEVEL 3 ECHO three\r\n"
      "IF NOT ERRORLEVEL 3 IF ERRORLEVEL 2 ECHO two\r\n");
  EXPECT_EQ(FirstRows(m, 2), (std::vector<std::string>{"Go on[Y,N,C]?N", "two"}));
  EXPECT_EQ(m.interpreter.ErrorLevel(), 2);
}

TEST(ToolCommands, StandardInputIsTypedUpToCtrlZ) {
  Machine m;
  m.pc.backend.KeepPowerAfterScript(true);  // each typed key is an idle point
  m.TypeAhead("pear\rfig\rapple\x1a\r");
  m.RunLines("SORT");
  // The lines as they were typed, then sorted; the one with ^Z still counts.
  EXPECT_EQ(FirstRows(m, 6),
            (std::vector<std::string>{"pear", "fig", "apple^Z", "apple", "fig", "pear"}));

  // Ctrl+C ends SORT before it shows anything; the batch job goes on.
  Machine broken;
  // Typed while SORT reads: a break typed ahead would end the job between lines.
  broken.pc.Script("key \"pear\" enter \"fig\" ctrl+c\nexpect \"(Y/N)?\"\nkey \"n\"\n");
  broken.RunLines("SORT\r\nECHO after");
  EXPECT_EQ(FirstRows(broken, 4),
            (std::vector<std::string>{"pear", "fig^C", "Terminate batch job (Y/N)?N", "after"}));

  Machine found;
  found.pc.backend.KeepPowerAfterScript(true);
  found.TypeAhead("one\rtwo\r\x1a\r");
  found.RunLines("FIND /N \"o\"");
  // Each line is searched once typed, as DOS's FIND read the console.
  EXPECT_EQ(FirstRows(found, 6),
            (std::vector<std::string>{"one", "[1]one", "two", "[2]two", "^Z", ""}));
}

TEST(ToolCommands, MoreWaitsAfterEachScreen) {
  Machine m;
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "row " + std::to_string(i) + "\r\n";
  m.pc.WriteHostFile("LONG.TXT", text);
  // A key at the first stop; Ctrl+C at the second ends the batch job.
  m.pc.Script("expect \"row 24\"\nkey \" \"\nexpect \"row 48\"\nkey ctrl+c \"y\"\n");
  m.RunLines("MORE LONG.TXT\r\nECHO not reached");
  const std::vector<std::string> rows = m.Rows();
  EXPECT_EQ(m.RowShowing("not reached"), 0);
  EXPECT_EQ(m.RowShowing("row 49"), 0);
  // 24 rows a screen: the second stop follows row 48; the question about
  // the job scrolled the page by two.
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 2),
            (std::vector<std::string>{"row 27", "row 28"}));
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 21, rows.begin() + 24),
            (std::vector<std::string>{"row 48", "-- More --^C", "Terminate batch job (Y/N)?Y"}));
}

// At the prompt, as a user types it: SORT's lines end with F6 and Enter.
TEST(ToolCommands, SortAtThePromptEndsWithF6) {
  Machine m;
  m.pc.Script(
      "key \"sort /r\" enter \"b\" enter \"c\" enter \"a\" enter f6 enter\n"
      "key \"exit\" enter\n");
  m.interpreter.RunCommand("");
  const std::vector<std::string> rows = m.Rows();
  const auto at = std::find(rows.begin(), rows.end(), "C:\\>sort /r") - rows.begin();
  ASSERT_LT(at + 8, static_cast<long>(rows.size()));
  EXPECT_EQ(std::vector<std::string>(rows.begin() + at + 1, rows.begin() + at + 8),
            (std::vector<std::string>{"b", "c", "a", "^Z", "c", "b", "a"}));
}

}  // namespace
}  // namespace zeb
