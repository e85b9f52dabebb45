// SPDX-License-Identifier: GPL-2.0-or-later
// MOVE, ATTRIB, DELTREE, XCOPY and TREE on a scratch drive whose folders hold
// a link back up and a link out of the drive: what they show, what they
// leave, and that nothing outside the drive is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/interpreter_machine.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Machine;

// C:\A.TXT, C:\B.DAT, C:\DEST\, C:\SRC\X.TXT, C:\SRC\EMPTY\,
// C:\SRC\SUB\Y.TXT, C:\SRC\SUB\BACK (a link to C:\SRC), C:\SRC\OUT and
// C:\OUT (links to a folder outside the drive holding SECRET.TXT).
struct Scratch {
  Scratch() {
    m.pc.WriteHostFile("A.TXT", "a");
    m.pc.WriteHostFile("B.DAT", "b");
    m.pc.WriteHostFile("SRC/X.TXT", "x");
    m.pc.WriteHostFile("SRC/SUB/Y.TXT", "y");
    fs::create_directories(m.pc.CFolder() / "DEST");
    fs::create_directories(m.pc.CFolder() / "SRC/EMPTY");
    // The links come after the files and folders because create_directory_symlink makes no parent
    // folders: SRC/SUB must already be there to hold BACK.
    fs::create_directory_symlink(m.pc.CFolder() / "SRC", m.pc.CFolder() / "SRC/SUB/BACK");
    test::Put(outside.path() / "SECRET.TXT", "secret");
    fs::create_directory_symlink(outside.path(), m.pc.CFolder() / "OUT");
    fs::create_directory_symlink(outside.path(), m.pc.CFolder() / "SRC/OUT");
  }
  // Looks at the entry itself, not at what a link leads to, so a link counts as present even if
  // its target is gone. That lets a case tell a removed link from a removed target.
  bool Exists(const char* relative) const {
    return fs::exists(fs::symlink_status(m.pc.CFolder() / relative));
  }
  // Takes the top rows of the page only; rows must not exceed the page's height, or the range runs
  // past the end.
  std::vector<std::string> Shown(std::size_t rows) const {
    const std::vector<std::string> all = m.Rows();
    return std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(rows));
  }
  // Three checks, one for each kind of damage a followed link could do: the content must be
  // unchanged, the folder must hold exactly one entry (nothing copied in or added), and the
  // owner's write bit must still be set, which ATTRIB +R would clear.
  bool OutsideAsItWas() const {
    return test::Bytes(outside.path() / "SECRET.TXT") == "secret" &&
           std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()) == 1 &&
           (fs::status(outside.path() / "SECRET.TXT").permissions() & fs::perms::owner_write) !=
               fs::perms::none;
  }

  // Declared before the machine, so it is made first and destroyed last: the links on the drive
  // have a real target for as long as the machine lives.
  test::TempFolder outside;
  Machine m;
};

// The paths in present and absent are relative to the drive's folder and use host slashes. Only as
// many rows as shown lists are compared, so a closing "" there claims that the output has ended.
struct TreeCase {
  const char* lines;
  const char* typed;  // keys typed ahead
  std::vector<std::string> shown;
  std::vector<const char*> present, absent;
};

void Check(const std::vector<TreeCase>& cases) {
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.lines);
    // A fresh drive for each case, so that a file moved or deleted by one cannot change the next.
    Scratch s;
    // The answers must be waiting before the command starts, since RunCommand returns only once
    // the command's questions are dealt with.
    s.m.TypeAhead(c.typed);
    s.m.interpreter.RunCommand(c.lines);
    EXPECT_EQ(s.Shown(c.shown.size()), c.shown);
    for (const char* file : c.present) EXPECT_TRUE(s.Exists(file)) << file;
    for (const char* file : c.absent) EXPECT_FALSE(s.Exists(file)) << file;
    EXPECT_TRUE(s.OutsideAsItWas());
  }
}

