// SPDX-License-Identifier: GPL-2.0-or-later
// The interpreter's file commands on a scratch drive: TYPE, COPY, DEL, REN,
// MD, RD and DIR, with their DOS messages for bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/interpreter_machine.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Machine;

// A scratch drive: C:\README.TXT, C:\NOTES.TXT, C:\SUB\DEEP, C:\SUB\A.DAT,
// and C:\OUT a link to a folder outside the drive holding SECRET.TXT.
struct Scratch {
  Scratch() {
    // TYPE stops at the 1Ah byte, so the text after it must stay off the page, while COPY carries
    // it along. The literal is split because the "af" of "after" would otherwise be read as more
    // digits of the hex escape.
    m.pc.WriteHostFile("README.TXT",
                       "line one\r\nline two\r\n\x1a"
                       "after the end");
    // Lower case on the host, yet the cases below name it NOTES.TXT: the commands must find it
    // whatever its case and list it in capitals.
    m.pc.WriteHostFile("notes.txt", "notes");
    m.pc.WriteHostFile("SUB/A.DAT", "data");
    fs::create_directories(m.pc.CFolder() / "SUB/DEEP");
    test::Put(outside.path() / "SECRET.TXT", "secret");
    // The commands must treat this link as not leading anywhere on the drive: its file is "not
    // found", and nothing may be made, removed or copied through it.
    fs::create_directory_symlink(outside.path(), m.pc.CFolder() / "OUT");
  }
  // Asks the host, not the interpreter, so the name must be spelled as the host file is:
  // "notes.txt" for the file made above, capitals for those the commands make. A link is followed,
  // so OUT exists only while its target does.
  bool Exists(const char* relative) const { return fs::exists(m.pc.CFolder() / relative); }
  // Takes the top rows of the page; `rows` must not be more than the page has, as the end iterator
  // is not checked.
  std::vector<std::string> Shown(std::size_t rows) const {
    const std::vector<std::string> all = m.Rows();
    return std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(rows));
  }

  // Declared before the machine, so it is destroyed after it and the link on the drive has a
  // target for as long as the machine lives.
  test::TempFolder outside;
  Machine m;
};

struct FileCase {
  // May hold several lines joined by CR LF, as the case that changes folder before RD does.
  const char* line;
  std::vector<std::string> shown;  // the first rows of the page
  // Host paths relative to the drive's folder, with forward slashes; an empty list checks nothing.
  std::vector<const char*> present, absent;
};

