// SPDX-License-Identifier: GPL-2.0-or-later
// The idle main screen: polls the mouse flat out, keeps the clock, starts the
// screen saver after two minutes without movement and turns a left press into
// the action of the region under the pointer. Press and release are not paired:
// every pass that sees the left button down acts again.
#include <string>

#include "menu/main_screen/main_targets.h"
#include "menu/spine/commands.h"
#include "menu/spine/program.h"
#include "menu/widgets/clock.h"
#include "menu/widgets/drawing.h"

namespace zeb {
namespace {

constexpr int kSaverOffSeconds = 150000;  // beyond any time of day
constexpr int kLeftButtonOnly = 1;

bool MovedSinceLast(const RunState& state, const MouseState& mouse) {
  return mouse.x != state.lastMouseX || mouse.y != state.lastMouseY;
}

void StorePosition(RunState& state, const MouseState& mouse) {
  state.lastMouseX = mouse.x;
  state.lastMouseY = mouse.y;
}

}  // namespace

Next MainLoop(Menu& menu) {
  Pc& pc = menu.pc;
  RunState& state = menu.state;
  const PublishedHitAreas targets(pc, MainScreenTargets(state));
  for (;;) {
    const MouseState mouse = pc.PollMouse();
    if (MovedSinceLast(state, mouse)) {
      RenewSaverDeadline(menu);
      StorePosition(state, mouse);
    }
    if (pc.SecondsSinceMidnight() >= state.saverDeadline) return Continue(Point::ScreenSaver);
    RefreshClock(pc, state.lastClock);
    if (mouse.buttons == kLeftButtonOnly) {
      if (const std::optional<Region> region = RegionAt(mouse.x, mouse.y)) {
        if (const std::optional<Next> next = ActOnRegion(menu, *region, mouse.y)) return *next;
      }
    }
    pc.Idle();
  }
}

Next ScreenSaver(Menu& menu) {
  Pc& pc = menu.pc;
  RunState& state = menu.state;
  if (state.config.screenSavers != "ON") {
    RenewSaverDeadline(menu, kSaverOffSeconds);
    return Continue(Point::MainLoop);
  }
  StorePosition(state, pc.PollMouse());
  MouseCommand(pc, MouseFunction::Hide);
  pc.FillBox(0, 0, 639, 349, colour::kBlack);
  // The clock is not kept while the page is blank; buttons alone do not wake it.
  for (;;) {
    if (MovedSinceLast(state, pc.PollMouse())) break;
    if (!pc.ReadKey().empty()) break;
    pc.Idle();
  }
  return Continue(Point::ReinitScreen);
}

}  // namespace zeb
