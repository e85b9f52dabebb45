// SPDX-License-Identifier: GPL-2.0-or-later
// A host program's output on the text page.
#include "dos/console/program_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_pc.h"

namespace zeb {
namespace {

// Feeds raw bytes to a program output object attached to a fresh test PC, then reads the page's
// rows and cursor back from that PC. Rows come back padded with blanks, so they are trimmed before
// comparison; an all-blank row becomes empty, because npos + 1 wraps to 0 and everything is
// erased.
std::string Trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Each element of writes is a separate Write call, which lets a case cut a character or an escape
// sequence in two. Rows past the listed ones are not compared.
struct OutputCase {
  const char* name;
  std::vector<std::string> writes;  // as the pipe delivers them
  std::vector<std::string> rows;    // first rows of the page, blanks on the right trimmed
};

TEST(ProgramOutput, ShowsHostTextOnThePage) {
  const std::vector<OutputCase> cases = {
      {"line feeds", {"one\ntwo\n"}, {"one", "two", ""}},
      {"tab stops", {"a\tb\n12345678\tc"}, {"a       b", "12345678        c"}},
      {"carriage return rewrites", {"xxxx\rab\n"}, {"abxx", ""}},
      {"UTF-8 to code page 437", {"caf\xc3\xa9 \xe2\x96\x88\n"}, {"caf\xc3\xa9 \xe2\x96\x88", ""}},
      {"character split between reads", {"caf\xc3", "\xa9!\n"}, {"caf\xc3\xa9!", ""}},
      {"colour escapes dropped", {"\x1b[1;31mred\x1b[0m\n"}, {"red", ""}},
      {"escape split between reads", {"a\x1b[3", "1mb\n"}, {"ab", ""}},
      {"bell and backspace dropped", {"a\x07\x08z\n"}, {"az", ""}},
      {"no code page 437 form dropped", {"x\xe2\x82\xacy\n"}, {"xy", ""}},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestPc pc;
    {
      // The inner block destroys the output before the page is read, so the rows include whatever
      // its destructor does.
      ProgramOutput output(pc.machine);
      for (const std::string& bytes : c.writes) output.Write(bytes);
    }
    const std::vector<std::string> rows = pc.TextRows();
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Trimmed(rows.at(i)), c.rows[i]);
  }
}

TEST(ProgramOutput, ScrollsAtTheBottomRow) {
  test::TestPc pc;
  ProgramOutput output(pc.machine);
  for (int i = 1; i <= 30; ++i) output.Write("line " + std::to_string(i) + "\n");
  EXPECT_EQ(Trimmed(pc.TextRow(1)), "line 7");
  EXPECT_EQ(Trimmed(pc.TextRow(24)), "line 30");
  EXPECT_EQ(pc.machine.CursorRow(), 25);
}

TEST(ProgramOutput, AnUnfinishedCharacterAtTheEndIsDropped) {
  test::TestPc pc;
  {
    ProgramOutput output(pc.machine);
    // These are the first two bytes of a three-byte character; the cursor must stay at column 3,
    // just after "ok".
    output.Write("ok\xe2\x96");
  }
  EXPECT_EQ(Trimmed(pc.TextRow(1)), "ok");
  EXPECT_EQ(pc.machine.CursorColumn(), 3);
}

}  // namespace
}  // namespace zeb
