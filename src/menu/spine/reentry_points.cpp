// SPDX-License-Identifier: GPL-2.0-or-later
// The three re-entry points through which every command comes back to the
// main screen, deepest first. Each ends by naming the next point.
#include <cmath>

#include "menu/main_screen/group_lists.h"
#include "menu/main_screen/main_screen.h"
#include "menu/spine/program.h"
#include "menu/widgets/drawing.h"

namespace zeb {

void RenewSaverDeadline(Menu& menu, int seconds) {
  menu.state.saverDeadline =
      static_cast<std::int32_t>(std::lround(menu.pc.SecondsSinceMidnight() + seconds));
}

Next ReinitScreen(Menu& menu) {
  Pc& pc = menu.pc;
  pc.SetGraphicsMode();
  pc.SetColor(4, 7);
  pc.SetPalette(2, 4);  // attribute 2 shows red
  pc.SetPalette(4, 0);  // attribute 4 shows black
  DrawMainFrame(menu);
  return Continue(Point::RedrawMainScreen);
}

Next RedrawMainScreen(Menu& menu) {
  Pc& pc = menu.pc;
  {
    HiddenCursor hidden(pc);
    FillRect(pc, 0, 83, 639, 349, colour::kBlue);
  }
  DrawGroupPanel(pc);
  DrawProgramPanel(pc);
  MouseCommand(pc, MouseFunction::Hide);  // RedrawLists expects it hidden
  return Continue(Point::RedrawLists);
}

Next RedrawLists(Menu& menu) {
  Pc& pc = menu.pc;
  DrawGroupLines(menu);
  MouseCommand(pc, MouseFunction::Show);
  if (menu.state.selectedGroup >= 1) DrawProgramList(menu);
  // A second show: it undoes the hide left by the mouse reset of start-up or by
  // the screen saver, both of which come back through ReinitScreen; otherwise
  // the cursor is already shown and it does nothing.
  MouseCommand(pc, MouseFunction::Show);
  RenewSaverDeadline(menu);
  return Continue(Point::MainLoop);
}

}  // namespace zeb
