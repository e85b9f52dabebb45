// SPDX-License-Identifier: GPL-2.0-or-later
// A program's colours, renditions, character sets and colour queries on the
// text page: the colour map as a whole, and bytes in, cells and answers out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/console/bright_backgrounds.h"
#include "dos/console/terminal_cells.h"
#include "dos/console/terminal_screen.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

using Kind = TerminalColour::Kind;

TerminalColour Indexed(int index) {
  return TerminalColour{Kind::Indexed, static_cast<std::uint8_t>(index)};
}

int Foreground(std::uint8_t attribute) {
  return attribute & 15;
}
int Background(std::uint8_t attribute) {
  return attribute >> 4;
}

// The ANSI sixteen are the page's own; every other colour of the 256 is
// shown light when it is light and dark when it is dark.
TEST(TerminalColourMap, EveryColourKeepsItsSide) {
  for (int index = 0; index < 256; ++index) {
    const ColourRgb colour = RgbOfIndex(index);
    const int pc = PcColourOfIndex(index);
    EXPECT_EQ(IsLight(kPageRgb[pc]), IsLight(colour)) << index;
    if (index < 16) {
      EXPECT_EQ(kPageRgb[pc], colour) << index;
    }
  }
  for (int red = 0; red < 256; red += 15) {
    for (int green = 0; green < 256; green += 15) {
      for (int blue = 0; blue < 256; blue += 15) {
        const int pc = NearestPcColour(red, green, blue);
        EXPECT_EQ(IsLight(kPageRgb[pc]), IsLight({red, green, blue}))
            << red << "," << green << "," << blue;
      }
    }
  }
}

// Every pair of different colours stays apart on the page, plain, bold or
// reversed; a foreground that gave way keeps its side. The same colour
// twice (0 and 16 are both black) stays the same.
TEST(TerminalColourMap, DifferentColoursOfACellStayApart) {
  int apart = 0;
  for (int fg = 0; fg < 256; ++fg) {
    for (int bg = 0; bg < 256; ++bg) {
      TerminalRendition rendition{Indexed(fg), Indexed(bg)};
      const std::uint8_t plain = TextAttributeFor(rendition);
      if (RgbOfIndex(fg) == RgbOfIndex(bg)) {
        EXPECT_EQ(Foreground(plain), Background(plain)) << fg << " on " << bg;
        continue;
      }
      ++apart;
      ASSERT_NE(Foreground(plain), Background(plain)) << fg << " on " << bg;
      EXPECT_EQ(IsLight(kPageRgb[Foreground(plain)]), IsLight(RgbOfIndex(fg)))
          << fg << " on " << bg;
      EXPECT_EQ(Background(plain), PcColourOfIndex(bg)) << "the background never gives way";
      rendition.bold = true;
      const std::uint8_t bold = TextAttributeFor(rendition);
      ASSERT_NE(Foreground(bold), Background(bold)) << "bold " << fg << " on " << bg;
      rendition.reverse = true;
      const std::uint8_t reverse = TextAttributeFor(rendition);
      ASSERT_NE(Foreground(reverse), Background(reverse)) << "reverse " << fg << " on " << bg;
    }
  }
  EXPECT_GT(apart, 60000);
}

const std::string kSave =
                      "\x1b"
                      "7",
                  kRestore =
                      "\x1b"
                      "8";  // DECSC, DECRC

struct PageCase {
  const char* what;
  std::string output;                         // printed from the top left corner
  std::string cp437;                          // the characters it leaves there
  std::vector<std::uint8_t> attributes = {};  // of those characters, when given
};

struct Page {
  Page() : terminal([this](std::string_view bytes) { sent += bytes; }) {
    terminal.Load(pc.machine);
  }
  void Print(std::string_view bytes, std::size_t piece) {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      terminal.Write(bytes.substr(at, piece));
      terminal.Show(pc.machine);
    }
  }
  const TextCell& At(int column) const { return pc.machine.Text().At(1, column); }

  test::TestPc pc;
  std::string sent;
  TerminalScreen terminal;
};

void CheckPage(const PageCase& c) {
  for (const std::size_t piece : {std::string_view::npos, std::size_t{1}, std::size_t{3}}) {
    Page page;
    page.Print(c.output, piece);
    for (std::size_t i = 0; i < c.cp437.size(); ++i) {
      const TextCell& cell = page.At(static_cast<int>(i) + 1);
      EXPECT_EQ(cell.character, static_cast<std::uint8_t>(c.cp437[i]))
          << c.what << ", column " << i + 1 << ", pieces of " << piece;
      if (i < c.attributes.size()) {
        EXPECT_EQ(cell.attribute, c.attributes[i])
            << c.what << ", column " << i + 1 << ", pieces of " << piece;
      }
    }
  }
}

