// SPDX-License-Identifier: GPL-2.0-or-later
// DIR's switches: names only, small letters, subfolders, attributes and
// order, their "-" forms and DIRCMD.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/interpreter_machine.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Machine;

// C:\A.DOC (10 bytes, oldest), B.TXT (3), C.TXT (1, read-only, newest),
// SUB\X.TXT, SUB\DEEP\Y.TXT, SUB\DEEP\UP a link back to SUB.
struct Folder {
  // The order matters. The link needs SUB/DEEP to exist, and creating entries in SUB changes its
  // time, so the times are set after everything is in place. C.TXT loses its write permission
  // last, once it has been written.
  Folder() {
    m.pc.WriteHostFile("A.DOC", "0123456789");
    m.pc.WriteHostFile("B.TXT", "abc");
    m.pc.WriteHostFile("C.TXT", "c");
    m.pc.WriteHostFile("SUB/X.TXT", "x");
    m.pc.WriteHostFile("SUB/DEEP/Y.TXT", "y");
    // The target is relative to the folder holding the link, so ".." in DEEP leads to SUB and
    // makes a loop that DIR /S must not follow.
    fs::create_directory_symlink("..", m.pc.CFolder() / "SUB/DEEP/UP");
    // One reading of the clock serves for all, so the ages are exactly 72, 48 and 24 hours. C.TXT
    // keeps the time of its writing and is the newest, which gives /OD the order A.DOC, B.TXT,
    // SUB, C.TXT.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(m.pc.CFolder() / "A.DOC", now - std::chrono::hours(72));
    fs::last_write_time(m.pc.CFolder() / "B.TXT", now - std::chrono::hours(48));
    fs::last_write_time(m.pc.CFolder() / "SUB", now - std::chrono::hours(24));
    // DIR shows a file its owner cannot write as read-only, which /AR selects.
    fs::permissions(m.pc.CFolder() / "C.TXT", fs::perms::owner_write, fs::perm_options::remove);
  }
  // The page's rows up to the first empty one after the command's output.
  std::vector<std::string> Shown() const {
    std::vector<std::string> rows = m.Rows();
    // If no row is empty, find returns the end and nothing is erased.
    rows.erase(std::find(rows.begin(), rows.end(), ""), rows.end());
    return rows;
  }
  Machine m;
};

struct DirCase {
  // May hold several commands parted by \r\n, such as a SET DIRCMD before the DIR it applies to.
  const char* lines;
  std::vector<std::string> shown;
};

