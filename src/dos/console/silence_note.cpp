// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/silence_note.h"

#include <algorithm>

namespace zeb {

SilenceNote::SilenceNote(Pc& pc, std::string text)
    : pc_(pc),
      text_(std::move(text)),
      due_(pc.Uptime() + kSilenceNoteDelay),
      state_(text_.empty() ? State::Done : State::Waiting) {
  text_.resize(std::min<std::size_t>(text_.size(), kColumns));
  // The wait for the program must wake for the note, silent as it is.
  if (state_ == State::Waiting) pc_.WakeAt(due_);
}

SilenceNote::~SilenceNote() {
  pc_.WakeAt(std::nullopt);
}

void SilenceNote::ShowWhenDue() {
  if (state_ != State::Waiting || pc_.Uptime() < due_) return;
  state_ = State::Shown;
  pc_.WakeAt(std::nullopt);
  // As DOS prints a line: the colour text is written in, on black.
  const auto attribute = static_cast<std::uint8_t>(pc_.CurrentForeground() & 0x0F);
  for (int column = 1; column <= kColumns; ++column) {
    row_[column - 1] = pc_.Text().At(kTextRows, column);
    const std::size_t at = static_cast<std::size_t>(column - 1);
    const char c = at < text_.size() ? text_[at] : ' ';
    pc_.SetTextCell(kTextRows, column, TextCell{static_cast<std::uint8_t>(c), attribute});
  }
}

void SilenceNote::Withdraw() {
  if (state_ == State::Shown) {
    for (int column = 1; column <= kColumns; ++column) {
      pc_.SetTextCell(kTextRows, column, row_[column - 1]);
    }
  }
  state_ = State::Done;
  pc_.WakeAt(std::nullopt);
}

}  // namespace zeb
