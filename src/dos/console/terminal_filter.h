// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a program writes, made safe for libvterm before it reads it: the
// libvterm of Debian 12 (0.1.4) keeps at most 16 parameters of a control
// sequence and writes past its array on the 17th, so a program printing
// "ESC[1;1;...;1m" would crash the PC. The filter drops the parameters past
// the 16th (as a terminal ignores what it has no room for). It also keeps the
// page the same however the output was cut between reads, which libvterm
// does not: it hands on UTF-8 characters whole only (one broken off as
// U+FFFD, the C1 controls dropped), each at the end of a write of its own,
// and lines of single size only. And it repeats a character itself for
// "ESC[Nb" (REP), which libvterm loops on for ever after a glyph of no width.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

// libvterm's room for the parameters of one control sequence.
inline constexpr int kTerminalMaxParameters = 16;

class TerminalFilter {
 public:
  // Hands `write` the bytes for libvterm of the next piece of output, in
  // writes of their own as libvterm needs them; the start of a character cut
  // at its end comes out with the next piece.
  void Pass(std::string_view bytes, const std::function<void(std::string_view)>& write);

 private:
  enum class State { Text, Escape, Sequence };
  void Take(char byte, std::string& out);
  void TakeInSequence(char byte, std::string& out);
  void TakeInEscape(char byte, std::string& out);
  bool TakeCharacterByte(char byte, std::string& out);
  void StartEscape();
  void PutAlone(std::string_view character, std::string& out);
  void Flush(std::string& out);
  void BreakOff(std::string& out);
  void EndSequence(char final, std::string& out);
  void PutRepeated(std::string& out);

  State state_ = State::Text;
  int separators_ = 0;             // ';' and ':' kept in this sequence
  bool parameters_ = false;        // a parameter byte came: leaders end
  bool dropping_ = false;          // past the last parameter libvterm has room for
  int intermediates_ = 0;          // bytes 0x20..0x2F after ESC
  bool lineSize_ = false;          // ESC '#': a line's size follows
  std::string sequence_;           // an escape or control sequence, held to its end
  bool repeat_ = true;             // the sequence may still be a REP
  std::string last_;               // the last character put on the page
  std::vector<std::size_t> cuts_;  // where a write to libvterm ends
  std::string character_;          // the bytes of a UTF-8 character so far
  std::size_t expected_ = 0;       // its length
};

}  // namespace zeb