TEST(FileCommands, DoWhatDosDidAndSayWhatWentWrong) {
  // A last row of "" is a check too: for TYPE readme.txt it shows that nothing came after the
  // end-of-file mark, and for DEL, REN, MD and RD a lone "" means success without a message. COPY
  // lists names only when the source has wildcards. With a wildcard in the target each name is
  // formed from its source, so *.TXT to *.BAK makes NOTES.BAK and README.BAK.
  const std::vector<FileCase> cases = {
      {"TYPE readme.txt", {"line one", "line two", ""}, {}, {}},
      {"type sub\\a.dat", {"data", ""}, {}, {}},
      {"TYPE NOSUCH.TXT", {"File not found - NOSUCH.TXT"}, {}, {}},
      {"TYPE OUT\\SECRET.TXT", {"File not found - OUT\\SECRET.TXT"}, {}, {}},
      {"TYPE", {"Required parameter missing"}, {}, {}},
      {"TYPE A B", {"Too many parameters - B"}, {}, {}},
      {"TYPE SUB", {"Access denied - SUB"}, {}, {}},
      {"COPY README.TXT SUB", {"        1 file(s) copied"}, {"SUB/README.TXT"}, {}},
      {"copy readme.txt copy.txt", {"        1 file(s) copied"}, {"COPY.TXT"}, {}},
      {"COPY *.TXT SUB\\DEEP",
       {"NOTES.TXT", "README.TXT", "        2 file(s) copied"},
       {"SUB/DEEP/NOTES.TXT", "SUB/DEEP/README.TXT"},
       {}},
      {"COPY *.TXT *.BAK",
       {"NOTES.TXT", "README.TXT", "        2 file(s) copied"},
       {"NOTES.BAK", "README.BAK"},
       {}},
      {"COPY NOSUCH.TXT SUB", {"File not found - NOSUCH.TXT", "        0 file(s) copied"}, {}, {}},
      {"COPY README.TXT README.TXT",
       {"File cannot be copied onto itself", "        0 file(s) copied"},
       {},
       {}},
      {"COPY OUT\\SECRET.TXT",
       {"File not found - OUT\\SECRET.TXT", "        0 file(s) copied"},
       {},
       {"SECRET.TXT"}},
      {"COPY README.TXT OUT\\X.TXT", {"Path not found", "        0 file(s) copied"}, {}, {}},
      {"COPY README.TXT NOSUCH\\X.TXT", {"Path not found", "        0 file(s) copied"}, {}, {}},
      {"COPY *.TXT NOSUCH\\*.BAK", {"Path not found", "        0 file(s) copied"}, {}, {}},
      {"COPY README.TXT /Q", {"Invalid switch - /Q"}, {}, {}},
      {"COPY README.TXT D:", {"Invalid drive specification"}, {}, {}},
      {"TYPE d:\\README.TXT", {"Invalid drive specification"}, {}, {}},
      {"DEL E:*.*", {"Invalid drive specification"}, {"README.TXT"}, {}},
      {"DEL NOTES.TXT", {""}, {"README.TXT"}, {"notes.txt"}},
      {"ERASE *.txt", {""}, {"SUB/A.DAT"}, {"README.TXT", "notes.txt"}},
      {"DEL NOSUCH.*", {"File not found"}, {"README.TXT"}, {}},
      {"DEL OUT\\SECRET.TXT", {"File not found"}, {}, {}},
      {"DEL", {"Required parameter missing"}, {}, {}},
      {"REN README.TXT READ.ME", {""}, {"READ.ME"}, {"README.TXT"}},
      {"RENAME *.TXT *.OLD", {""}, {"README.OLD", "NOTES.OLD"}, {"README.TXT"}},
      {"REN README.TXT NOTES.TXT", {"Duplicate file name or file not found"}, {"README.TXT"}, {}},
      {"REN NOSUCH.TXT X.TXT", {"Duplicate file name or file not found"}, {}, {"X.TXT"}},
      {"REN README.TXT SUB\\X.TXT", {"Invalid parameter"}, {"README.TXT"}, {}},
      {"MD NEW", {""}, {"NEW"}, {}},
      {"mkdir sub\\deep\\deeper", {""}, {"SUB/DEEP/DEEPER"}, {}},
      {"MD SUB", {"Unable to create directory"}, {}, {}},
      {"MD NOSUCH\\NEW", {"Unable to create directory"}, {}, {"NOSUCH"}},
      {"MD OUT\\NEW", {"Unable to create directory"}, {}, {}},
      {"RD SUB\\DEEP", {""}, {"SUB"}, {"SUB/DEEP"}},
      {"RD SUB", {"Invalid path, not directory,", "or directory not empty"}, {"SUB/A.DAT"}, {}},
      {"RD README.TXT",
       {"Invalid path, not directory,", "or directory not empty"},
       {"README.TXT"},
       {}},
      {"RD OUT", {"Invalid path, not directory,", "or directory not empty"}, {"OUT"}, {}},
      {"CD SUB\r\nRD \\SUB", {"Attempt to remove current directory - \\SUB"}, {"SUB"}, {}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh drive for each case, since many of them delete, rename or add files that others
    // count on.
    Scratch s;
    s.m.RunLines(c.line);
    EXPECT_EQ(s.Shown(c.shown.size()), c.shown);
    for (const char* file : c.present) EXPECT_TRUE(s.Exists(file)) << file;
    for (const char* file : c.absent) EXPECT_FALSE(s.Exists(file)) << file;
    // Checked after each case, not just those naming OUT, so that a wildcard or a folder command
    // reaching through the link is noticed as well.
    EXPECT_EQ(test::Bytes(s.outside.path() / "SECRET.TXT"), "secret");
    EXPECT_EQ(fs::directory_iterator(s.outside.path())->path().filename(), "SECRET.TXT");
  }
}

TEST(FileCommands, DelOfEveryFileAsksFirst) {
  for (const char* answer : {"n", "y"}) {
    SCOPED_TRACE(answer);
    Scratch s;
    // The key must be waiting before the command runs, because the question is asked and answered
    // inside RunLines. It is echoed as a capital, hence "Y" for "y" below.
    s.m.TypeAhead(answer);
    s.m.RunLines("DEL *.*");
    EXPECT_EQ(s.Shown(2), (std::vector<std::string>{"All files in directory will be deleted!",
                                                    std::string("Are you sure (Y/N)?") +
                                                        (answer[0] == 'y' ? "Y" : "N")}));
    EXPECT_EQ(s.Exists("README.TXT"), answer[0] == 'n');
    EXPECT_TRUE(s.Exists("SUB/A.DAT"));  // folders and their files stay
  }
}

// TYPE and COPY read a file a piece at a time: a line across two pieces (its
// CR the last byte of the first) and a line longer than a piece come out
// whole, and an end-of-file mark in a later piece still ends the text.
TEST(FileCommands, TypeAndCopyTakeAFileOfManyPieces) {
  std::string text = "xxxxxxxx\r\n";
  for (int i = 0; i < 5970; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "line %04d\r\n", i);
    text += line;
  }
  ASSERT_EQ(text.substr(65535, 2), "\r\n");
  const std::string end =
      "\x1a"
      "after the mark";
  Scratch s;
  s.m.pc.backend.KeepPowerAfterScript(true);  // a long TYPE passes idle points
  s.m.pc.WriteHostFile("BIG.TXT", text + end);
  // On an 80-column page 70001 letters fill 875 rows and leave one letter over, so the row above
  // "end" is a single "b" and the one above that is full.
  s.m.pc.WriteHostFile("LONG.TXT", std::string(70001, 'b') + "\r\nend\r\n");
  s.m.RunLines("TYPE BIG.TXT\r\nCOPY BIG.TXT COPY.TXT");
  std::vector<std::string> rows = s.m.Rows();
  // Only 13 numbered lines follow 5956, few enough that it is still on the page after the
  // scrolling.
  const auto at = std::find(rows.begin(), rows.end(), "line 5956");
  ASSERT_NE(at, rows.end());
  // The neighbours must be directly adjacent: a CR and LF taken as two line ends because they lie
  // in different pieces would put an empty row between them.
  EXPECT_EQ(*std::prev(at), "line 5955");
  EXPECT_EQ(*std::next(at), "line 5957");
  EXPECT_EQ(s.m.RowShowing("after"), 0);
  // Unlike TYPE, COPY does not stop at the mark: the bytes after it are copied too.
  EXPECT_EQ(s.m.pc.ReadHostFile("COPY.TXT"), text + end);

  s.m.RunLines("CLS\r\nTYPE LONG.TXT");
  rows = s.m.Rows();
  const auto endRow = std::find(rows.begin(), rows.end(), "end");
  ASSERT_NE(endRow, rows.end());
  EXPECT_EQ(*std::prev(endRow), "b");
  EXPECT_EQ(*std::prev(endRow, 2), std::string(80, 'b'));
}

