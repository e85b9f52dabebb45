// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/console_lines.h"

namespace zeb {

namespace {

// Turns single key presses into finished lines and shows each accepted character on the page.
// NextLine polls the keyboard and leaves backspaces to Erase; ended_ lasts between calls, so once
// the input is over a further call returns nothing without reading a key.
constexpr std::uint8_t kF6 = 64;
constexpr char kControlZ = '\x1a';
// The longest line DOS's buffered keyboard input takes.
constexpr std::size_t kLongestLine = 127;

bool EndsInput(const std::string& key) {
  return key == std::string(1, kControlZ) || IsExtendedKey(key, kF6);
}

}  // namespace

void ConsoleLines::Erase(std::string& line) {
  // Checked before the text is touched: at the left edge there is nothing on this row to rub out,
  // so the character stays in the line as well and page and line still agree.
  if (line.empty() || pc_.CursorColumn() <= 1) return;
  line.pop_back();
  const int column = pc_.CursorColumn() - 1;
  pc_.Locate(pc_.CursorRow(), column);
  pc_.PrintText(" ");
  pc_.Locate(pc_.CursorRow(), column);
}

std::optional<std::string> ConsoleLines::NextLine() {
  if (ended_) return std::nullopt;
  std::string line;
  bool endMark = false;  // ^Z typed: the input ends with this line
  for (;;) {
    const std::string key = pc_.ReadKey();
    if (key.empty()) {
      pc_.Idle();
    } else if (key == dos_key::kEnter || key == dos_key::kLineFeed) {
      pc_.PrintText("", LineEnd::Yes);
      if (!endMark) return line;
      ended_ = true;
      if (line.empty()) return std::nullopt;
      return line;
    } else if (key == "\x03") {
      pc_.PrintText("^C", LineEnd::Yes);
      ended_ = broken_ = true;
      return std::nullopt;
    } else if (EndsInput(key) && !endMark) {
      // From here only Enter and Ctrl+C still act.
      endMark = true;
      pc_.PrintText("^Z");
    } else if (key == dos_key::kBackspace && !endMark) {
      Erase(line);
    } else if (!endMark && key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 &&
               line.size() < kLongestLine) {
      line += key;
      pc_.PrintText(key);
    }
  }
}

}  // namespace zeb
