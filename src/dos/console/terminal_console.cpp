// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_console.h"

#include "dos/console/bright_backgrounds.h"
#include "dos/console/pty_session.h"
#include "dos/console/silence_note.h"
#include "dos/console/terminal_screen.h"

namespace zeb {
namespace {

// Output taken in one pass before the page is shown again: drawing follows
// the terminal's damage once per pass, never per byte.
constexpr std::size_t kReadPerPass = 1 << 20;

// Hands the PC's keys and pastes to the terminal, which encodes them.
void PassInput(Pc& pc, TerminalScreen& terminal) {
  while (std::optional<ProgramInput> input = pc.TakeProgramInput()) {
    switch (input->kind) {
      case ProgramInput::Kind::Key:
        terminal.Key(input->key);
        break;
      case ProgramInput::Kind::Typed:
        terminal.Type(input->text);
        break;
      case ProgramInput::Kind::Pasted:
        terminal.Paste(input->text);
        break;
      case ProgramInput::Kind::Pointer:
        terminal.Pointer(input->pointer);
        break;
    }
  }
}

}  // namespace

int TerminalConsole::Run(const ProgramRun& run, const ProgramFolder& folder) {
  if (pc_.Mode() != DisplayMode::Text) {
    pc_.SetTextMode();
  }
  BrightBackgrounds backgrounds(pc_);
  std::string toProgram;  // keys the pty has not taken yet
  TerminalScreen terminal([&toProgram](std::string_view bytes) { toProgram += bytes; });
  terminal.Load(pc_);
  KeysRouted keys(pc_, KeyRoute::Program);
  PtySession session(run, folder);
  SilenceNote note(pc_, run.note);
  std::string output;
  bool open = true;
  while (true) {
    if (open) {
      output.clear();
      open = session.Read(output, kReadPerPass);
      if (!output.empty()) note.Withdraw();
      terminal.Write(output);
    }
    PassInput(pc_, terminal);
    toProgram.erase(0, session.Send(toProgram));
    note.ShowWhenDue();
    terminal.Show(pc_);
    if (const std::optional<int> status = session.Ended()) {
      note.Withdraw();
      // What the program wrote before it ended; programs it left running in
      // the background are not waited for.
      while (open) {
        output.clear();
        open = session.Read(output, kReadPerPass) && !output.empty();
        terminal.Write(output);
      }
      terminal.ResetModes();
      terminal.Show(pc_);
      pc_.SetTextCursor(pc_.CursorRow(), pc_.CursorColumn(), TextCursor::Shown);
      return *status;
    }
    pc_.IdleWhileProgramRuns(open ? session.OutputFd() : -1);
  }
}

}  // namespace zeb
