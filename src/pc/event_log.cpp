// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/event_log.h"

#include <algorithm>
#include <stdexcept>

namespace zeb {

EventLog::~EventLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void EventLog::OpenFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) throw std::runtime_error("cannot write the event log " + path);
  if (file_ != nullptr) std::fclose(file_);
  file_ = file;
}

void EventLog::Write(std::string_view event, LogLimit limit) {
  const double uptime = uptime_ ? uptime_() : 0.0;
  if (limit == LogLimit::Rated && !WithinRate(uptime)) return;
  if (throttled_ && (limit == LogLimit::Always || uptime - summaryAt_ >= rate_.summarySeconds)) {
    if (leftOut_ > 0) {
      WriteLine(uptime, "log: " + std::to_string(leftOut_) + " line(s) left out");
    } else {
      throttled_ = false;  // a whole period without a line left out: the flood is over
    }
    leftOut_ = 0;
    summaryAt_ = uptime;
  }
  WriteLine(uptime, event);
}

// Takes one line from the budget, which refills with uptime; the first line
// over the budget writes a note instead.
bool EventLog::WithinRate(double uptime) {
  budget_ = std::min(rate_.burstLines, budget_ + (uptime - budgetAt_) * rate_.linesPerSecond);
  budgetAt_ = uptime;
  if (budget_ >= 1) {
    budget_ -= 1;
    return true;
  }
  if (!throttled_) {
    char note[160];
    std::snprintf(note, sizeof note,
                  "log: more than %.0f lines in a burst; lines are left out while more than "
                  "%.0f a second come",
                  rate_.burstLines, rate_.linesPerSecond);
    WriteLine(uptime, note);
    throttled_ = true;
    summaryAt_ = uptime;
  }
  ++leftOut_;
  return false;
}

void EventLog::WriteLine(double uptime, std::string_view event) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f ", uptime);
  std::string line = stamp + std::string(event);
  if (file_ != nullptr) {
    // Written by length: a command line may hold any byte, NUL included.
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  if (keepLines_) lines_.push_back(std::move(line));
}

}  // namespace zeb
