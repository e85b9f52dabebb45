// SPDX-License-Identifier: GPL-2.0-or-later
// The clicks of the maintenance screen's waiting loops. Only the left button
// alone counts. The mouse is polled flat out, so one press lasts many polls:
// a loop takes presses only once it has seen the buttons up. Otherwise the
// press that chose an entry on one screen would go on to hit whatever lies
// under the pointer on the next (a held click on a group in "Delete Program"
// deleted the program on the same line without the program list being answered).
#include "menu/maintenance/maintenance_commands.h"
#include "menu/widgets/clock.h"

namespace zeb {

namespace {
constexpr int kLeftButtonOnly = 1;
constexpr int kNoButton = 0;
}  // namespace

std::optional<MouseState> ClickPoll::Next() {
  RefreshClock(menu_.pc, menu_.state.lastClock);
  const MouseState mouse = menu_.pc.PollMouse();
  if (mouse.buttons == kNoButton) released_ = true;
  if (!released_ || mouse.buttons != kLeftButtonOnly) return std::nullopt;
  return mouse;
}

}  // namespace zeb