TEST(TerminalColourCells, ColoursLandOnTheSixteenWithBrightBackgrounds) {
  const std::vector<PageCase> cases = {
      {"black on grey 248", "\x1b[30;48;5;248mX", "X", {0x70}},
      {"bright backgrounds 100-107",
       "\x1b[100mA\x1b[104mB\x1b[107;30mC",
       "ABC",
       {0x87, 0x97, 0xF0}},
      {"grey on grey: the foreground gives way", "\x1b[38;5;248;48;5;250mX", "X", {0x7F}},
      {"near black on black", "\x1b[38;5;233mX", "X", {0x08}},
      {"the same colour twice stays hidden", "\x1b[38;5;16;40mX", "X", {0x00}},
      {"bold black on dark grey", "\x1b[1;30;100mX", "X", {0x80}},
      {"RGB", "\x1b[38;2;255;255;85;48;2;0;0;170mX", "X", {0x1E}},
      {"RGB light blue background", "\x1b[48;2;100;100;255mX", "X", {0x97}},
  };
  for (const PageCase& c : cases) CheckPage(c);
}

// The substitutes: underline cyan, italic green, strike magenta for text
// of the default colour, a dark colour's bright form otherwise; dim the
// darker colour; concealed text in its background; blink a background of
// the other intensity.
TEST(TerminalColourCells, RenditionsTakeTheirSubstitutes) {
  const std::vector<PageCase> cases = {
      {"underline",
       "\x1b[4mU\x1b[4;31mR\x1b[4;91mB\x1b[1;4;39mW",
       "URBW",
       {0x03, 0x0C, 0x0C, 0x0B}},
      {"double and curly underline", "\x1b[21mD\x1b[0;4:3mC", "DC", {0x03, 0x03}},
      {"italic before underline", "\x1b[3mI\x1b[4mJ\x1b[23mK", "IJK", {0x02, 0x02, 0x03}},
      {"strike", "\x1b[9mS\x1b[29mN", "SN", {0x05, 0x07}},
      {"dim",
       "\x1b[2mD\x1b[97mW\x1b[91mR\x1b[31mr\x1b[22mN",
       "DWRrN",
       {0x08, 0x07, 0x04, 0x04, 0x04}},
      {"conceal", "\x1b[8mH\x1b[31;44mB\x1b[28mS", "HBS", {0x00, 0x11, 0x14}},
      {"reset ends dim and conceal", "\x1b[2;8m\x1b[mX\x1b[2m\x1b[0mY", "XY", {0x07, 0x07}},
      {"a colour's numbers are no renditions",
       "\x1b[38;5;8mA\x1b[0;48;5;2mB\x1b[0;38;2;8;2;2mC",
       "ABC",
       {0x08, 0x27, 0x08}},
      {"a font the program picks shows nothing", "\x1b[11mF\x1b[2;10mD", "FD", {0x07, 0x08}},
      {"blink", "\x1b[5mK\x1b[44mB\x1b[104mL", "KBL", {0x87, 0x97, 0x17}},
      {"reverse after the substitute", "\x1b[4;7mR", "R", {0x30}},
      // B takes A's place, back at the cursor DECSC saved.
      {"DECRC restores dim", "\x1b[2m" + kSave + "\x1b[0mA" + kRestore + "B", "B", {0x08}},
  };
  for (const PageCase& c : cases) CheckPage(c);
}