// The last name is the destination and the ones before it, split by spaces or commas, are the
// sources. A destination reached through OUT is refused with the same words as a missing folder,
// and each refusal leaves the source in place.
TEST(TreeCommands, MoveFilesAndRenameFolders) {
  Check({
      {"MOVE A.TXT DEST", "", {"C:\\A.TXT => C:\\DEST\\A.TXT [ok]"}, {"DEST/A.TXT"}, {"A.TXT"}},
      {"move a.txt,b.dat dest",
       "",
       {"C:\\A.TXT => C:\\DEST\\A.TXT [ok]", "C:\\B.DAT => C:\\DEST\\B.DAT [ok]"},
       {"DEST/A.TXT", "DEST/B.DAT"},
       {"A.TXT", "B.DAT"}},
      {"MOVE A.TXT C.TXT", "", {"C:\\A.TXT => C:\\C.TXT [ok]"}, {"C.TXT"}, {"A.TXT"}},
      {"MOVE SRC NEWSRC", "", {"C:\\SRC => C:\\NEWSRC [ok]"}, {"NEWSRC/X.TXT"}, {"SRC"}},
      {"MOVE *.* ONE.TXT", "", {"Cannot move multiple files to a single file"}, {"A.TXT"}, {}},
      {"MOVE NOSUCH.TXT DEST", "", {"File not found - NOSUCH.TXT"}, {}, {}},
      {"MOVE A.TXT", "", {"Required parameter missing"}, {"A.TXT"}, {}},
      {"MOVE A.TXT /Q DEST", "", {"Invalid switch - /Q"}, {"A.TXT"}, {}},
      {"MOVE A.TXT OUT\\A.TXT",
       "",
       {"C:\\A.TXT => C:\\OUT\\A.TXT [Path not found]"},
       {"A.TXT"},
       {}},
      {"MOVE A.TXT NOSUCH\\A.TXT",
       "",
       {"C:\\A.TXT => C:\\NOSUCH\\A.TXT [Path not found]"},
       {"A.TXT"},
       {}},
      {"MOVE A.TXT B.DAT", "n", {"Overwrite C:\\B.DAT (Yes/No/All)?N"}, {"A.TXT", "B.DAT"}, {}},
      {"MOVE /Y A.TXT B.DAT", "", {"C:\\A.TXT => C:\\B.DAT [ok]"}, {"B.DAT"}, {"A.TXT"}},
  });
}

TEST(TreeCommands, AttribShowsAndSetsReadOnly) {
  // With /S, X.TXT and Y.TXT must come up once each and then a blank row: following BACK would
  // list them again, and following OUT would add SECRET.TXT.
  Check({
      {"ATTRIB A.TXT", "", {"  A          C:\\A.TXT"}, {}, {}},
      {"ATTRIB", "", {"  A          C:\\A.TXT", "  A          C:\\B.DAT", ""}, {}, {}},
      {"ATTRIB *.TXT /S",
       "",
       {"  A          C:\\A.TXT", "  A          C:\\SRC\\X.TXT", "  A          C:\\SRC\\SUB\\Y.TXT",
        ""},
       {},
       {}},
      {"ATTRIB SRC", "", {"             C:\\SRC"}, {}, {}},
      {"ATTRIB +H A.TXT", "", {"Access denied - C:\\A.TXT"}, {}, {}},
      {"ATTRIB +A A.TXT", "", {""}, {}, {}},
      {"ATTRIB /X", "", {"Invalid switch - /X"}, {}, {}},
      {"ATTRIB NOSUCH.TXT", "", {"File not found - NOSUCH.TXT"}, {}, {}},
      {"ATTRIB +R OUT\\SECRET.TXT", "", {"Path not found - OUT\\SECRET.TXT"}, {}, {}},
      {"ATTRIB A.TXT B.DAT", "", {"Too many parameters - B.DAT"}, {}, {}},
  });
  // From here one drive serves a chain of commands, each relying on the state the last one left.
  Scratch s;
  const fs::path file = s.m.pc.CFolder() / "A.TXT";
  s.m.interpreter.RunCommand("ATTRIB +R A.TXT");
  // The read-only attribute is kept as the host file's owner write bit: +R clears it and -R gives
  // it back.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
  s.m.interpreter.RunCommand("ATTRIB A.TXT");
  // Row 0, because ATTRIB +R printed nothing; the refusal from DEL then lands on row 1. A command
  // added in between that prints would shift both.
  EXPECT_EQ(s.m.Rows()[0], "  A    R     C:\\A.TXT");
  // A read-only file is safe from DEL; DELTREE takes it, as in DOS.
  s.m.interpreter.RunCommand("DEL *.TXT");
  EXPECT_EQ(s.m.Rows()[1], "Access denied - A.TXT");
  EXPECT_TRUE(s.Exists("A.TXT"));
  s.m.interpreter.RunCommand("ATTRIB -R A.TXT");
  EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
  // Puts a read-only file inside the folder, so that DELTREE has to remove one on its way down.
  s.m.interpreter.RunCommand("ATTRIB +R SRC\\X.TXT");
  s.m.interpreter.RunCommand("DELTREE /Y SRC");
  EXPECT_FALSE(s.Exists("SRC"));
}

