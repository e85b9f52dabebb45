// SPDX-License-Identifier: GPL-2.0-or-later
// Control sequences the terminal of the text page does as a VT100 and xterm
// do where libvterm does not: bytes in, the page's cells and the replies out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/console/terminal_screen.h"
#include "support/terminal_on_page.h"

namespace zeb {
namespace {

using Screen = test::TerminalOnPage;

struct ReportCase {
  const char* what;
  std::string bytes;
  std::string reply;
};

// The cursor position report counts rows from the top margin in origin mode,
// from the top of the screen otherwise, as xterm's does; the tertiary
// device attributes get xterm's unit ID.
TEST(TerminalSequences, ReportsAreXterms) {
  const std::vector<ReportCase> cases = {
      {"no origin mode", "\x1b[5;10H\x1b[6n", "\x1b[5;10R"},
      {"margins without origin mode", "\x1b[5;20r\x1b[7;3H\x1b[6n", "\x1b[7;3R"},
      {"origin mode", "\x1b[5;20r\x1b[?6h\x1b[3;4H\x1b[6n", "\x1b[3;4R"},
      {"DEC form in origin mode", "\x1b[5;20r\x1b[?6h\x1b[2;4H\x1b[?6n", "\x1b[?2;4R"},
      {"origin mode off again", "\x1b[5;20r\x1b[?6h\x1b[?6l\x1b[9;1H\x1b[6n", "\x1b[9;1R"},
      {"new margins in origin mode", "\x1b[?6h\x1b[10;20r\x1b[6n", "\x1b[1;1R"},
      {"an invalid region is the screen", "\x1b[20;5r\x1b[?6h\x1b[4;1H\x1b[6n", "\x1b[4;1R"},
      {"soft reset ends origin mode, the cursor stays", "\x1b[5;20r\x1b[?6h\x1b[!p\x1b[8;2H\x1b[6n",
       "\x1b[8;2R"},
      {"full reset ends origin mode",
       "\x1b[5;20r\x1b[?6h\x1b"
       "c\x1b[8;2H\x1b[6n",
       "\x1b[8;2R"},
      {"other reports stay libvterm's", "\x1b[5n", "\x1b[0n"},
      {"tertiary device attributes", "\x1b[=c", "\x1bP!|00000000\x1b\\"},
      {"tertiary device attributes, 0 given", "\x1b[=0c", "\x1bP!|00000000\x1b\\"},
      {"other parameters get no unit ID", "\x1b[=1c", ""},
      {"primary device attributes stay libvterm's", "\x1b[c", "\x1b[?1;2c"},
      // Each screen keeps the cursor DECSC saved on it (vttest 11.8.7).
      {"47: the normal screen's save outlives one on the other",
       "\x1b[7;5H\x1b"
       "7\x1b[?47h\x1b[15;7H\x1b"
       "7\x1b[?47l\x1b"
       "8\x1b[6n",
       "\x1b[7;5R"},
      {"1047 the same",
       "\x1b[9;7H\x1b"
       "7\x1b[?1047h\x1b[15;7H\x1b"
       "7\x1b[?1047l\x1b"
       "8\x1b[6n",
       "\x1b[9;7R"},
      {"the other screen's own save",
       "\x1b[7;5H\x1b"
       "7\x1b[?47h\x1b[15;7H\x1b"
       "7\x1b[1;1H\x1b"
       "8\x1b[6n",
       "\x1b[15;7R"},
      {"the cursor stays where the switch left it",
       "\x1b[7;5H\x1b"
       "7\x1b[?47h\x1b[15;7H\x1b"
       "7\x1b[?47l\x1b[3;3H\x1b[6n",
       "\x1b[3;3R"},
      {"a save on the normal screen alone",
       "\x1b[4;4H\x1b"
       "7\x1b[?47h\x1b[?47l\x1b[1;1H\x1b"
       "8\x1b[6n",
       "\x1b[4;4R"},
  };
  for (const ReportCase& c : cases) {
    Screen screen;
    screen.Print(c.bytes);
    EXPECT_EQ(screen.sent, c.reply) << c.what;
  }
}

struct PageCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> rows;  // rows 1, 2, ... from their start
  int cursorRow, cursorColumn;
};

TEST(TerminalSequences, AlternateScreensAndColumnModeAsXtermDoes) {
  const std::string two = "\x1b[Hone\r\ntwo";
  const std::vector<PageCase> cases = {
      {"mode 47 shows another screen", two + "\x1b[?47h\x1b[Halt", {"alt ", "    "}, 1, 4},
      {"mode 47 off shows the first again",
       two + "\x1b[?47h\x1b[Halt\x1b[?47l",
       {"one ", "two "},
       1,
       4},
      {"1047 keeps the cursor where it is",
       two + "\x1b[?1047hX\x1b[?1047l",
       {"one ", "two "},
       2,
       5},
      {"47 among other modes", two + "\x1b[?25;47h\x1b[HA", {"A   ", "    "}, 1, 2},
      {"DECCOLM set clears and homes", two + "\x1b[?3h", {"    ", "    "}, 1, 1},
      {"DECCOLM reset too", two + "\x1b[?3l" + "x", {"x   ", "    "}, 1, 2},
      {"DECCOLM resets the margins", "\x1b[5;10r\x1b[?3h\x1b[25;1H\n\n", {"    "}, 25, 1},
      {"DECCOLM with another mode", two + "\x1b[?3;25l", {"    ", "    "}, 1, 1},
      {"each of several modes is set",
       "\x1b[?1;6h\x1b[5;9r\x1b[H\x1b[4hab\x1b[Hc\x1b[?7;4l",
       {"", "", "", "", "cab"},
       5,
       2},
  };
  for (const PageCase& c : cases) {
    Screen screen;
    screen.Print(c.bytes);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(screen.Text(static_cast<int>(i) + 1).substr(0, c.rows[i].size()), c.rows[i])
          << c.what << ", row " << i + 1;
    }
    EXPECT_EQ(screen.pc.machine.CursorRow(), c.cursorRow) << c.what;
    EXPECT_EQ(screen.pc.machine.CursorColumn(), c.cursorColumn) << c.what;
  }
}

