// A click on a program line: the launch through "ZEBMENU.BAT". The menu ends
// and the command interpreter carries out the lines written here.
#include "data/record_file.h"
#include "launch/launch.h"
#include "launch/leaving.h"
#include "maintenance/passwords.h"
#include "screen/drawing.h"

namespace zeb {

Next LaunchProgram(Menu& menu, int line) {
  Screen& screen = menu.screen;
  RunState& state = menu.state;
  MouseCommand(screen, MouseFunction::Hide);

  RecordFile programs;
  programs.Open(screen.Drives(), ProgramFileName(state.selectedGroup, WithPath::Yes), kProgramSlot);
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
    MouseCommand(screen, MouseFunction::Show);
    programs.Close();
    return Continue(Point::MainLoop);
  }

  // Date and count go in first: a program that fails to start still counts.
  programs.Write(line, LaunchedProgramText(entry.text, screen.Today()));
  WriteBatchFile(screen.Drives(), LaunchBatchLines(entry));
  RememberSelectedGroup(menu);
  programs.Close();
  CloseMenuFiles(state);

  screen.SetTextMode();
  screen.ClearScreen();
  return EndProgram(0);
}

}  // namespace zeb
