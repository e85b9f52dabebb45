// SPDX-License-Identifier: GPL-2.0-or-later
// The small commands of COMMAND.COM itself: BREAK and VERIFY (a state
// shown and set), TRUENAME, LH/LOADHIGH and COMMAND.
#include <string>
#include <vector>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/shell/command_line.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/path_text.h"
#include "dos/shell/scoped_value.h"

namespace zeb {

namespace {

// The word after BREAK or VERIFY: shows the state, or sets it.
enum class OnOff { Show, On, Off, Wrong };
OnOff ReadOnOff(std::string_view rest) {
  const std::string word = ToUpper(TrimBlanks(rest));
  if (word.empty()) return OnOff::Show;
  if (word == "ON") return OnOff::On;
  if (word == "OFF") return OnOff::Off;
  return OnOff::Wrong;
}

// The rest of a line after its leading switches ("/L:1,2 /S PROG" -> "PROG").
std::string_view AfterSwitches(std::string_view rest) {
  std::string_view text = TrimBlanks(rest);
  while (!text.empty() && text.front() == '/') {
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    text = TrimBlanks(text.substr(end));
  }
  return text;
}

}  // namespace

// DOS kept these and changed little by them; the interpreter always looks
// for Ctrl+C, and the host's writes need no verifying.
void CommandInterpreter::OnOffState(std::string_view rest, std::string_view name, bool& state) {
  switch (ReadOnOff(rest)) {
    case OnOff::Show:
      PrintLine(std::string(name) + (state ? " is on" : " is off"));
      break;
    case OnOff::On:
    case OnOff::Off:
      state = ReadOnOff(rest) == OnOff::On;
      break;
    case OnOff::Wrong:
      PrintLine("Must specify ON or OFF");
      break;
  }
}

CommandInterpreter::Flow CommandInterpreter::Break(std::string_view rest) {
  OnOffState(rest, "BREAK", breakOn_);
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Verify(std::string_view rest) {
  OnOffState(rest, "VERIFY", verifyOn_);
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::TrueName(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 0, 1, {})) return Flow::Next;
  const std::string named = arguments.names.empty() ? "." : arguments.names.front();
  try {
    // Its folder must be there; the last name need not.
    drives_.Resolve(named, PathUse::Create);
    PrintLine(ToUpper(WithoutDots(AbsoluteDosPath(drives_, named))));
  } catch (const DosError& error) {
    PrintLine(error.number() == err::kDeviceUnavailable ? "Invalid drive specification"
                                                        : "Path not found");
  }
  return Flow::Next;
}

// LH /L:1,16384 PROG: the program runs as it would without LH; the upper
// memory it asks for is not there to give.
CommandInterpreter::Flow CommandInterpreter::LoadHigh(std::string_view rest) {
  const std::string_view line = AfterSwitches(rest);
  if (line.empty()) {
    PrintLine("Required parameter missing");
    return Flow::Next;
  }
  return Execute(line);
}

// COMMAND /C line runs the line as a shell of its own and comes back (a batch
// file it names included); /K line then stays at a prompt, as does COMMAND
// alone, until EXIT. The shell's variables are its own.
CommandInterpreter::Flow CommandInterpreter::NewShell(std::string_view rest) {
  std::string_view text = TrimBlanks(rest);
  std::string_view line;
  bool stay = true;
  while (!text.empty() && text.front() == '/') {
    const std::string word = ToUpper(text.substr(0, 2));
    if (word == "/C" || word == "/K") {
      stay = word == "/K";
      line = TrimBlanks(text.substr(2));
      break;
    }
    text = TrimBlanks(text.substr(std::min(text.find_first_of(" \t"), text.size())));
  }
  const Environment parent = environment_;
  const ScopedValue<bool> echo(echo_, true);
  if (!line.empty()) {
    const std::string expanded = ExpandBatchLine(line, Expansion(), Quoting::AsWritten);
    RunCommand(expanded);
  }
  if (stay) {
    PrintLine("");
    PrintLine("ZEB-DOS Version 6.22");
    RunPrompt();
  }
  environment_ = parent;
  return Flow::Next;
}

}  // namespace zeb
