// The three re-entry points through which every command comes back to the
// main screen, deepest first. Each ends by naming the next point.
#include <cmath>

#include "data/group_lists.h"
#include "screen/drawing.h"
#include "screen/main_screen.h"
#include "shell/program.h"

namespace zeb {

void RenewSaverDeadline(Menu& menu, int seconds) {
  menu.state.saverDeadline =
      static_cast<std::int32_t>(std::lround(menu.screen.SecondsSinceMidnight() + seconds));
}

Next ReinitScreen(Menu& menu) {
  Screen& screen = menu.screen;
  screen.SetGraphicsMode();
  screen.SetColor(4, 7);
  screen.SetPalette(2, 4);  // attribute 2 shows red
  screen.SetPalette(4, 0);  // attribute 4 shows black
  DrawMainFrame(menu);
  return Continue(Point::RedrawMainScreen);
}

Next RedrawMainScreen(Menu& menu) {
  Screen& screen = menu.screen;
  {
    HiddenCursor hidden(screen);
    FillRect(screen, 0, 83, 639, 349, colour::kBlue);
  }
  DrawGroupPanel(screen);
  DrawProgramPanel(screen);
  MouseCommand(screen, MouseFunction::Hide);  // RedrawLists expects it hidden
  return Continue(Point::RedrawLists);
}

Next RedrawLists(Menu& menu) {
  Screen& screen = menu.screen;
  DrawGroupLines(menu);
  MouseCommand(screen, MouseFunction::Show);
  if (menu.state.selectedGroup >= 1) DrawProgramList(menu);
  // A second show: it undoes the hide left by the mouse reset of start-up or by
  // the screen saver, both of which come back through ReinitScreen; otherwise
  // the cursor is already shown and it does nothing.
  MouseCommand(screen, MouseFunction::Show);
  RenewSaverDeadline(menu);
  return Continue(Point::MainLoop);
}

}  // namespace zeb
