// The poll shared by every waiting loop of the maintenance screen. Only the left
// button alone counts as a click; both buttons together are ignored.
#include "maintenance/maintenance_commands.h"
#include "screen/clock.h"

namespace zeb {

namespace {
constexpr int kLeftButtonOnly = 1;
}  // namespace

std::optional<MouseState> PollLeftClick(Menu& menu) {
  RefreshClock(menu.screen, menu.state.lastClock);
  const MouseState mouse = menu.screen.PollMouse();
  if (mouse.buttons != kLeftButtonOnly) return std::nullopt;
  return mouse;
}

}  // namespace zeb
