// SPDX-License-Identifier: GPL-2.0-or-later
// "Exit to DOS": the menu ends through "ZEBMENU.BAT", whose exit content
// leaves the user at the root of drive C.
#include "menu/launch/launch.h"
#include "menu/launch/leaving.h"
#include "menu/main_screen/main_screen.h"
#include "menu/widgets/drawing.h"
#include "menu/widgets/passwords.h"
#include "menu/widgets/prompts.h"

namespace zeb {

namespace {
constexpr double kFarewellSeconds = 1;
}  // namespace

Next ExitToDos(Menu& menu) {
  Pc& pc = menu.pc;
  RunState& state = menu.state;
  if (state.config.passwordDos == "ON") {
    DrawPasswordPrompt(pc);
    if (!CheckDosPassword(menu)) return Continue(Point::RedrawMainScreen);
  }
  RememberSelectedGroup(menu);
  const ButtonOrigin button = command_button::kExitToDos;
  DrawMarker(pc, button.x, button.y, lamp::kYellow);
  WriteBatchFile(menu.drives, ExitBatchLines());
  CloseMenuFiles(state);
  pc.SleepSeconds(kFarewellSeconds);
  pc.SetTextMode();
  return EndProgram(0);
}

}  // namespace zeb
