// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What libvterm 0.1.4 leaves out, done on a program's output on its way to
// it: dim and concealed text (SGR 2 and 8, which it drops) ride on its font
// attribute (SGR 10 + the font below) so that they reach the cells; DECRC
// restores the character sets DECSC saved, as a VT100 does; 5Fh of the DEC
// special graphics is a blank; colour queries (OSC 4, 10 and 11) are answered
// with the page's palette in xterm's form.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "pc/pages.h"

namespace zeb {

// Bits of the font number (0-9) that carry what libvterm keeps no mark of.
inline constexpr int kDimFont = 1, kConcealFont = 2;

class TerminalTracker {
 public:
  using Sink = std::function<void(std::string_view)>;
  // `toTerminal` gets the output as libvterm is to see it, `reply` the
  // answers to the program's queries.
  TerminalTracker(Sink toTerminal, Sink reply);

  // The palette the colour queries are answered from.
  void SetPalette(const Palette& palette) { palette_ = palette; }
  void Pass(std::string_view bytes);

 private:
  enum class State {
    Ground,
    Escape,
    Intermediate,
    Designate,
    Csi,
    Osc,
    OscEscape,
    String,
    StringEscape
  };
  struct Modes {
    std::array<char, 4> sets{'B', 'B', 'B', 'B'};  // G0-G3: the final byte that designated them
    int shift = 0;                                 // the set in GL
    bool dim = false, conceal = false;
  };

  void Ground(char c);
  void Escape(char c);
  void Csi(char c);
  void Osc(char c);
  void EndCsi();
  void EndOsc(std::string_view terminator);
  void Rendition(std::string_view parameters);
  bool AnswerColours(std::string_view body, std::string_view terminator);
  std::string ColourAnswer(int code, int pcColour, std::string_view terminator) const;
  void Save() { saved_ = modes_; }
  void Restore();
  // A sequence given up on goes on as it came.
  void GiveUp();

  Sink toTerminal_, reply_;
  Palette palette_ = Palette::Default();
  State state_ = State::Ground;
  std::string sequence_;  // the control sequence or string held back
  int designating_ = -1;  // the set an ESC ( ) * + names
  Modes modes_, saved_;
  std::string out_;
};

}  // namespace zeb
