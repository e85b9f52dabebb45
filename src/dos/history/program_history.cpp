// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/history/program_history.h"

#include <cmath>

#include "dos/history/command_secrets.h"
#include "pc/cp437.h"

namespace zeb {

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t");
  // The index points at the last kept character, hence the + 1: "DIR " finds 2 and keeps 3
  // characters. Text of blanks alone gives an empty view.
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The menu's names are code page 437; the history is UTF-8.
std::string Utf8Name(std::string_view cp437) {
  std::string name;
  // Blanks go before the conversion, while a character is still one byte. The cast keeps codes
  // from 128 up from turning negative where char is signed.
  for (const char c : WithoutTrailingBlanks(cp437))
    name += Cp437ToUtf8(static_cast<unsigned char>(c));
  return name;
}

}  // namespace

HistoryRun::HistoryRun(ProgramHistory* history, Clock& clock, std::string_view directory,
                       std::string_view command, std::optional<ProgramLabel> label)
    : history_(history), clock_(clock) {
  if (history_ == nullptr) return;
  entry_.start = IsoTime(clock_.Now());
  entry_.directory = directory;
  entry_.command = MaskSecrets(WithoutTrailingBlanks(command));
  if (label) entry_.label = ProgramLabel{label->group, label->line, Utf8Name(label->name)};
  startedAt_ = clock_.Uptime();
}

HistoryRun::~HistoryRun() {
  if (!added_) Add();
}

void HistoryRun::Finish(std::optional<int> status) {
  entry_.status = status;
  Add();
}

void HistoryRun::Started() {
  entry_.kind = RunKind::Started;
  Add();
}

void HistoryRun::Add() {
  // Set even when there is no history, so the destructor does not call Add again after Finish or
  // Started.
  added_ = true;
  if (history_ == nullptr) return;
  // A clock reading below the start counts as 0 seconds; otherwise the time is rounded to whole
  // seconds, so 2.5 becomes 3.
  entry_.seconds = std::llround(std::max(0.0, clock_.Uptime() - startedAt_));
  history_->Add(entry_);
}

}  // namespace zeb
