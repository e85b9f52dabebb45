#pragma once
// What the maintenance screen's parts share: the poll of its waiting loops, the
// group-table queries and the six commands behind its buttons.
#include <optional>

#include "data/record_file.h"
#include "screen/screen.h"
#include "shell/menu.h"

namespace zeb {

// One pass of a waiting loop before its idle point: the clock when its text
// changed, then one mouse poll. Gives the state only for the left button alone.
std::optional<MouseState> PollLeftClick(Menu& menu);

// Groups 2..15 of the group file; group 1 is never counted.
bool AnyGroupInUse(RecordFile& groupFile);
bool AnyGroupFree(RecordFile& groupFile);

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
