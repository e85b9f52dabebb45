// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as a desktop entry: the reader and the Exec rules either
// give a result or name the fault (with a line of the file), the name made
// for the list fits its field, and the command line made from any arguments
// keeps its promises to the interpreter.
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/shell/command_line.h"
#include "fuzz_check.h"
#include "import/desktop_entry.h"
#include "import/desktop_exec.h"
#include "import/menu_name.h"
#include "import/program_line.h"

namespace {

using namespace zeb;

int LineCount(std::string_view text) {
  int lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t feed = text.find('\n', at);
    at = feed == std::string_view::npos ? text.size() : feed + 1;
  }
  return lines;
}

bool HasControl(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

void CheckCommandLine(const std::vector<std::string>& arguments) {
  const std::string line = ProgramLine(arguments);
  bool control = false;
  for (const std::string& argument : arguments) control = control || HasControl(argument);
  CHECK(control || !HasControl(line));
  // Never a drive change, never one of the interpreter's words or a batch name.
  CHECK(!DriveLine(line).has_value());
  const std::string word = SplitCommand(line).word;
  CHECK(arguments.front().starts_with('/') || word.starts_with('"'));
  CHECK(!arguments.front().starts_with('/') || word.empty() || word.starts_with('"'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  DesktopEntry entry;
  try {
    entry = ReadDesktopEntry(text, ParseLocale("de_DE.UTF-8@euro"));
  } catch (const DesktopEntryError& error) {
    CHECK(error.line() >= 0 && error.line() <= LineCount(text));
    CHECK(std::string_view(error.what()).size() > 0);
    return 0;
  }
  CHECK(entry.hidden || !entry.type.empty() || text.find("Type=") != std::string::npos);
  CHECK(entry.execLine <= LineCount(text));
  // Any name fits the list's field, in printable code page 437.
  const std::string name = MenuName(entry.name, entry.untranslatedName);
  CHECK(name.size() <= kMenuNameWidth && !HasControl(name));
  CHECK(name.empty() || name.back() != ' ');
  try {
    const std::vector<std::string> arguments = ExecArguments(entry.exec, {entry.name, "icon", "f"});
    CHECK(!arguments.empty());
    CheckCommandLine(arguments);
  } catch (const ExecError& error) {
    CHECK(std::string_view(error.what()).size() > 0);
  }
  return 0;
}
