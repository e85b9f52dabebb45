// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the interpreter notes each host program it runs, and the note of one
// run under way: it takes the PC's clock when the program starts and is added
// to the history when the program ends, or, when it never does (the PC powers
// off while it runs), as the stack unwinds, with no exit status.
#include <optional>
#include <string_view>

#include "dos/history/history_line.h"
#include "pc/clock.h"

namespace zeb {

class ProgramHistory {
 public:
  virtual ~ProgramHistory() = default;
  // Keeps one entry; never throws (a history that cannot be written must not
  // stop a program).
  virtual void Add(const HistoryEntry& entry) noexcept = 0;
};

class HistoryRun {
 public:
  // `history` may be null: nothing is kept. The command line is kept with its
  // secrets masked and its trailing blanks dropped.
  HistoryRun(ProgramHistory* history, Clock& clock, std::string_view directory,
             std::string_view command, std::optional<ProgramLabel> label);
  ~HistoryRun();
  HistoryRun(const HistoryRun&) = delete;
  HistoryRun& operator=(const HistoryRun&) = delete;

  // The program ended with `status` (none when it could not be started).
  void Finish(std::optional<int> status);
  // The program was started and left running on its own (START).
  void Started();

 private:
  void Add();

  ProgramHistory* history_;
  Clock& clock_;
  HistoryEntry entry_;
  double startedAt_ = 0;
  bool added_ = false;
};

}  // namespace zeb
