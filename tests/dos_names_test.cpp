// SPDX-License-Identifier: GPL-2.0-or-later
// Host names DOS cannot hold, at the prompt: DIR shows their aliases in its
// name columns and the long names at the end of the line, every command
// reaches a file by its alias or its quoted long name, new names are cut to
// 8.3, and a command acts on the one of two twins in other capitals it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/interpreter_machine.h"
#include "support/launch_fixture.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Machine;

// C:\ with names of every kind: long, with blanks, a UTF-8 character, a tab,
// twins in other capitals (B.TXT the user's, b.txt the stray one), a plain
// lower-case name, and a long folder name.
struct LongNames {
  LongNames() {
    m.pc.WriteHostFile("LongFileName.txt", "long");
    m.pc.WriteHostFile("B.TXT", "user");
    m.pc.WriteHostFile("b.txt", "stray");
    m.pc.WriteHostFile("My File.txt", "blank");
    m.pc.WriteHostFile("readme.txt", "readme");
    m.pc.WriteHostFile("caf\xc3\xa9.txt", "utf");
    m.pc.WriteHostFile("tab\tname.txt", "tab");
    m.pc.WriteHostFile("Program Files/setup.exe", "setup");
  }
  bool Exists(const char* relative) const { return fs::exists(m.pc.CFolder() / relative); }
  std::vector<std::string> Shown(std::size_t rows) const {
    const std::vector<std::string> all = m.Rows();
    return std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(rows));
  }

  Machine m;
};

// A DIR line taken apart at its fixed columns.
struct DirRow {
  std::string name;      // the name and extension columns
  std::string size;      // right-aligned in its column, "<DIR>" for a folder
  std::string longName;  // after the time stamp; empty for a plain name
  bool operator==(const DirRow&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const DirRow& row) {
    return out << '"' << row.name << "\" " << row.size << " \"" << row.longName << '"';
  }
};

DirRow RowOf(const std::string& line) {
  constexpr std::size_t kStampEnd = 43;  // 12 name, 14 size, a blank, 16 stamp
  const std::string size = test::Trimmed(line.substr(12, 14));
  return DirRow{line.substr(0, 12), size.substr(size.find_first_not_of(' ')),
                line.size() > kStampEnd ? line.substr(kStampEnd + 1) : ""};
}

TEST(DosNames, DirShowsAliasesInItsColumnsAndTheLongNamesAtTheEnd) {
  LongNames s;
  s.m.RunLines("DIR");
  const std::vector<std::string> rows = s.m.Rows();
  const std::vector<DirRow> expected = {
      {"B        TXT", "4", ""},
      {"B~1      TXT", "5", "b.txt"},
      {"CAF_~1   TXT", "3", "caf\xc3\xa9.txt"},
      {"LONGFI~1 TXT", "4", "LongFileName.txt"},
      {"MYFILE~1 TXT", "5", "My File.txt"},
      {"PROGRA~1    ", "<DIR>", "Program Files"},
      {"README   TXT", "6", ""},
      {"TAB_NA~1 TXT", "3", "tab?name.txt"},  // a tab in a name moves no column
  };
  std::vector<DirRow> shown;
  for (std::size_t i = 0; i < expected.size(); ++i) shown.push_back(RowOf(rows.at(4 + i)));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(rows.at(4 + expected.size()).substr(0, 18), "        8 file(s) ");

  LongNames wide;
  wide.m.RunLines("DIR /W");
  EXPECT_EQ(wide.m.Rows().at(4),
            "B.TXT           B~1.TXT         CAF_~1.TXT      LONGFI~1.TXT    MYFILE~1.TXT");
  EXPECT_EQ(wide.m.Rows().at(5), "[PROGRA~1]      README.TXT      TAB_NA~1.TXT");

  // A plain name lists that one entry; its twin in other capitals is another.
  for (const auto& [line, row] :
       {std::pair{"DIR LONGFI~1.TXT", DirRow{"LONGFI~1 TXT", "4", "LongFileName.txt"}},
        std::pair{"DIR b.txt", DirRow{"B~1      TXT", "5", "b.txt"}},
        std::pair{"DIR B.TXT", DirRow{"B        TXT", "4", ""}}}) {
    SCOPED_TRACE(line);
    LongNames one;
    one.m.RunLines(line);
    EXPECT_EQ(RowOf(one.m.Rows().at(4)), row);
    EXPECT_EQ(one.m.Rows().at(5).substr(0, 18), "        1 file(s) ");
  }
}

struct NameCase {
  const char* line;
  std::vector<std::string> shown;  // the first rows of the page
  std::vector<const char*> present, absent;
};