TEST(TreeCommands, DeltreeTakesFoldersWholeButNeverFollowsALink) {
  // A link inside the drive is deleted as an entry of its own: removing BACK leaves SRC/X.TXT,
  // though BACK leads to SRC. Naming OUT, which leads off the drive, does nothing and says
  // nothing, just like a name that does not exist.
  Check({
      {"DELTREE /Y SRC", "", {"Deleting SRC..."}, {"A.TXT", "OUT"}, {"SRC"}},
      {"DELTREE SRC",
       "n",
       {"Delete directory \"SRC\" and all its subdirectories? [yn] N"},
       {"SRC/SUB/Y.TXT"},
       {}},
      {"deltree src",
       "y",
       {"Delete directory \"SRC\" and all its subdirectories? [yn] Y", "Deleting SRC..."},
       {},
       {"SRC"}},
      {"DELTREE *.TXT",
       "y",
       {"Delete file \"A.TXT\"? [yn] Y", "Deleting A.TXT..."},
       {"B.DAT"},
       {"A.TXT"}},
      {"DELTREE /Y SRC\\SUB\\BACK",
       "",
       {"Deleting SRC\\SUB\\BACK..."},
       {"SRC/X.TXT"},
       {"SRC/SUB/BACK"}},
      {"DELTREE /Y OUT", "", {""}, {"OUT"}, {}},
      {"DELTREE /Y NOSUCH", "", {""}, {}, {}},
      {"DELTREE", "", {"Required parameter missing"}, {}, {}},
  });
  // The current directory, or one it lies in, however it is written.
  for (const char* line :
       {"DELTREE /Y \\SRC", "DELTREE /Y .", "DELTREE /Y ..\\SUB\\.", "DELTREE /Y ..\\..\\src"}) {
    SCOPED_TRACE(line);
    Scratch s;
    // From C:\SRC\SUB, "." and "..\SUB\." both come to the current directory, while "\SRC" and
    // "..\..\src" come to its parent, the latter in lower case. Comparing the names as typed would
    // miss most of these.
    s.m.RunLines(std::string("CD SRC\\SUB\r\n") + line);
    // rfind with position 0 tests for a prefix, leaving the path that follows the dash open.
    EXPECT_EQ(s.Shown(1)[0].rfind("Attempt to remove current directory - ", 0), 0u);
    EXPECT_TRUE(s.Exists("SRC/SUB/Y.TXT"));
  }
}