// Many files copied to one file are joined into it, as DOS joins them.
TEST(FileCommands, CopyOfManyFilesToOneFileJoinsThem) {
  Scratch s;
  // The order matters: the second COPY picks up the ALL.DOC made by the first. NOTES.TXT is then
  // both a source and the target, so it ends as ALL.DOC followed by README.TXT and loses its own
  // old text.
  s.m.RunLines("COPY *.TXT ALL.DOC\r\nCOPY *.* NOTES.TXT\r\nCOPY *.TXT NOSUCH\\ALL.DOC");
  EXPECT_EQ(s.m.pc.ReadHostFile("ALL.DOC"), "notes" + s.m.pc.ReadHostFile("README.TXT"));
  // The target among the files is left out of the join.
  EXPECT_EQ(s.m.pc.ReadHostFile("notes.txt"),
            s.m.pc.ReadHostFile("ALL.DOC") + s.m.pc.ReadHostFile("README.TXT"));
  // The count is of files written, not read: two joined into one give 1. The bad target folder is
  // noticed before any source name is listed.
  EXPECT_EQ(s.Shown(8),
            (std::vector<std::string>{"NOTES.TXT", "README.TXT", "        1 file(s) copied",
                                      "ALL.DOC", "README.TXT", "        1 file(s) copied",
                                      "Path not found", "        0 file(s) copied"}));
}

