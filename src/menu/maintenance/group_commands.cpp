// SPDX-License-Identifier: GPL-2.0-or-later
// The group commands of the maintenance screen. Records never move and no
// program file is touched: a group added into a record that held a deleted
// group takes over that group's programs. Nothing is confirmed.
#include <optional>
#include <string>

#include "menu/data/entries.h"
#include "menu/data/menu_queries.h"
#include "menu/maintenance/maintenance.h"
#include "menu/maintenance/maintenance_commands.h"
#include "menu/widgets/drawing.h"
#include "menu/widgets/entry_fields.h"
#include "menu/widgets/prompts.h"

namespace zeb {
namespace {

constexpr int kNameWidth = 21;
constexpr int kPickerTop = 164;  // entry 1 cannot be hit at all

}  // namespace

CommandEnd AddGroup(Menu& menu) {
  RecordFile& groups = menu.state.groupFile;
  const std::optional<int> group = LowestFreeGroup(groups);
  if (!group) return CommandEnd::Declined;
  {
    HiddenCursor hidden(menu.pc);
    DrawNewGroupPrompt(menu.pc);
    std::string name;
    EnterText(menu.pc, kNameWidth, kPromptRow, kPromptColumn, name);
    groups.Write(*group, NewGroupText(name));
  }
  return CommandEnd::Redraw;
}

CommandEnd RenameGroup(Menu& menu) {
  RecordFile& groups = menu.state.groupFile;
  // No check beforehand: with no group in use the list offers nothing.
  MouseCommand(menu.pc, MouseFunction::Hide);
  const std::optional<int> group =
      RunPicker(menu, "Select the group for modifying", 25, groups, FirstLocked::Yes, kPickerTop);
  if (!group) return CommandEnd::Redraw;
  HiddenCursor hidden(menu.pc);
  DrawRenameGroupPrompt(menu.pc);
  std::string name = PadRight(GroupEntry{groups.Read(*group)}.Name(), kNameWidth);
  EditText(menu.pc, kNameWidth, kPromptRow, kPromptColumn, name);
  groups.Write(*group, NewGroupText(name));
  return CommandEnd::Redraw;
}

CommandEnd DeleteGroup(Menu& menu) {
  RecordFile& groups = menu.state.groupFile;
  if (!AnyGroupInUse(groups)) return CommandEnd::Declined;
  MouseCommand(menu.pc, MouseFunction::Hide);
  const std::optional<int> group =
      RunPicker(menu, "Select the group for deleting.", 25, groups, FirstLocked::Yes, kPickerTop);
  if (!group) return CommandEnd::Redraw;
  groups.Write(*group, DeletedGroupText(groups.Read(*group)));
  return CommandEnd::Redraw;
}

}  // namespace zeb