TEST(DosNames, EveryCommandReachesAFileByItsAliasOrItsQuotedLongName) {
  const std::vector<NameCase> cases = {
      {"TYPE LONGFI~1.TXT", {"long"}, {}, {}},
      {"type longfi~1.txt", {"long"}, {}, {}},
      {"TYPE \"LongFileName.txt\"", {"long"}, {}, {}},
      {"TYPE \"My File.txt\"", {"blank"}, {}, {}},
      {"TYPE MYFILE~1.TXT", {"blank"}, {}, {}},
      {"TYPE LONGFI~2.TXT", {"File not found - LONGFI~2.TXT"}, {}, {}},
      {"COPY LONGFI~1.TXT PROGRA~1",
       {"        1 file(s) copied"},
       {"Program Files/LONGFI~1.TXT"},
       {}},
      {"COPY \"My File.txt\" \"Program Files\"",
       {"        1 file(s) copied"},
       {"Program Files/MYFILE~1.TXT"},
       {}},
      {"COPY *.TXT PROGRA~1\\*.BAK",
       {"B.TXT", "B~1.TXT", "CAF_~1.TXT", "LONGFI~1.TXT", "MYFILE~1.TXT", "README.TXT",
        "TAB_NA~1.TXT", "        7 file(s) copied"},
       {"Program Files/B~1.BAK", "Program Files/LONGFI~1.BAK"},
       {}},
      {"DEL \"My File.txt\"", {""}, {"LongFileName.txt"}, {"My File.txt"}},
      {"DEL LONGFI~1.TXT", {""}, {"My File.txt"}, {"LongFileName.txt"}},
      {"REN LONGFI~1.TXT SHORT.TXT", {""}, {"SHORT.TXT"}, {"LongFileName.txt"}},
      {"REN \"My File.txt\" NEW.TXT", {""}, {"NEW.TXT"}, {"My File.txt"}},
      {"REN LONGFI~1.TXT LONGFI~1.TXT", {""}, {"LongFileName.txt"}, {"LONGFI~1.TXT"}},
      {"CD PROGRA~1\r\nTYPE SETUP.EXE", {"setup"}, {}, {}},
      {"IF EXIST LONGFI~1.TXT ECHO alias\r\nIF EXIST \"My File.txt\" ECHO long",
       {"alias", "long"},
       {},
       {}},
      {"CD \"Program Files\"\r\nCD", {"C:\\Program Files"}, {}, {}},
      {"FOR %%F IN (L*.* PROGRA~1\\*.*) DO ECHO %%F",
       {"LONGFI~1.TXT", "PROGRA~1\\SETUP.EXE"},
       {},
       {}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.line);
    LongNames s;
    s.m.RunLines(c.line);
    EXPECT_EQ(s.Shown(c.shown.size()), c.shown);
    for (const char* file : c.present) EXPECT_TRUE(s.Exists(file)) << file;
    for (const char* file : c.absent) EXPECT_FALSE(s.Exists(file)) << file;
  }
}

// Of two names in other capitals a command acts on the one it names: the
// same host name, else the DOS name's holder, or the alias's.
TEST(DosNames, ACommandTouchesOnlyTheTwinItNames) {
  const std::vector<NameCase> cases = {
      {"DEL b.txt", {""}, {"B.TXT"}, {"b.txt"}},
      {"DEL B.TXT", {""}, {"b.txt"}, {"B.TXT"}},
      {"DEL B.txt", {""}, {"b.txt"}, {"B.TXT"}},
      {"DEL B~1.TXT", {""}, {"B.TXT"}, {"b.txt"}},
      {"TYPE b.txt", {"stray"}, {}, {}},
      {"TYPE B.TXT", {"user"}, {}, {}},
      {"TYPE B~1.TXT", {"stray"}, {}, {}},
      {"COPY b.txt PROGRA~1", {"        1 file(s) copied"}, {"Program Files/B~1.TXT"}, {}},
      {"REN b.txt B.TXT", {"Duplicate file name or file not found"}, {"B.TXT", "b.txt"}, {}},
      {"REN B~1.TXT C.TXT", {""}, {"B.TXT", "C.TXT"}, {"b.txt"}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.line);
    LongNames s;
    s.m.RunLines(c.line);
    EXPECT_EQ(s.Shown(c.shown.size()), c.shown);
    for (const char* file : c.present) EXPECT_TRUE(s.Exists(file)) << file;
    for (const char* file : c.absent) EXPECT_FALSE(s.Exists(file)) << file;
  }
  LongNames s;
  s.m.RunLines("REN b.txt B.TXT\r\nCOPY b.txt PROGRA~1");
  EXPECT_EQ(s.m.pc.ReadHostFile("B.TXT"), "user");
  EXPECT_EQ(s.m.pc.ReadHostFile("Program Files/B~1.TXT"), "stray");
}

