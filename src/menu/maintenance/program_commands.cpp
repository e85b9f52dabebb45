// SPDX-License-Identifier: GPL-2.0-or-later
// The program commands of the maintenance screen. A group's program file is
// opened by its bare name in the current directory, for one command, and is
// closed before the maintenance screen is drawn again.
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

constexpr int kFieldWidth = 21;
constexpr int kPasswordWidth = 8;
constexpr int kGroupTitleColumn = 27;
constexpr int kProgramTitleColumn = 25;

RecordFile OpenProgramFile(Menu& menu, int group) {
  RecordFile file;
  file.Open(menu.drives, ProgramFileName(group, WithPath::No), kProgramSlot);
  return file;
}

bool AnyLineInUse(Menu& menu, int group) {
  RecordFile programs = OpenProgramFile(menu, group);
  const bool any = AnyLineInUse(programs);
  programs.Close();
  return any;
}

// The fields of a new program, one prompt after the other.
std::string EnterNewProgram(Menu& menu) {
  Pc& pc = menu.pc;
  HiddenCursor hidden(pc);
  std::string name, directory, command, password;
  DrawProgramNamePrompt(pc);
  EnterText(pc, kFieldWidth, kPromptRow, kPromptColumn, name);
  DrawDrivePrompt(pc);
  const std::string drive = ReadDriveKey(menu);
  DrawDirectoryPrompt(pc);
  EnterText(pc, kFieldWidth, kPromptRow, kPromptColumn, directory);
  DrawCommandPrompt(pc);
  EnterText(pc, kFieldWidth, kPromptRow, kPromptColumn, command);
  DrawPasswordPrompt(pc);
  EnterPassword(pc, kPasswordWidth, kPromptRow, kPromptColumn, password);  // Enter: none
  return NewProgramText(name, drive, directory, command, password);
}

// The program line chosen in the group's program file, which stays open for
// the caller; none after "Cancel" or when the group has no programs.
struct ChosenLine {
  RecordFile programs;
  int line = 0;
};

std::optional<ChosenLine> ChooseLine(Menu& menu, std::string_view groupTitle,
                                     FirstLocked firstLocked) {
  MouseCommand(menu.pc, MouseFunction::Hide);
  const std::optional<int> group =
      RunPicker(menu, groupTitle, kGroupTitleColumn, menu.state.groupFile, firstLocked, 148);
  if (!group || !AnyLineInUse(menu, *group)) return std::nullopt;
  MouseCommand(menu.pc, MouseFunction::Hide);
  ChosenLine chosen{OpenProgramFile(menu, *group)};
  const std::optional<int> line = RunPicker(menu, "Select the proper program.", kProgramTitleColumn,
                                            chosen.programs, FirstLocked::No, 148);
  if (!line) {
    chosen.programs.Close();
    return std::nullopt;
  }
  chosen.line = *line;
  return chosen;
}

}  // namespace

CommandEnd AddProgram(Menu& menu) {
  if (!AnyGroupInUse(menu.state.groupFile)) return CommandEnd::Declined;
  for (;;) {
    MouseCommand(menu.pc, MouseFunction::Hide);
    const std::optional<int> group =
        RunPicker(menu, "S\x82lection the propert group.", kGroupTitleColumn, menu.state.groupFile,
                  FirstLocked::Yes, 164);
    if (!group) return CommandEnd::Redraw;
    RecordFile programs = OpenProgramFile(menu, *group);
    const std::optional<int> line = LowestFreeLine(programs);
    if (!line) {
      // A full group: the choice of group comes back. The group chosen is in
      // use, so the command's first check would pass again.
      programs.Close();
      continue;
    }
    programs.Write(*line, EnterNewProgram(menu));
    programs.Close();
    return CommandEnd::Redraw;
  }
}

CommandEnd ModifyProgram(Menu& menu) {
  std::optional<ChosenLine> chosen =
      ChooseLine(menu, "Selectionnez le groupe cible.", FirstLocked::Yes);
  if (!chosen) return CommandEnd::Redraw;
  RunProgramDialog(menu, chosen->programs, chosen->line);
  chosen->programs.Close();
  return CommandEnd::Redraw;
}

CommandEnd DeleteProgram(Menu& menu) {
  std::optional<ChosenLine> chosen = ChooseLine(menu, "Select the proper group.", FirstLocked::No);
  if (!chosen) return CommandEnd::Redraw;
  RecordFile& programs = chosen->programs;
  programs.Write(chosen->line, DeletedProgramText(programs.Read(chosen->line)));
  programs.Close();
  return CommandEnd::Redraw;
}

}  // namespace zeb
