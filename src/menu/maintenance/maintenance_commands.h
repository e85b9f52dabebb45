// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the maintenance screen's parts share: the poll of its waiting loops, the
// group-table queries and the six commands behind its buttons.
#include <optional>

#include "menu/data/record_file.h"
#include "menu/spine/menu.h"
#include "pc/pc.h"

namespace zeb {

// The clicks of one waiting loop. Next() is one pass before the loop's idle
// point: the clock when its text changed, then one mouse poll. It gives the
// state whenever the left button alone is down, but only once this loop has
// seen the buttons up: a press held over from the screen before does not count.
class ClickPoll {
 public:
  explicit ClickPoll(Menu& menu) : menu_(menu) {}
  std::optional<MouseState> Next();

 private:
  Menu& menu_;
  bool released_ = false;
};

// How a command of the maintenance screen ends: it declined to start and the
// screen is unchanged, or it drew over the screen, which must be drawn afresh.
enum class CommandEnd { Declined, Redraw };

CommandEnd AddGroup(Menu& menu);
CommandEnd RenameGroup(Menu& menu);
CommandEnd DeleteGroup(Menu& menu);
CommandEnd AddProgram(Menu& menu);
CommandEnd ModifyProgram(Menu& menu);
CommandEnd DeleteProgram(Menu& menu);

}  // namespace zeb