TEST(TreeCommands, XcopyCopiesFoldersBelowWithSOrE) {
  // EMPTY separates the switches: /S passes over it, /E creates it, and both count 2 files. A
  // target that exists as a folder or ends in a backslash raises no question; NEW.TXT and NEWDIR
  // do, and the typed f or d decides whether a file or a folder is made.
  Check({
      {"XCOPY SRC DEST",
       "",
       {"Reading source file(s)...", "SRC\\X.TXT", "        1 File(s) copied"},
       {"DEST/X.TXT"},
       {"DEST/SUB", "DEST/EMPTY"}},
      {"XCOPY SRC DEST /S",
       "",
       {"Reading source file(s)...", "SRC\\X.TXT", "SRC\\SUB\\Y.TXT", "        2 File(s) copied"},
       {"DEST/X.TXT", "DEST/SUB/Y.TXT"},
       {"DEST/EMPTY", "DEST/OUT", "DEST/SUB/BACK"}},
      {"XCOPY SRC DEST /E",
       "",
       {"Reading source file(s)...", "SRC\\X.TXT", "SRC\\SUB\\Y.TXT", "        2 File(s) copied"},
       {"DEST/EMPTY", "DEST/SUB/Y.TXT"},
       {}},
      {"XCOPY SRC NEW\\", "", {"Reading source file(s)..."}, {"NEW/X.TXT"}, {}},
      {"XCOPY A.TXT NEW.TXT",
       "f",
       {"Does NEW.TXT specify a file name", "or directory name on the target",
        "(F = file, D = directory)?F", "Reading source file(s)...", "A.TXT",
        "        1 File(s) copied"},
       {"NEW.TXT"},
       {}},
      {"XCOPY A.TXT NEWDIR", "d", {"Does NEWDIR specify a file name"}, {"NEWDIR/A.TXT"}, {}},
      {"XCOPY SRC SRC\\SUB /S", "", {"Cannot perform a cyclic copy"}, {}, {"SRC/SUB/X.TXT"}},
      {"XCOPY NOSUCH.TXT DEST",
       "",
       {"Reading source file(s)...", "File not found - NOSUCH.TXT", "        0 File(s) copied"},
       {},
       {}},
      {"XCOPY *.TXT OUT", "d", {"Does OUT specify a file name"}, {}, {}},
      {"XCOPY A.TXT DEST /Q", "", {"Invalid switch - /Q"}, {}, {"DEST/A.TXT"}},
  });
  Scratch cyclic;
  cyclic.m.RunLines("CD SRC\r\nXCOPY . SUB\\NEW\\ /S");
  EXPECT_EQ(cyclic.Shown(1), (std::vector<std::string>{"Cannot perform a cyclic copy"}));
  // The refusal has to come before the target folder is created.
  EXPECT_FALSE(cyclic.Exists("SRC/SUB/NEW"));
  Scratch s;
  s.m.RunLines("XCOPY NOSUCH.TXT DEST\r\nIF ERRORLEVEL 1 ECHO none");
  // RowShowing gives 0 when no row holds the text, so this asks that copying nothing set
  // ERRORLEVEL to at least 1.
  EXPECT_NE(s.m.RowShowing("none"), 0);
}

TEST(TreeCommands, TreeDrawsFoldersAndWithFTheirFiles) {
  // BACK is drawn as a folder but not entered, since it leads to SRC and the drawing would never
  // end; SRC's link OUT is left out altogether. SUB is the last folder of its level, so the rows
  // below it are indented with spaces instead of a bar.
  Check({
      {"TREE SRC",
       "",
       // The page's code page 437 line characters, as the rows give them.
       {"Directory PATH listing", "C:\\SRC", "├───EMPTY", "└───SUB", "    └───BACK", ""},
       {},
       {}},
      {"TREE SRC /F /A",
       "",
       {"Directory PATH listing", "C:\\SRC", "|   X.TXT", "|", "+---EMPTY", "\\---SUB",
        "    |   Y.TXT", "    |", "    \\---BACK", ""},
       {},
       {}},
      {"TREE DEST", "", {"Directory PATH listing", "C:\\DEST", "No subdirectories exist"}, {}, {}},
      {"TREE NOSUCH", "", {"Invalid path - NOSUCH"}, {}, {}},
      {"TREE OUT", "", {"Invalid path - OUT"}, {}, {}},
  });
}

}  // namespace
}  // namespace zeb
