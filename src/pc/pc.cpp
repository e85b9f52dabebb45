// SPDX-License-Identifier: GPL-2.0-or-later
// Display modes, palette and text output of the emulated PC.
#include "pc/pc.h"

#include <algorithm>

#include "pc/font.h"
#include "pc/glyph_row.h"
#include "pc/print_using.h"
#include "pc/service_error.h"

namespace zeb {

// Keeps the text page and the graphics page of the emulated PC and changes them as programs print,
// clear and switch modes. Printing runs character by character through PutGlyph, which writes at
// the shared cursor; NewLine then moves the cursor on and calls ScrollUp when there is no row left
// below. The current mode decides which page printing writes to and how many rows it has. Visible
// changes raise changes_ and are gathered in drawn_, so that a window can redraw just what was
// touched.
Pc::Pc(Backend& backend, EventLog& log, int mouseButtons)
    : backend_(backend), log_(log), mouseButtons_(mouseButtons) {
  palette_ = Palette::Default();
  text_.cells.fill(TextCell{});
  graphics_.cells.fill(' ');
}

// Clears the graphics page only; the text page keeps its cells, and SetTextMode blanks them on the
// way back.
void Pc::SetGraphicsMode() {
  mode_ = DisplayMode::Graphics;
  bit7_ = TextBit7::Blink;
  graphics_.pixels.fill(0);
  graphics_.cells.fill(' ');
  palette_ = Palette::Default();
  foreground_ = 15;
  background_ = 0;
  row_ = column_ = 1;
  ++changes_;
  drawn_.AddPage();
}

void Pc::SetTextMode() {
  mode_ = DisplayMode::Text;
  bit7_ = TextBit7::Blink;
  palette_ = Palette::Default();
  foreground_ = 7;
  background_ = 0;
  text_.cells.fill(TextCell{});
  row_ = column_ = 1;
  ++changes_;
  drawn_.AddPage();
}

void Pc::SetPalette(int attribute, int colour) {
  // Checked before anything is stored, so a rejected call leaves the palette as it was.
  if (attribute < 0 || attribute > 15 || colour < 0 || colour > 63) {
    throw ServiceError(err::kIllegalFunctionCall, "palette value out of range");
  }
  // Every pixel of that attribute changes colour; an unchanged register none.
  if (palette_.registers[attribute] != colour) drawn_.AddPage();
  palette_.registers[attribute] = static_cast<std::uint8_t>(colour);
  ++changes_;
}

void Pc::SetTextBit7(TextBit7 bit7) {
  // Every cell with the bit set changes its look.
  if (bit7 != bit7_) drawn_.AddPage();
  bit7_ = bit7;
  ++changes_;
}

void Pc::SetColor(int foreground) {
  // 16 to 31 are colours 0 to 15 plus the bit that PutGlyph moves to attribute bit 7 on the text
  // page.
  if (foreground < 0 || foreground > 31) {
    throw ServiceError(err::kIllegalFunctionCall, "colour out of range");
  }
  foreground_ = foreground;
}

void Pc::SetColor(int foreground, int background) {
  SetColor(foreground);
  if (mode_ == DisplayMode::Graphics) {
    // On the graphics page the background names the display colour of attribute 0.
    SetPalette(0, background);
  } else {
    if (background < 0 || background > 15) {
      throw ServiceError(err::kIllegalFunctionCall, "colour out of range");
    }
    // Three bits are kept, so 12 becomes 4 and the background cannot spill into attribute bit 7.
    background_ = background & 7;
  }
}

void Pc::Locate(int row, int column) {
  if (row < 1 || row > Rows() || column < 1 || column > kColumns) {
    throw ServiceError(err::kIllegalFunctionCall, "cursor position out of range");
  }
  row_ = row;
  column_ = column;
}

void Pc::PrintText(std::string_view text, LineEnd end) {
  for (char c : text) {
    PutGlyph(static_cast<std::uint8_t>(c));
    // Wraps as soon as column 80 is filled, so PutGlyph finds column_ within 1 to 80; on the last
    // row this scrolls at once.
    if (++column_ > kColumns) NewLine();
  }
  if (end == LineEnd::Yes) NewLine();
  ++changes_;
}

void Pc::PrintNumber(double number, LineEnd end) {
  PrintText(FormatNumber(number), end);
}

void Pc::PrintUsing(std::string_view picture, double number) {
  PrintText(FormatUsing(picture, number));
}

void Pc::ClearScreen() {
  if (mode_ == DisplayMode::Graphics) {
    graphics_.pixels.fill(0);
    graphics_.cells.fill(' ');
  } else {
    // Blanks take the current colours without bit 7: foreground 23 on background 1 gives 0x17.
    text_.cells.fill(
        TextCell{' ', static_cast<std::uint8_t>((foreground_ & 15) | (background_ << 4))});
  }
  row_ = column_ = 1;
  ++changes_;
  drawn_.AddPage();
}

void Pc::SetTextCell(int row, int column, TextCell cell) {
  // Row and column count from 1, so row 2, column 3 is index 82; the caller keeps both on the
  // page.
  TextCell& held = text_.cells[(row - 1) * kColumns + column - 1];
  // A terminal program repaints whole lines, most of them as they were:
  // those cells need no drawing again.
  if (held.character == cell.character && held.attribute == cell.attribute) return;
  held = cell;
  ++changes_;
  drawn_.Add(
      {(column - 1) * kGraphicsCell, (row - 1) * kTextCellHeight, kGraphicsCell, kTextCellHeight});
}

void Pc::SetTextCursor(int row, int column, TextCursor shape) {
  // Compared before Locate, which overwrites row_ and column_ and would make a move look like
  // none.
  if (row != row_ || column != column_ || shape != cursor_) ++changes_;
  Locate(row, column);
  // A move is seen by the window itself; showing or hiding redraws the cell.
  if (shape != cursor_) {
    drawn_.Add({(column - 1) * kGraphicsCell, (row - 1) * kTextCellHeight, kGraphicsCell,
                kTextCellHeight});
  }
  cursor_ = shape;
}

void Pc::PutGlyph(std::uint8_t character) {
  if (mode_ == DisplayMode::Text) {
    TextCell& cell = text_.cells[(row_ - 1) * kColumns + column_ - 1];
    cell.character = character;
    // Foreground 20 on background 1 gives 4 | 0x10 | 0x80 = 0x94.
    cell.attribute = static_cast<std::uint8_t>((foreground_ & 15) | (background_ << 4) |
                                               ((foreground_ & 16) ? 0x80 : 0));
    drawn_.Add({(column_ - 1) * kGraphicsCell, (row_ - 1) * kTextCellHeight, kGraphicsCell,
                kTextCellHeight});
    return;
  }
  const auto& glyph = kGlyphs8x8[character];
  const int x0 = (column_ - 1) * kGraphicsCell;
  const int y0 = (row_ - 1) * kGraphicsCell;
  const auto ink = static_cast<std::uint8_t>(foreground_ & 15);
  for (int r = 0; r < kGraphicsCell; ++r) {
    PaintGlyphRow(&graphics_.pixels[(y0 + r) * kPageWidth + x0], glyph[r], ink);
  }
  // Keeps the cell record in step with the pixels; ScrollUp has to move both for the same reason.
  graphics_.cells[(row_ - 1) * kColumns + column_ - 1] = character;
  drawn_.Add({x0, y0, kGraphicsCell, kGraphicsCell});
}

void Pc::NewLine() {
  column_ = 1;
  // On the last row the cursor stays where it is and the page moves up instead.
  if (row_ < Rows()) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void Pc::ScrollUp() {
  if (mode_ == DisplayMode::Text) {
    // The destination starts before the source, so this forward copy overwrites no cell it has yet
    // to read.
    std::copy(text_.cells.begin() + kColumns, text_.cells.end(), text_.cells.begin());
    std::fill(text_.cells.end() - kColumns, text_.cells.end(),
              TextCell{' ', static_cast<std::uint8_t>((foreground_ & 15) | (background_ << 4))});
  } else {
    constexpr int kRowBytes = kPageWidth * kGraphicsCell;
    // 43 rows of 8 lines make 344 lines; the 6 lines below them stay put when the text scrolls.
    constexpr int kTextBytes = kRowBytes * kGraphicsRows;
    auto& px = graphics_.pixels;
    std::copy(px.begin() + kRowBytes, px.begin() + kTextBytes, px.begin());
    std::fill(px.begin() + kTextBytes - kRowBytes, px.begin() + kTextBytes, 0);
    auto& cells = graphics_.cells;
    std::copy(cells.begin() + kColumns, cells.end(), cells.begin());
    std::fill(cells.end() - kColumns, cells.end(), ' ');
  }
  ++changes_;
  drawn_.AddPage();
}

}  // namespace zeb