// DEC special graphics through code page 437: lines and corners, the
// diamond, the comparisons, pi, pound and the centred dot; the scan lines
// as the nearest lines; 5Fh blank.
TEST(TerminalColourCells, DecSpecialGraphicsAreTheirCodePage437Glyphs) {
  const std::vector<PageCase> cases = {
      {"the set", "\x1b(0`afgjklmnopqrstuvwxyz{}~_\x1b(B_",
       "\x04\xB1\xF8\xF1\xD9\xBF\xDA\xC0\xC5\xC4\xC4\xC4__\xC3\xB4\xC1\xC2\xB3\xF3\xF2\xE3\x9C\xFA "
       "_"},
      {"G1 shifted in and out", "\x1b)0q\x0eq\x0fq", "q\xC4q"},
      // The second q takes the first one's place, as DECRC moves back.
      {"DECRC restores the set DECSC saved", "\x1b(0" + kSave + "\x1b(Bq" + kRestore + "q", "\xC4"},
      {"and the ASCII one", kSave + "\x1b(0q" + kRestore + "q", "q"},
      {"and the shift", "\x1b)0\x0e" + kSave + "\x0fq" + kRestore + "q", "\xC4"},
      {"the alternate screen's save", "\x1b(0\x1b[?1048h\x1b(B\x1b[?1048lq", "\xC4"},
      {"a reset forgets the set",
       "\x1b(0\x1b"
       "c_",
       "_"},
  };
  for (const PageCase& c : cases) CheckPage(c);
}

struct QueryCase {
  const char* what;
  std::string output;
  std::string answer;
};

TEST(TerminalColourQueries, AreAnsweredWithThePagesPalette) {
  const std::vector<QueryCase> cases = {
      {"background, BEL", "\x1b]11;?\x07", "\x1b]11;rgb:0000/0000/0000\x07"},
      {"foreground, ST", "\x1b]10;?\x1b\\", "\x1b]10;rgb:aaaa/aaaa/aaaa\x1b\\"},
      {"both at once", "\x1b]10;?;?\x07",
       "\x1b]10;rgb:aaaa/aaaa/aaaa\x07\x1b]11;rgb:0000/0000/0000\x07"},
      {"ANSI red is the page's", "\x1b]4;1;?\x07", "\x1b]4;1;rgb:aaaa/0000/0000\x07"},
      {"two of the 256", "\x1b]4;196;?;248;?\x1b\\",
       "\x1b]4;196;rgb:aaaa/0000/0000\x1b\\\x1b]4;248;rgb:aaaa/aaaa/aaaa\x1b\\"},
      {"brown, not dark yellow", "\x1b]4;3;?\x07", "\x1b]4;3;rgb:aaaa/5555/0000\x07"},
      {"setting is no query", "\x1b]4;1;rgb:ff/00/00\x07\x1b]11;#000000\x07", ""},
      {"nor a title", "\x1b]2;?\x07", ""},
  };
  for (const QueryCase& c : cases) {
    for (const std::size_t piece : {std::string_view::npos, std::size_t{1}}) {
      Page page;
      page.Print(c.output + "X", piece);
      EXPECT_EQ(page.sent, c.answer) << c.what << ", pieces of " << piece;
      EXPECT_EQ(page.At(1).character, 'X') << c.what << ": the text after it prints";
    }
  }
}

TEST(TerminalColourQueries, FollowAPaletteTheProgramFound) {
  test::TestPc pc;
  pc.machine.SetPalette(0, 1);  // blue background
  std::string sent;
  TerminalScreen terminal([&sent](std::string_view bytes) { sent += bytes; });
  terminal.Load(pc.machine);
  terminal.Write("\x1b]11;?\x07");
  EXPECT_EQ(sent, "\x1b]11;rgb:0000/0000/aaaa\x07");
}

// Bright backgrounds while the guard lives; after, the page blinks again
// and what the program left takes its background's dark half.
TEST(TerminalBrightBackgrounds, LastForTheProgramOnly) {
  test::TestPc pc;
  {
    BrightBackgrounds guard(pc.machine);
    EXPECT_EQ(pc.machine.TextBit7Mode(), TextBit7::BrightBackground);
    pc.machine.SetTextCell(1, 1, TextCell{'A', 0x9E});  // yellow on light blue
    pc.machine.SetTextCell(1, 2, TextCell{'B', 0xF0});  // black on white
    pc.machine.SetTextCell(1, 3, TextCell{'C', 0x9B});  // light cyan on light blue
    pc.machine.SetTextCell(1, 4, TextCell{'D', 0x91});  // blue on light blue
    pc.machine.SetTextCell(1, 5, TextCell{'E', 0x1E});
  }
  EXPECT_EQ(pc.machine.TextBit7Mode(), TextBit7::Blink);
  const std::vector<std::uint8_t> expected = {0x1E, 0x70, 0x1B, 0x19, 0x1E};
  for (int column = 1; column <= 5; ++column) {
    EXPECT_EQ(pc.machine.Text().At(1, column).attribute, expected[column - 1]) << column;
  }
}

}  // namespace
}  // namespace zeb
