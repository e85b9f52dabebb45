// SPDX-License-Identifier: GPL-2.0-or-later
// Page operations, glyphs, palette and text output of the emulated PC.
#include <gtest/gtest.h>

#include "dos/drives/dos_error.h"
#include "pc/cp437.h"
#include "pc/font.h"
#include "pc/render/render.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

using test::TestPc;

TEST(Page, BoxesIncludeBothCornersAndClipAtTheEdges) {
  TestPc pc;
  pc.machine.SetGraphicsMode();
  pc.machine.FillBox(639, 349, 630, 340, 5);  // corners given in either order
  EXPECT_EQ(pc.Pixel(630, 340), 5);
  EXPECT_EQ(pc.Pixel(639, 349), 5);
  EXPECT_EQ(pc.Pixel(629, 340), 0);
  EXPECT_EQ(pc.Pixel(630, 339), 0);

  pc.machine.DrawBox(10, 20, 30, 40, 9);
  for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}, {20, 20}, {10, 30}}) {
    EXPECT_EQ(pc.Pixel(x, y), 9) << x << "," << y;
  }
  EXPECT_EQ(pc.Pixel(20, 30), 0);  // outline only

  pc.machine.FillBox(-5, -5, 2, 2, 3);  // off-page parts are clipped, not wrapped
  EXPECT_EQ(pc.Pixel(0, 0), 3);
  EXPECT_EQ(pc.Pixel(2, 2), 3);
  EXPECT_EQ(pc.Pixel(639, 0), 0);
}

TEST(Page, LinesIncludeBothEndPoints) {
  TestPc pc;
  pc.machine.SetGraphicsMode();
  pc.machine.DrawLine(100, 100, 110, 105, 12);
  EXPECT_EQ(pc.Pixel(100, 100), 12);
  EXPECT_EQ(pc.Pixel(110, 105), 12);
  pc.machine.DrawLine(5, 7, 5, 7, 2);
  EXPECT_EQ(pc.Pixel(5, 7), 2);
}

TEST(Glyphs, FillTheirCellInTheAttributeAndAttributeZero) {
  TestPc pc;
  pc.machine.SetGraphicsMode();
  pc.machine.FillBox(0, 0, 639, 349, 7);
  pc.machine.SetColor(4);
  pc.machine.Locate(2, 3);
  pc.machine.PrintText("A\xDB");
  // Cell (2,3) spans x 16-23, y 8-15: glyph pixels 4, the rest 0.
  const auto& glyph = kGlyphs8x8['A'];
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      EXPECT_EQ(pc.Pixel(16 + b, 8 + r), (glyph[r] & (0x80 >> b)) ? 4 : 0);
    }
  }
  // The full block fills cell (2,4) completely; the neighbours keep 7.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(pc.Pixel(24 + r, 8 + r), 4);
  EXPECT_EQ(pc.Pixel(32, 8), 7);
  EXPECT_EQ(pc.Pixel(15, 8), 7);
  EXPECT_EQ(pc.machine.CursorColumn(), 5);
  EXPECT_EQ(pc.TextRow(2).substr(0, 8), "  A█  ");  // █ is three bytes of UTF-8
}

TEST(Glyphs, DrawingOverACellBlanksItInTheTextDump) {
  TestPc pc;
  pc.machine.SetGraphicsMode();
  pc.machine.Locate(1, 1);
  pc.machine.PrintText("AB");
  pc.machine.DrawLine(9, 3, 9, 3, 5);  // one pixel of the "B" cell
  EXPECT_EQ(pc.TextRow(1).substr(0, 3), "A  ");
}

TEST(TextOutput, WrapsAtColumn80AndScrollsAtTheBottomRow) {
  TestPc pc;
  pc.machine.SetTextMode();
  pc.machine.Locate(25, 79);
  pc.machine.PrintText("xyz");  // x y at 79, 80, then z wraps: the page scrolls up
  EXPECT_EQ(pc.TextRow(24).substr(78), "xy");
  EXPECT_EQ(pc.TextRow(25)[0], 'z');
  EXPECT_EQ(pc.machine.CursorRow(), 25);
  pc.machine.PrintText("", LineEnd::Yes);
  EXPECT_EQ(pc.TextRow(24)[0], 'z');
  EXPECT_EQ(pc.machine.CursorColumn(), 1);
}

TEST(TextOutput, TextCellsCarryColourAndBlink) {
  TestPc pc;
  pc.machine.SetTextMode();
  pc.machine.SetColor(30, 1);  // yellow, blinking, on blue
  pc.machine.Locate(2, 6);
  pc.machine.PrintText("EXIT");
  const TextCell& cell = pc.machine.Text().At(2, 6);
  EXPECT_EQ(cell.character, 'E');
  EXPECT_EQ(cell.attribute, 0x80 | 0x10 | 14);
}

TEST(TextOutput, LocateOutsideThePageIsAnIllegalFunctionCall) {
  TestPc pc;
  pc.machine.SetTextMode();
  EXPECT_THROW(pc.machine.Locate(26, 1), ServiceError);
  pc.machine.SetGraphicsMode();
  pc.machine.Locate(43, 80);
  try {
    pc.machine.Locate(44, 1);
    FAIL();
  } catch (const ServiceError& e) {
    EXPECT_EQ(e.number(), 5);
  }
}

TEST(Palette, RegistersMapAttributesToEgaColours) {
  EXPECT_EQ(EgaRgb(0), 0x000000u);
  EXPECT_EQ(EgaRgb(7), 0xAAAAAAu);
  EXPECT_EQ(EgaRgb(20), 0xAA5500u);  // brown
  EXPECT_EQ(EgaRgb(56), 0x555555u);
  EXPECT_EQ(EgaRgb(62), 0xFFFF55u);
  EXPECT_EQ(EgaRgb(63), 0xFFFFFFu);
  TestPc pc;
  pc.machine.SetGraphicsMode();
  EXPECT_EQ(pc.machine.CurrentPalette().registers[6], 20);
  pc.machine.SetColor(4, 7);  // the background names attribute 0's colour
  pc.machine.SetPalette(4, 0);
  pc.machine.FillBox(0, 0, 1, 0, 4);
  const auto rgb = DisplayRgb(pc.machine);
  EXPECT_EQ(rgb[0], 0x000000u);  // attribute 4 now shows black
  EXPECT_EQ(rgb[2], 0xAAAAAAu);  // attribute 0 shows light grey
  pc.machine.SetGraphicsMode();  // a mode set restores the defaults
  EXPECT_EQ(pc.machine.CurrentPalette().registers[0], 0);
}

TEST(Cp437, ConvertsBothWaysAndDropsWhatItCannotShow) {
  EXPECT_EQ(Cp437ToUtf8(0x82), "é");
  EXPECT_EQ(Cp437ToUtf8(0xAC), "¼");
  EXPECT_EQ(Cp437ToUtf8(0x01), "☺");
  EXPECT_EQ(Cp437ToUtf8(0x7F), "⌂");
  EXPECT_EQ(Cp437ToUtf8(0x00), " ");
  EXPECT_EQ(Utf8ToCp437("Sélection ½€x"),
            "S\x82lection \xAB"
            "x");
}

}  // namespace
}  // namespace zeb
