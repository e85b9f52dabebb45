// SPDX-License-Identifier: GPL-2.0-or-later
// The prompt dialogs: the lower screen turned blue, a raised panel with an
// instruction strip and an empty field strip, and two or three lines of text.
// The entry field itself (row 27, column 28) lies inside the field strip.
#include "menu/widgets/prompts.h"

#include <initializer_list>
#include <string_view>

#include "menu/widgets/drawing.h"
#include "menu/widgets/entry_fields.h"

namespace zeb {
namespace {

struct PromptLine {
  int row, column, colour;
  std::string_view text;
};

struct Placed {
  int column;
  std::string_view text;
};

constexpr int kFirstRow = 20;
constexpr int kSecondRow = 21;
constexpr int kExampleRow = 22;

// Field strip: row 27 is y 208..215, and a 21-cell field from column 28 ends at x 383.
constexpr int kFieldStripTop = 203, kFieldStripBottom = 219, kFieldStripRight = 390;
static_assert((kPromptRow - 1) * 8 > kFieldStripTop + 1 &&
              kPromptRow * 8 - 1 < kFieldStripBottom - 1);
static_assert((kPromptColumn + 21 - 1) * 8 - 1 == 383 && 383 < kFieldStripRight - 1);

void DrawPrompt(Pc& pc, std::initializer_list<PromptLine> lines) {
  FillRect(pc, 0, 88, 639, 349, colour::kBlue);
  DrawRaisedPanel(pc, 200, 135, 400, 235);
  DrawSunkenPanel(pc, 210, 147, kFieldStripRight, 180);  // instruction strip
  DrawSunkenPanel(pc, 210, kFieldStripTop, kFieldStripRight, kFieldStripBottom);
  for (const PromptLine& line : lines) {
    PrintAt(pc, line.colour, line.row, line.column, line.text);
  }
}

// The usual three lines: two of instruction in black, the example in blue.
void DrawPrompt(Pc& pc, Placed first, Placed second, Placed example) {
  DrawPrompt(pc, {{kFirstRow, first.column, colour::kBlack, first.text},
                  {kSecondRow, second.column, colour::kBlack, second.text},
                  {kExampleRow, example.column, colour::kBlue, example.text}});
}

}  // namespace

void DrawNewGroupPrompt(Pc& pc) {
  DrawPrompt(pc, {32, "Enter the new"}, {30, "Name for this group"}, {28, "EX: DOS Utilities"});
}

void DrawRenameGroupPrompt(Pc& pc) {
  DrawPrompt(pc, {30, "Enter the New Name"}, {32, "for this Group"}, {28, "EX: Disk Utilities"});
}

void DrawProgramNamePrompt(Pc& pc) {
  HiddenCursor hidden(pc);
  DrawPrompt(pc, {30, "Enter of this"}, {33, "program."}, {28, "EX: Pirate Quest V2.1"});
}

void DrawDrivePrompt(Pc& pc) {
  DrawPrompt(pc, {31, "Select the proper"}, {33, "Hard Drive"}, {33, "EX: C or D"});
}

void DrawDirectoryPrompt(Pc& pc) {
  DrawPrompt(pc, {30, "Enter the Name of"}, {33, "Directory"}, {30, "EX: GAMES\\APOGEE"});
}

void DrawCommandPrompt(Pc& pc) {
  DrawPrompt(pc, {30, "Enter the Name of"}, {33, "Main Program"}, {30, "EX: PIRATE /APG1"});
}

void DrawPasswordPrompt(Pc& pc) {
  // The leading blank belongs to the text.
  DrawPrompt(pc, {{kSecondRow, 28, colour::kBlack, " Enter your Password"}});
}

}  // namespace zeb
