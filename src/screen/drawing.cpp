// Each procedure is a fixed sequence of page operations; the order decides the
// colour of the pixels where two edges meet, so it must not be rearranged.
#include "screen/drawing.h"

namespace zeb {

void MouseCommand(Screen& screen, MouseFunction function) {
  screen.MouseCall(static_cast<int>(function), 0, 0);
}

void PrintAt(Screen& screen, int colour, int row, int column, std::string_view text) {
  HiddenCursor hidden(screen);
  screen.SetColor(colour);
  screen.Locate(row, column);
  screen.PrintText(text, LineEnd::No);
}

void FillRect(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  HiddenCursor hidden(screen);
  screen.FillBox(x1, y1, x2, y2, colour);
}

void DrawMarker(Screen& screen, int x, int y, int colour) {
  HiddenCursor hidden(screen);
  screen.FillBox(x + 10, y + 6, x + 23, y + 9, colour);
}

void DrawSunkenPanel(Screen& screen, int x1, int y1, int x2, int y2) {
  screen.FillBox(x1, y1, x2, y2, colour::kFace);
  screen.DrawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1, colour::kShadow);
  screen.DrawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1, colour::kShadow);
  screen.DrawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1, colour::kHighlight);
  screen.DrawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1, colour::kHighlight);
}

void DrawRaisedPanel(Screen& screen, int x1, int y1, int x2, int y2) {
  screen.FillBox(x1, y1, x2, y2, colour::kFace);
  screen.DrawBox(x1, y1, x2, y2, colour::kBlack);
  screen.DrawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1, colour::kHighlight);
  screen.DrawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1, colour::kHighlight);
  screen.DrawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1, colour::kShadow);
  screen.DrawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1, colour::kShadow);
}

void DrawButton(Screen& screen, int x, int y, int width, int lampColour) {
  // The face is left alone: buttons show the panel beneath them.
  screen.DrawBox(x, y, x + width, y + 16, colour::kBlack);
  screen.DrawLine(x + 1, y + 1, x + width - 1, y + 1, colour::kHighlight);
  screen.DrawLine(x + 1, y + 1, x + 1, y + 15, colour::kHighlight);
  screen.DrawLine(x + 1, y + 15, x + width - 1, y + 15, colour::kShadow);
  screen.DrawLine(x + width - 1, y + 1, x + width - 1, y + 15, colour::kShadow);
  // Lamp socket, then the lamp itself.
  screen.DrawLine(x + 9, y + 5, x + 24, y + 5, colour::kShadow);
  screen.DrawLine(x + 9, y + 5, x + 9, y + 10, colour::kShadow);
  screen.DrawLine(x + 9, y + 10, x + 24, y + 10, colour::kHighlight);
  screen.DrawLine(x + 24, y + 5, x + 24, y + 10, colour::kHighlight);
  screen.FillBox(x + 10, y + 6, x + 23, y + 9, lampColour);
}

}  // namespace zeb