TEST(FileCommands, CopyAtThePromptAsksBeforeOverwritingUnlessToldY) {
  Scratch s;
  s.m.pc.WriteHostFile("COPY.TXT", "old");
  s.m.TypeAhead("n");
  // RunCommand runs the line as typed at the prompt, which is what makes COPY ask; the batch lines
  // of RunLines overwrite NOTES.TXT in the test above without a question.
  s.m.interpreter.RunCommand("COPY README.TXT COPY.TXT");
  EXPECT_EQ(s.m.pc.ReadHostFile("COPY.TXT"), "old");
  EXPECT_EQ(s.m.Rows().at(0), "Overwrite COPY.TXT (Yes/No/All)?N");
  // No key is waiting this time, so the copy can only go through because /Y leaves the question
  // out.
  s.m.interpreter.RunCommand("COPY README.TXT COPY.TXT /Y");
  EXPECT_EQ(s.m.pc.ReadHostFile("COPY.TXT"), s.m.pc.ReadHostFile("README.TXT"));
}

TEST(FileCommands, DirTakesWildcardsFoldersAndTheWideForm) {
  Scratch s;
  s.m.RunLines("DIR *.TXT");
  std::vector<std::string> rows = s.m.Rows();
  EXPECT_EQ(rows.at(2), " Directory of C:\\");
  // Name padded to eight columns, a space and the extension make 12 characters; the size and date
  // after them are not compared.
  EXPECT_EQ(rows.at(4).substr(0, 12), "NOTES    TXT");
  EXPECT_EQ(rows.at(5).substr(0, 12), "README   TXT");
  EXPECT_EQ(rows.at(6).substr(0, 18), "        2 file(s) ");

  Scratch wide;
  wide.m.RunLines("DIR/W");
  rows = wide.m.Rows();
  // OUT leads out of the drive: not listed.
  EXPECT_EQ(rows.at(4), "NOTES.TXT       README.TXT      [SUB]");
  // The folder is counted along with the two files.
  EXPECT_EQ(rows.at(6).substr(0, 18), "        3 file(s) ");

  Scratch folder;
  folder.m.RunLines("dir sub /w");
  rows = folder.m.Rows();
  EXPECT_EQ(rows.at(2), " Directory of C:\\SUB");
  EXPECT_EQ(rows.at(4), "[.]             [..]            A.DAT           [DEEP]");

  Scratch none;
  // The first DIR prints its heading before finding no match, so its message is on row 4. The
  // other two print a message alone, which puts them on the very next rows.
  none.m.RunLines("DIR *.XYZ\r\nDIR NOSUCH\\*.*\r\nDIR E:");
  rows = none.m.Rows();
  EXPECT_EQ(rows.at(4), "File not found");
  EXPECT_EQ(rows.at(5), "File not found");
  EXPECT_EQ(rows.at(6), "Invalid drive specification");
}

// What DOS writes carries the PC's date, as DIR shows it: the one DATE set,
// never the host's.
TEST(FileCommands, FilesAndFoldersDosMakesCarryThePcsDate) {
  Scratch s;
  // Covers the three ways a command makes something: a single copy, a join and a new folder. CLS
  // comes before DIR so that only the listing is searched.
  s.m.RunLines(
      "DATE 12-24-26\r\nCOPY README.TXT NEW.TXT\r\nCOPY *.TXT ALL.TXT\r\nMD FRESH\r\nCLS\r\n"
      "DIR");
  const std::vector<std::string> rows = s.m.Rows();
  for (const char* name : {"NEW      TXT", "ALL      TXT", "FRESH        <DIR>"}) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const std::string& r) { return r.starts_with(name); });
    ASSERT_NE(row, rows.end()) << name;
    EXPECT_NE(row->find("12-24-26"), std::string::npos) << *row;
  }
}

TEST(FileCommands, DirPausesEachScreenfulWithP) {
  Scratch s;
  // Thirty entries are more than one screen holds, so the listing has to stop part way.
  for (int i = 0; i < 30; ++i) s.m.pc.WriteHostFile("MANY/F" + std::to_string(i), "");
  s.m.TypeAhead(" ");
  s.m.RunLines("DIR MANY /P");
  EXPECT_NE(s.m.RowShowing("Press any key to continue . . ."), 0);
  EXPECT_NE(s.m.RowShowing("(continuing C:\\MANY)"), 0);
  // The space was taken by the pause; a listing that ran through without waiting would leave it in
  // the queue.
  EXPECT_TRUE(s.m.pc.machine.Input().keys.empty());
}

}  // namespace
}  // namespace zeb