// What a program leaves on goes when it ends: the page shows the screen as
// the next program (and the prompt) starts from, the cursor where it was.
TEST(TerminalSequences, AProgramsModesAreResetWhenItEnds) {
  struct ResetCase {
    const char* what;
    std::string bytes;
    std::string after;  // written after the reset
    std::string row1;
    std::uint8_t attribute;  // of row 1, column 1
  };
  const std::vector<ResetCase> cases = {
      {"reverse screen", "\x1b[Hab\x1b[?5h", "", "ab", 0x07},
      {"rendition", "\x1b[H\x1b[7m", "cd", "cd", 0x07},
      {"line drawing set", "\x1b[H\x1b(0", "qq", "qq", 0x07},
      {"insert mode", "\x1b[Hxy\x1b[4h\x1b[H", "z", "zy", 0x07},
      {"origin mode and margins", "\x1b[10;12r\x1b[?6h\x1b[H", "\x1b[Hm", "m", 0x07},
      {"alternate screen", "\x1b[Hmain\x1b[?1049h\x1b[Hfull", "", "main", 0x07},
  };
  for (const ResetCase& c : cases) {
    Screen screen;
    screen.Print(c.bytes);
    screen.terminal.ResetModes();
    screen.Print(c.after);
    EXPECT_EQ(screen.Text(1).substr(0, c.row1.size()), c.row1) << c.what;
    EXPECT_EQ(screen.Attribute(1, 1), c.attribute) << c.what;
  }
  Screen cursor;
  cursor.Print("\x1b[3;20r\x1b[?6h\x1b[12;30H");
  cursor.terminal.ResetModes();
  cursor.terminal.Show(cursor.pc.machine);
  EXPECT_EQ(cursor.pc.machine.CursorRow(), 14);  // row 12 of a region from row 3
  EXPECT_EQ(cursor.pc.machine.CursorColumn(), 30);
}

}  // namespace
}  // namespace zeb
