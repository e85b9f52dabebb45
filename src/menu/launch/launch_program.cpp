// SPDX-License-Identifier: GPL-2.0-or-later
// A click on a program line: the launch through "ZEBMENU.BAT". The menu ends
// and the command interpreter carries out the lines written here.
#include "menu/data/record_file.h"
#include "menu/launch/launch.h"
#include "menu/launch/leaving.h"
#include "menu/widgets/drawing.h"
#include "menu/widgets/passwords.h"

namespace zeb {

Next LaunchProgram(Menu& menu, int line) {
  Pc& pc = menu.pc;
  RunState& state = menu.state;
  MouseCommand(pc, MouseFunction::Hide);

  RecordFile programs;
  programs.Open(menu.drives, ProgramFileName(state.selectedGroup, WithPath::Yes), kProgramSlot);
  const ProgramEntry entry{programs.Read(line)};

  // The password comes before the free-line test (a deleted program keeps
  // part of its old password).
  if (entry.HasPassword() && !CheckProgramPassword(menu, entry.PaddedPassword())) {
    programs.Close();
    return Continue(Point::RedrawMainScreen);
  }
  // A free line does nothing. The batch file is not touched, so it still
  // starts the menu at the next boot.
  if (entry.StateValue() == 0) {
    MouseCommand(pc, MouseFunction::Show);
    programs.Close();
    return Continue(Point::MainLoop);
  }

  // Date and count go in first: a program that fails to start still counts.
  programs.Write(line, LaunchedProgramText(entry.text, pc.Today()));
  WriteBatchFile(menu.drives, LaunchBatchLines(entry));
  RememberSelectedGroup(menu);
  programs.Close();
  CloseMenuFiles(state);

  // The interpreter notes which entry the batch file's program line belongs to.
  menu.interpreter.LabelNextProgram({state.selectedGroup, line, entry.Name()});
  pc.SetTextMode();
  pc.ClearScreen();
  return EndProgram(0);
}

}  // namespace zeb
