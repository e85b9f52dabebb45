// "Exit to DOS": the menu ends through "ZEBMENU.BAT", whose exit content
// leaves the user at the root of drive C.
#include "launch/launch.h"
#include "launch/leaving.h"
#include "maintenance/passwords.h"
#include "maintenance/prompts.h"
#include "screen/drawing.h"
#include "screen/main_screen.h"

namespace zeb {

namespace {
constexpr double kFarewellSeconds = 1;
}  // namespace

Next ExitToDos(Menu& menu) {
  Screen& screen = menu.screen;
  RunState& state = menu.state;
  if (state.config.passwordDos == "ON") {
    DrawPasswordPrompt(screen);
    if (!CheckDosPassword(menu)) return Continue(Point::RedrawMainScreen);
  }
  RememberSelectedGroup(menu);
  const ButtonOrigin button = command_button::kExitToDos;
  DrawMarker(screen, button.x, button.y, lamp::kYellow);
  WriteBatchFile(screen.Drives(), ExitBatchLines());
  CloseMenuFiles(state);
  screen.SleepSeconds(kFarewellSeconds);
  screen.SetTextMode();
  return EndProgram(0);
}

}  // namespace zeb