// Aliases move as files go: a command opens each file by its host name, so
// that deleting LONGNA~1.TXT does not make LONGNA~2.TXT another file.
TEST(DosNames, AnAliasThatMovesMidCommandNamesNoOtherFile) {
  for (const char* line : {"DEL LONGNAME_?.TXT", "REN LONGNAME_?.TXT *.OLD"}) {
    SCOPED_TRACE(line);
    Machine m;
    for (const char* name : {"longname_a.txt", "longname_b.txt", "longname_bc.txt"}) {
      m.pc.WriteHostFile(name, name);
    }
    m.RunLines(line);
    EXPECT_EQ(m.Rows().at(0), "");
    EXPECT_FALSE(fs::exists(m.pc.CFolder() / "longname_a.txt"));
    EXPECT_FALSE(fs::exists(m.pc.CFolder() / "longname_b.txt"));
    EXPECT_EQ(m.pc.ReadHostFile("longname_bc.txt"), "longname_bc.txt");
  }
}

TEST(DosNames, NewNamesAreCutTo83) {
  const std::vector<NameCase> cases = {
      {"MD VERYLONGDIRNAME", {""}, {"VERYLONG"}, {"VERYLONGDIRNAME"}},
      {"MD VERYLONGDIRNAME\r\nCD VERYLONGDIRNAME\r\nCD", {"C:\\VERYLONG"}, {"VERYLONG"}, {}},
      {"MD VERYLONGDIRNAME\r\nMD VERYLONGDIRNAMES", {"Unable to create directory"}, {}, {}},
      {"MD A+B", {"Unable to create directory"}, {}, {"A+B"}},
      {"MD A.B.C", {"Unable to create directory"}, {}, {"A.B.C"}},
      {"COPY B.TXT VERYLONGNAME.TEXT", {"        1 file(s) copied"}, {"VERYLONG.TEX"}, {}},
      {"REN B.TXT VERYLONGNAME.TEXT", {""}, {"VERYLONG.TEX"}, {"B.TXT"}},
      {"REN *.TXT *.TEXT", {""}, {"B.TEX", "B~1.TEX", "LONGFI~1.TEX"}, {"LongFileName.txt"}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.line);
    LongNames s;
    s.m.RunLines(c.line);
    EXPECT_EQ(s.Shown(c.shown.size()), c.shown);
    for (const char* file : c.present) EXPECT_TRUE(s.Exists(file)) << file;
    for (const char* file : c.absent) EXPECT_FALSE(s.Exists(file)) << file;
  }
}

// At the menu's DOS Shell prompt, as a user types the names.
TEST(DosNames, AtTheMenusPrompt) {
  test::LaunchPc launch;
  launch.pc.WriteHostFile("ZEB/MENU/LongFileName.txt", "long text");
  launch.pc.WriteHostFile("ZEB/MENU/B.TXT", "user");
  launch.pc.WriteHostFile("ZEB/MENU/b.txt", "stray");
  std::set<std::string> seen;
  launch.pc.backend.SetIdleHook([&](Pc& machine) {
    if (machine.Mode() != DisplayMode::Text) return;
    for (const std::string& row : launch.pc.TextRows()) seen.insert(test::Trimmed(row));
  });
  launch.Boot(
      "click 100 67\n"
      "key \"dir *.txt\" enter\n"
      "key \"type longfi~1.txt\" enter\n"
      "key \"del b.txt\" enter\n"
      "key \"md verylongdirname\" enter\n"
      "key \"exit\" enter\nwait 1\n");

  const auto shown = [&](std::string_view start, std::string_view end) {
    return std::any_of(seen.begin(), seen.end(), [&](const std::string& row) {
      return row.starts_with(start) && row.ends_with(end);
    });
  };
  const std::string sizeColumn(13, ' ');  // right-aligned in 14
  EXPECT_TRUE(shown("LONGFI~1 TXT" + sizeColumn + "9 ", " LongFileName.txt"));
  EXPECT_TRUE(shown("B~1      TXT" + sizeColumn + "5 ", " b.txt"));
  EXPECT_TRUE(shown("C:\\ZEB\\MENU>type longfi~1.txt", ""));
  EXPECT_EQ(seen.count("long text"), 1u);
  EXPECT_EQ(launch.pc.ReadHostFile("ZEB/MENU/B.TXT"), "user");
  EXPECT_FALSE(fs::exists(launch.MenuFolder() / "b.txt"));
  EXPECT_TRUE(fs::is_directory(launch.MenuFolder() / "VERYLONG"));
  EXPECT_FALSE(fs::exists(launch.MenuFolder() / "VERYLONGDIRNAME"));
}

}  // namespace
}  // namespace zeb
