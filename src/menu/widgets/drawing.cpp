// SPDX-License-Identifier: GPL-2.0-or-later
// Each procedure is a fixed sequence of page operations; the order decides the
// colour of the pixels where two edges meet, so it must not be rearranged.
#include "menu/widgets/drawing.h"

namespace zeb {

void MouseCommand(Pc& pc, MouseFunction function) {
  pc.MouseCall(static_cast<int>(function), 0, 0);
}

void PrintAt(Pc& pc, int colour, int row, int column, std::string_view text) {
  HiddenCursor hidden(pc);
  pc.SetColor(colour);
  pc.Locate(row, column);
  pc.PrintText(text, LineEnd::No);
}

void FillRect(Pc& pc, int x1, int y1, int x2, int y2, int colour) {
  HiddenCursor hidden(pc);
  pc.FillBox(x1, y1, x2, y2, colour);
}

void DrawMarker(Pc& pc, int x, int y, int colour) {
  HiddenCursor hidden(pc);
  const LampBox lamp = LampOf(x, y);
  pc.FillBox(lamp.left, lamp.top, lamp.right, lamp.bottom, colour);
}

void DrawSunkenPanel(Pc& pc, int x1, int y1, int x2, int y2) {
  pc.FillBox(x1, y1, x2, y2, colour::kFace);
  pc.DrawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1, colour::kShadow);
  pc.DrawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1, colour::kShadow);
  pc.DrawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1, colour::kHighlight);
  pc.DrawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1, colour::kHighlight);
}

void DrawRaisedPanel(Pc& pc, int x1, int y1, int x2, int y2) {
  pc.FillBox(x1, y1, x2, y2, colour::kFace);
  pc.DrawBox(x1, y1, x2, y2, colour::kBlack);
  pc.DrawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1, colour::kHighlight);
  pc.DrawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1, colour::kHighlight);
  pc.DrawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1, colour::kShadow);
  pc.DrawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1, colour::kShadow);
}

void DrawButton(Pc& pc, int x, int y, int width, int lampColour) {
  // The face is left alone: buttons show the panel beneath them.
  pc.DrawBox(x, y, x + width, y + 16, colour::kBlack);
  pc.DrawLine(x + 1, y + 1, x + width - 1, y + 1, colour::kHighlight);
  pc.DrawLine(x + 1, y + 1, x + 1, y + 15, colour::kHighlight);
  pc.DrawLine(x + 1, y + 15, x + width - 1, y + 15, colour::kShadow);
  pc.DrawLine(x + width - 1, y + 1, x + width - 1, y + 15, colour::kShadow);
  // Lamp socket, then the lamp itself.
  pc.DrawLine(x + 9, y + 5, x + 24, y + 5, colour::kShadow);
  pc.DrawLine(x + 9, y + 5, x + 9, y + 10, colour::kShadow);
  pc.DrawLine(x + 9, y + 10, x + 24, y + 10, colour::kHighlight);
  pc.DrawLine(x + 24, y + 5, x + 24, y + 10, colour::kHighlight);
  const LampBox lamp = LampOf(x, y);
  pc.FillBox(lamp.left, lamp.top, lamp.right, lamp.bottom, lampColour);
}

}  // namespace zeb
