// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A headless PC with the command interpreter installed, for the tests of the
// interpreter's commands and batch language.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dos/console/pipe_console.h"
#include "dos/shell/interpreter.h"
#include "support/test_pc.h"

namespace zeb::test {

namespace fs = std::filesystem;

inline std::string Trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// A headless PC with the interpreter installed.
struct Machine {
  explicit Machine(BuiltinProgram menu = [] { return 0; })
      : console(pc.machine), interpreter(pc.machine, pc.drives, console) {
    interpreter.AddProgram("ZEBSTART", std::move(menu));
    interpreter.SetBootBatch({"C:\\ZEB\\MENU\\ZEBMENU.BAT", "C:\\ZEB\\MENU"});
  }

  // Keys in the keyboard buffer, as typed ahead.
  void TypeAhead(std::string_view keys) {
    for (const char c : keys) pc.machine.TypeKeys({KeyFromDos(std::string(1, c))});
  }

  void RunLines(std::string text) {
    TextLines lines(std::move(text));
    interpreter.RunBatch(lines);
  }

  // The log's events without their time stamps.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& line : pc.log.Lines())
      events.push_back(line.substr(line.find(' ') + 1));
    return events;
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (std::string row : pc.TextRows()) rows.push_back(Trimmed(std::move(row)));
    return rows;
  }

  // The row showing `text`, or 0.
  int RowShowing(std::string_view text) const {
    const std::vector<std::string> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].find(text) != std::string::npos) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  // Replaces a batch file as a whole, lines ending in CR LF, as the menu does.
  void WriteBatch(const fs::path& relative, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    pc.WriteHostFile(relative.string() + ".new", bytes);
    fs::rename(pc.CFolder() / (relative.string() + ".new"), pc.CFolder() / relative);
  }

  test::TestPc pc;
  PipeConsole console;
  CommandInterpreter interpreter;
};

}  // namespace zeb::test
