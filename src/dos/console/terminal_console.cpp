// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_console.h"

#include <string>

#include "dos/console/bright_backgrounds.h"
#include "dos/console/host_processes.h"
#include "dos/console/pty_session.h"
#include "dos/console/silence_note.h"
#include "dos/console/terminal_screen.h"
#include "dos/console/type_ahead.h"

namespace zeb {
namespace {

// Output taken in one pass before the page is shown again: drawing follows
// the terminal's damage once per pass, never per byte.
constexpr std::size_t kReadPerPass = 1 << 20;
// The terminal's answers to the program's queries waiting for the pty at
// most: beyond it they are dropped, so a flood of queries that the program
// does not read holds no key back.
constexpr std::size_t kMostQueuedReplies = 4096;

// What the terminal sends to the program: typed keys go before the answers
// to its queries, except that an answer begun is finished first.
class ProgramQueue {
 public:
  void Add(std::string_view bytes, bool reply) {
    if (!reply) {
      keys_ += bytes;
    } else if (replies_.size() + bytes.size() <= kMostQueuedReplies) {
      replies_ += bytes;
    }
  }
  void SendTo(PtySession& session) {
    if (replyBegun_ == 0) keys_.erase(0, session.Send(keys_));
    if (!keys_.empty() && replyBegun_ == 0) return;
    const std::size_t sent = session.Send(replies_);
    replies_.erase(0, sent);
    replyBegun_ = replies_.empty() ? 0 : replyBegun_ + sent;
  }
  // What was typed and not sent yet.
  std::string TakeKeys() { return std::exchange(keys_, {}); }

 private:
  std::string keys_, replies_;
  std::size_t replyBegun_ = 0;
};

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

CellPosition Cursor(const Pc& pc) {
  return CellPosition{pc.CursorRow() - 1, pc.CursorColumn() - 1};  // from 0
}

// The echo of what the program did not read goes from the page when nothing
// came after it: the prompt shows the text again as it reads it.
void TakeBackEcho(Pc& pc, TerminalScreen& terminal, const OutputTrail& trail,
                  std::string_view unread) {
  const std::optional<CellPosition> start = trail.EchoStart(EchoOf(unread), Cursor(pc));
  if (!start) return;
  terminal.Write("\x1b[" + std::to_string(start->row + 1) + ";" +
                 std::to_string(start->column + 1) + "H\x1b[J");
  terminal.Show(pc);
}

}  // namespace

TerminalConsole::~TerminalConsole() {
  for (const pid_t session : leftSessions_) EndSession(session, -1, [] {});
}

int TerminalConsole::Run(const ProgramRun& run, const ProgramFolder& folder) {
  if (pc_.Mode() != DisplayMode::Text) {
    pc_.SetTextMode();
  }
  BrightBackgrounds backgrounds(pc_);
  ProgramQueue toProgram;
  bool writing = false;  // what the terminal sends meanwhile answers the output
  TerminalScreen terminal(
      [&toProgram, &writing](std::string_view bytes) { toProgram.Add(bytes, writing); });
  terminal.Load(pc_);
  std::vector<KeyEvent> typeAhead;
  int status = 0;
  {
    KeysRouted keys(pc_, KeyRoute::Program);
    PtySession session(run, folder);
    SilenceNote note(pc_, run.note);
    OutputTrail trail;
    std::string output;
    const auto write = [&] {
      if (!output.empty()) note.Withdraw();
      trail.Add(Cursor(pc_), output);
      writing = true;
      terminal.Write(output);
      writing = false;
    };
    while (true) {
      output.clear();
      session.Read(output, kReadPerPass);
      write();
      PassInput(pc_, terminal);
      toProgram.SendTo(session);
      note.ShowWhenDue();
      terminal.Show(pc_);
      if (const std::optional<int> ended = session.Ended()) {
        status = *ended;
        break;
      }
      pc_.IdleWhileProgramRuns(session.OutputFd(), session.EndFd());
    }
    note.Withdraw();
    // What was typed and not read goes to the prompt; what the program wrote
    // before it ended is shown first. Programs it left running in the
    // background are not waited for.
    const std::string unread = session.TakeUnread();
    do {
      output.clear();
      session.Read(output, kReadPerPass);
      write();
    } while (!output.empty());
    terminal.ResetModes();
    terminal.Show(pc_);
    TakeBackEcho(pc_, terminal, trail, unread);
    PassInput(pc_, terminal);
    typeAhead = TypeAheadKeys(unread + toProgram.TakeKeys());
    if (session.LeavesProcesses()) leftSessions_.push_back(session.Session());
  }
  pc_.HandBackKeys(typeAhead);
  pc_.SetTextCursor(pc_.CursorRow(), pc_.CursorColumn(), TextCursor::Shown);
  return status;
}

}  // namespace zeb
