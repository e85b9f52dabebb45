// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/type_ahead.h"

#include <algorithm>

#include "dos/console/terminal_screen.h"
#include "pc/cp437.h"

namespace zeb {
namespace {

constexpr char kEscape = '\x1b';
// Enough for a typed line and its echo; older output is forgotten.
constexpr std::size_t kTrailBytes = 4096;
constexpr char kDelete = '\x7f';

bool IsControl(char c) {
  // Without the cast, the bytes of a multi-byte UTF-8 character would be negative where char is
  // signed, and would pass for control characters.
  return static_cast<unsigned char>(c) < 0x20 || c == kDelete;
}

// The length of the escape sequence at `at` (CSI, SS3 or a lone ESC + char).
std::size_t SequenceLength(std::string_view input, std::size_t at) {
  // ESC [ A takes 3 bytes and ESC x takes 2. A sequence cut short by the end of the input takes
  // what is left, so the caller does not step past the end.
  std::size_t end = at + 1;
  if (end >= input.size()) return 1;
  const char kind = input[end++];
  if (kind == 'O') return std::min(end + 1, input.size()) - at;
  if (kind != '[') return end - at;
  while (end < input.size() && !(input[end] >= 0x40 && input[end] <= 0x7e)) ++end;
  return std::min(end + 1, input.size()) - at;
}

}  // namespace

std::vector<KeyEvent> TypeAheadKeys(std::string_view input) {
  std::vector<KeyEvent> keys;
  std::string text;
  // Text is gathered in runs so that a multi-byte character is converted whole; flushing before a
  // control character is handled keeps the keys in typed order.
  const auto flush = [&] {
    for (const char c : Utf8ToCp437(text)) keys.push_back(TypedCharacter(c));
    text.clear();
  };
  for (std::size_t at = 0; at < input.size();) {
    const char c = input[at];
    if (!IsControl(c)) {
      text += c;
      ++at;
      continue;
    }
    flush();
    // An ESC that is the last byte starts no sequence and becomes the Escape key below.
    if (c == kEscape && at + 1 < input.size()) {
      at += SequenceLength(input, at);
      continue;
    }
    ++at;
    switch (c) {
      case '\r':
      case '\n':
        keys.push_back(KeyFromDos(dos_key::kEnter));
        break;
      case '\t':
        keys.push_back(KeyFromDos(dos_key::kTab));
        break;
      case '\b':
      case kDelete:
        keys.push_back(KeyFromDos(dos_key::kBackspace));
        break;
      case kEscape:
        keys.push_back(KeyFromDos(dos_key::kEscape));
        break;
      default:
        break;
    }
  }
  flush();
  return keys;
}

std::string EchoOf(std::string_view input) {
  std::string echo;
  for (const char c : input) {
    if (c == '\r' || c == '\n') {
      echo += "\r\n";
    } else if (c == '\t' || !IsControl(c)) {
      echo += c;
    } else {
      echo += '^';
      // Flipping bit 6 gives the letter: 0x03 becomes 'C'.
      echo += c == kDelete ? '?' : static_cast<char>(c ^ 0x40);
    }
  }
  return echo;
}

void OutputTrail::Add(CellPosition cursor, std::string_view output) {
  if (output.empty()) return;
  passes_.push_back(Pass{cursor, std::string(output)});
  bytes_ += output.size();
  // The newest pass stays even when it alone exceeds the limit.
  while (bytes_ > kTrailBytes && passes_.size() > 1) {
    bytes_ -= passes_.front().output.size();
    passes_.pop_front();
  }
}

std::optional<CellPosition> OutputTrail::EchoStart(std::string_view echo, CellPosition end) const {
  if (echo.empty()) return std::nullopt;
  std::string tail;
  // Passes are joined from the newest back until they are as long as the echo: "di" and "r\r\n"
  // make "dir\r\n", and the cursor of the "di" pass is its start.
  for (auto pass = passes_.rbegin(); pass != passes_.rend() && tail.size() < echo.size(); ++pass) {
    tail.insert(0, pass->output);
    if (tail != echo) continue;
    // Each line of the echo stays on its row: the start is as many rows above
    // the end as the echo has line ends (rows scrolled away included).
    const CellPosition start = pass->cursor;
    const int lineEnds = static_cast<int>(std::count(echo.begin(), echo.end(), '\n'));
    const std::size_t lastLine = echo.rfind('\n') + 1;  // 0 without one
    // "dir" from column 4 ends at column 7; after a line end, counting restarts at 0.
    const int lastColumn =
        (lineEnds == 0 ? start.column : 0) + static_cast<int>(echo.size() - lastLine);
    const int row = end.row - lineEnds;
    // The start may have moved up only if the screen scrolled, which leaves the cursor on the
    // bottom row: "dir\r\n" begun on row 24 also ends there, with its text now on row 23. A
    // negative row has left the screen.
    const bool inPlace =
        row == start.row || (row < start.row && end.row == kTerminalRows - 1 && row >= 0);
    const std::size_t firstLine = echo.find('\r');
    const bool wraps =
        start.column + static_cast<int>(std::min(firstLine, echo.size())) >= kTerminalColumns;
    if (!inPlace || wraps || lastColumn != end.column) return std::nullopt;
    return CellPosition{row, start.column};
  }
  return std::nullopt;
}

}  // namespace zeb
