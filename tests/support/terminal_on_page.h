// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A terminal on a headless PC's text page, for the tests of what programs'
// output, keys and the mouse do there; what it sends the program is kept.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/console/terminal_screen.h"
#include "support/test_pc.h"

namespace zeb::test {

struct TerminalOnPage {
  TerminalOnPage() : terminal([this](std::string_view bytes) { sent += bytes; }) {
    terminal.Load(pc.machine);
  }
  void Print(std::string_view bytes) {
    terminal.Write(bytes);
    terminal.Show(pc.machine);
  }
  void Key(const KeyEvent& key) {
    terminal.Key(key);
    terminal.Show(pc.machine);
  }
  // What the terminal sends for `events`, and only that.
  std::string Sent(const std::vector<PointerEvent>& events) {
    sent.clear();
    for (const PointerEvent& event : events) terminal.Pointer(event);
    terminal.Show(pc.machine);
    return sent;
  }
  std::string Text(int row) const { return pc.TextRow(row); }
  std::string Row(int row) const {  // without its trailing blanks
    const std::string text = pc.TextRow(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::uint8_t Attribute(int row, int column) const {
    return pc.machine.Text().At(row, column).attribute;
  }

  TestPc pc;
  std::string sent;
  TerminalScreen terminal;
};

}  // namespace zeb::test