TEST(DirSwitches, ChooseOrderAndShapeOfTheNames) {
  // In the size order SUB comes before C.TXT with 1 byte, B.TXT with 3 and A.DOC with 10. Letters
  // after /A must all hold: /A:DR asks for a read-only folder and finds none. A switch typed on
  // the line overrules the one in DIRCMD, so /ON beats /O-N. With /-B the full listing returns; it
  // opens with an empty row, so Shown() gives nothing.
  const std::vector<DirCase> cases = {
      {"DIR /B", {"A.DOC", "B.TXT", "C.TXT", "SUB"}},
      {"dir /b /l", {"a.doc", "b.txt", "c.txt", "sub"}},
      {"DIR /B /O-N", {"SUB", "C.TXT", "B.TXT", "A.DOC"}},
      {"DIR /B /OS", {"SUB", "C.TXT", "B.TXT", "A.DOC"}},
      {"DIR /B /O:-S", {"A.DOC", "B.TXT", "C.TXT", "SUB"}},
      {"DIR /B /OE", {"SUB", "A.DOC", "B.TXT", "C.TXT"}},
      {"DIR /B /O", {"SUB", "A.DOC", "B.TXT", "C.TXT"}},
      {"DIR /B /O-G", {"A.DOC", "B.TXT", "C.TXT", "SUB"}},
      {"DIR /B /OD", {"A.DOC", "B.TXT", "SUB", "C.TXT"}},
      {"DIR /B /O-D", {"C.TXT", "SUB", "B.TXT", "A.DOC"}},
      {"DIR /B /OGE", {"SUB", "A.DOC", "B.TXT", "C.TXT"}},
      {"DIR /B /AD", {"SUB"}},
      {"DIR /B /A-D", {"A.DOC", "B.TXT", "C.TXT"}},
      {"DIR /B /AR", {"C.TXT"}},
      {"DIR /B /A:-R", {"A.DOC", "B.TXT", "SUB"}},
      {"DIR /B /AA", {"A.DOC", "B.TXT", "C.TXT"}},
      {"DIR /B /A:DR", {"File not found"}},
      {"DIR /B /AH", {"File not found"}},
      {"DIR /B /A", {"A.DOC", "B.TXT", "C.TXT", "SUB"}},
      {"DIR /B *.TXT", {"B.TXT", "C.TXT"}},
      {"DIR /S /B *.TXT", {"C:\\B.TXT", "C:\\C.TXT", "C:\\SUB\\X.TXT", "C:\\SUB\\DEEP\\Y.TXT"}},
      {"DIR SUB /S /B /L",
       {"c:\\sub\\deep", "c:\\sub\\x.txt", "c:\\sub\\deep\\up", "c:\\sub\\deep\\y.txt"}},
      {"SET DIRCMD=/B /O-N\r\nDIR *.TXT", {"C.TXT", "B.TXT"}},
      {"SET DIRCMD=/B /O-N\r\nDIR *.TXT /ON", {"B.TXT", "C.TXT"}},
      {"SET DIRCMD=/B\r\nDIR /-B", {}},
      {"DIR /Q", {"Invalid switch - /Q"}},
      {"DIR /BX", {"Invalid switch - /BX"}},
      {"DIR /A:Q", {"Parameter format not correct - Q"}},
      {"DIR /OX", {"Parameter format not correct - X"}},
      {"SET DIRCMD=/Z\r\nDIR", {"Invalid switch - /Z"}},
      {"DIR A B", {"Too many parameters - B"}},
  };
  for (const DirCase& c : cases) {
    SCOPED_TRACE(c.lines);
    // A new machine for each case, so that neither DIRCMD nor rows on the page carry over to the
    // next.
    Folder f;
    f.m.RunLines(c.lines);
    EXPECT_EQ(f.Shown(), c.shown);
  }
}

TEST(DirSwitches, SubfoldersListEachFolderOnceAndATotal) {
  Folder f;
  f.m.RunLines("DIR *.TXT /S");
  const std::vector<std::string> rows = f.m.Rows();
  // Gives the index of the first row equal to the text, so that rows can be compared by position.
  const auto at = [&](std::string_view text) {
    return std::find(rows.begin(), rows.end(), text) - rows.begin();
  };
  ASSERT_LT(at(" Directory of C:\\"), at(" Directory of C:\\SUB"));
  ASSERT_LT(at(" Directory of C:\\SUB"), at(" Directory of C:\\SUB\\DEEP"));
  ASSERT_LT(at(" Directory of C:\\SUB\\DEEP"), at("Total files listed:"));
  // The link back to SUB leads to a folder already listed.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), " Directory of C:\\SUB"), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), " Directory of C:\\SUB\\DEEP\\UP"), 0);
  const auto total = static_cast<std::size_t>(at("Total files listed:"));
  // The files of all folders together: B.TXT 3 bytes, C.TXT 1, X.TXT 1 and Y.TXT 1.
  EXPECT_EQ(rows[total + 1], "        4 file(s)              6 bytes");
  // Below the heading come an empty row and the two files, so the folder's own count is the fourth
  // row: 3 + 1 = 4 bytes.
  EXPECT_EQ(rows[at(" Directory of C:\\") + 4], "        2 file(s)              4 bytes");
}

TEST(DirSwitches, SmallLettersInTheColumnsToo) {
  Folder f;
  f.m.RunLines("DIR /L /-P B.TXT");
  // Row 4 is the first entry below the heading. The name fills 8 columns, then a blank and the
  // extension: 8 + 1 + 3 = 12.
  EXPECT_EQ(f.m.Rows()[4].substr(0, 12), "b        txt");
  Folder wide;
  wide.m.RunLines("DIR /W /L /A-D");
  // /W sets the names in columns 16 wide. /A-D leaves SUB out, so the row holds the three files
  // alone.
  EXPECT_EQ(wide.m.Rows()[4], "a.doc           b.txt           c.txt");
}

}  // namespace
}  // namespace zeb
