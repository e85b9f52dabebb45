// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a program writes, made safe for libvterm before it reads it: the
// libvterm of Debian 12 (0.1.4) keeps at most 16 parameters of a control
// sequence and writes past its array on the 17th, so a program printing
// "ESC[1;1;...;1m" would crash the PC. The filter drops the parameters past
// the 16th (as a terminal ignores what it has no room for), and hands on
// UTF-8 characters whole only (one broken off as U+FFFD), as libvterm shows a
// character cut between two reads otherwise differently from one read whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace zeb {

// libvterm's room for the parameters of one control sequence.
inline constexpr int kTerminalMaxParameters = 16;

class TerminalFilter {
 public:
  // The bytes to hand libvterm for the next piece of output; the start of a
  // character cut at its end comes out with the next piece.
  std::string Pass(std::string_view bytes);

 private:
  enum class State { Text, Escape, Sequence };
  void Take(char byte, std::string& out);
  void TakeInSequence(char byte, std::string& out);
  void TakeInEscape(char byte, std::string& out);
  bool TakeCharacterByte(char byte, std::string& out);

  State state_ = State::Text;
  int separators_ = 0;        // ';' and ':' kept in this sequence
  bool parameters_ = false;   // a parameter byte came: leaders end
  bool dropping_ = false;     // past the last parameter libvterm has room for
  int intermediates_ = 0;     // bytes 0x20..0x2F after ESC
  bool lineSize_ = false;     // ESC '#': a line's size follows
  std::string character_;     // the bytes of a UTF-8 character so far
  std::size_t expected_ = 0;  // its length
};

}  // namespace zeb
