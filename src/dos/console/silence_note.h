// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A line on the page's last row that stands in for a program's silence: a
// program with a window of its own writes nothing to the page, which would
// otherwise stay black with no word of what the PC waits for. It is shown
// once the program has been silent for a moment, in the page's own colours,
// and taken away (the row as it was) as soon as the program writes.
#include <array>
#include <string>

#include "pc/pc.h"

namespace zeb {

// How long a program may be silent before the note is shown: a command that
// writes at once never flickers it.
inline constexpr double kSilenceNoteDelay = 1.0;

class SilenceNote {
 public:
  // `text` "" never shows. The delay runs from now, on the PC's clock.
  SilenceNote(Pc& pc, std::string text);
  ~SilenceNote();
  SilenceNote(const SilenceNote&) = delete;
  SilenceNote& operator=(const SilenceNote&) = delete;

  // Shows the note once its delay has passed, unless the program has written.
  void ShowWhenDue();
  // The program wrote (or ended): the row as it was, and no note from now on.
  void Withdraw();

 private:
  enum class State { Waiting, Shown, Done };
  Pc& pc_;
  std::string text_;
  double due_;
  State state_;
  std::array<TextCell, kColumns> row_{};  // the last row under the note
};

}  // namespace zeb
