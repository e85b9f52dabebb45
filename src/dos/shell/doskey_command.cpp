// SPDX-License-Identifier: GPL-2.0-or-later
// DOSKEY, loaded from the start: its switches for the history and the
// editing mode. Macros are not kept.
#include "dos/shell/interpreter.h"

namespace zeb {

CommandInterpreter::Flow CommandInterpreter::Doskey(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 0, 0, {"HISTORY", "H", "INSERT", "OVERSTRIKE", "REINSTALL"})) {
    return Flow::Next;
  }
  if (arguments.Has("REINSTALL")) {
    // A fresh copy starts with an empty history.
    editing_.history.Clear();
    PrintLine("DOSKey installed.");
  }
  if (arguments.Has("INSERT")) editing_.startMode = EditMode::Insert;
  if (arguments.Has("OVERSTRIKE")) editing_.startMode = EditMode::Overstrike;
  if (arguments.Has("HISTORY") || arguments.Has("H")) {
    for (const std::string& line : editing_.history.Lines()) PrintLine(line);
  }
  return Flow::Next;
}

}  // namespace zeb
