// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_sequences.h"

#include <algorithm>
#include <vector>

#include "dos/console/terminal_screen.h"

namespace zeb {
namespace {

constexpr char kEscape = '\x1b';
constexpr std::string_view kClearAndHome = "\x1b[r\x1b[2J\x1b[H";
// The tertiary device attributes (DECRPTUI): xterm's unit ID, all zeros.
constexpr std::string_view kUnitId = "\x1bP!|00000000\x1b\\";
// What a soft reset (DECSTR) resets, as xterm does it; libvterm takes the
// '!' of CSI ! p for a leader and never does it.
constexpr std::string_view kSoftReset =
    "\x1b[?6l\x1b[r\x1b[?7h\x1b[?25h\x1b[4l\x1b[?1l\x1b>\x1b[0m\x1b(B\x1b)B\x0f";

// The numbers of a parameter string, a missing one as 0.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers(1, 0);
  for (const char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9' && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

bool Has(const std::vector<int>& numbers, int wanted) {
  for (const int n : numbers) {
    if (n == wanted) return true;
  }
  return false;
}

// The control sequence starting at `text` (ESC [): its length, 0 when it
// holds anything but parameters and intermediates before its final byte.
std::size_t SequenceLength(std::string_view text) {
  for (std::size_t i = 2; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x40 && c <= 0x7e) return i + 1;
    if (c < 0x20 || c > 0x3f) return 0;
  }
  return 0;
}

}  // namespace

void TerminalSequences::Pass(std::string_view bytes, const Hooks& hooks) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != kEscape || i + 1 >= bytes.size()) continue;
    if (bytes[i + 1] == 'c') {  // RIS
      origin_ = false;
      top_ = 0;
      screen_ = kNormal;
      saved_ = {};
      continue;
    }
    if (bytes[i + 1] == '7') {  // DECSC: noted after libvterm has done it
      hooks.write(bytes.substr(from, i + 2 - from));
      saved_[screen_] = hooks.cursor();
      from = i + 2;
      ++i;
      continue;
    }
    if (bytes[i + 1] != '[') continue;
    const std::size_t length = SequenceLength(bytes.substr(i));
    if (length == 0) continue;
    if (i > from) hooks.write(bytes.substr(from, i - from));
    if (!Take(bytes.substr(i, length), hooks)) hooks.write(bytes.substr(i, length));
    i += length - 1;
    from = i + 1;
  }
  if (from < bytes.size()) hooks.write(bytes.substr(from));
}

bool TerminalSequences::Take(std::string_view sequence, const Hooks& hooks) {
  std::string_view body = sequence.substr(2, sequence.size() - 3);
  const char final = sequence.back();
  const char leader = !body.empty() && body[0] >= 0x3c && body[0] <= 0x3f ? body[0] : 0;
  if (leader != 0) body.remove_prefix(1);
  const bool intermediates = body.find_first_of(" !\"#$%&'()*+,-./") != std::string_view::npos;
  if (intermediates) {
    if (final != 'p' || leader != 0 || body != "!") return false;
    // DECSTR: the cursor stays where it is.
    const Cursor cursor = hooks.cursor();
    hooks.write(kSoftReset);
    hooks.write("\x1b[" + std::to_string(cursor.row + 1) + ";" + std::to_string(cursor.column + 1) +
                "H");
    origin_ = false;
    top_ = 0;
    return true;
  }
  Track(leader, final, body);
  const std::vector<int> numbers = Numbers(body);
  if (final == 'n' && (leader == 0 || leader == '?') && numbers.size() == 1 && numbers[0] == 6) {
    const Cursor cursor = hooks.cursor();
    const int row = cursor.row + 1 - (origin_ ? top_ : 0);
    hooks.reply(std::string("\x1b[") + (leader == '?' ? "?" : "") + std::to_string(row) + ";" +
                std::to_string(cursor.column + 1) + "R");
    return true;
  }
  if (final == 'c' && leader == '=' && numbers.size() == 1 && numbers[0] == 0) {
    hooks.reply(kUnitId);
    return true;
  }
  if ((leader != '?' && leader != 0) || (final != 'h' && final != 'l')) return false;
  const bool dec = leader == '?';
  if (numbers.size() == 1 &&
      (!dec || (numbers[0] != 47 && numbers[0] != 1047 && numbers[0] != 3))) {
    return false;
  }
  // libvterm sets the first mode of a sequence only: each goes on its own.
  for (const int n : numbers) {
    if (dec && n == 3) {
      hooks.write(kClearAndHome);
      top_ = 0;
      continue;
    }
    if (dec && (n == 47 || n == 1047)) {
      SwitchScreen(final, hooks);
      continue;
    }
    hooks.write(std::string("\x1b[") + (dec ? "?" : "") + std::to_string(n) + final);
  }
  return true;
}

// Back on the normal screen after a DECSC on the alternate one, libvterm's
// one saved cursor is the alternate screen's: the normal screen's is saved
// again (at its place, the cursor coming back where it is).
void TerminalSequences::SwitchScreen(char final, const Hooks& hooks) {
  hooks.write(final == 'h' ? "\x1b[?1047h" : "\x1b[?1047l");
  const Screen now = final == 'h' ? kAlternate : kNormal;
  if (now == screen_) return;
  const std::optional<Cursor> altered = saved_[kAlternate];
  screen_ = now;
  if (now == kAlternate) {
    saved_[kAlternate].reset();
    return;
  }
  const std::optional<Cursor> normal = saved_[kNormal];
  if (!altered || !normal || origin_) return;
  const auto at = [](const Cursor& c) {
    return "\x1b[" + std::to_string(c.row + 1) + ";" + std::to_string(c.column + 1) + "H";
  };
  const Cursor here = hooks.cursor();
  hooks.write(at(*normal) +
              "\x1b"
              "7" +
              at(here));
  saved_[kAlternate].reset();
}

// What the report needs to know: origin mode and the top margin, as libvterm
// keeps them (an invalid region is the whole screen).
void TerminalSequences::Track(char leader, char final, std::string_view parameters) {
  const std::vector<int> numbers = Numbers(parameters);
  if (leader == '?' && (final == 'h' || final == 'l') && Has(numbers, 6)) {
    origin_ = final == 'h';
  } else if (leader == 0 && final == 'r') {
    const int top = numbers[0] == 0 ? 0 : numbers[0] - 1;
    const int bottom = numbers.size() < 2 || numbers[1] == 0 ? kTerminalRows : numbers[1];
    top_ = top < std::min(bottom, kTerminalRows) ? top : 0;
  }
}

}  // namespace zeb
