// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The event log (`--log FILE`): one line per event, "T EVENT ARGS", T the
// seconds since power-on to three decimals. Its growth is capped, so that a
// batch file looping for ever cannot fill the disk.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

// How fast the log may grow: a burst of `burstLines`, then `linesPerSecond`
// (of uptime) on average. Lines beyond it are left out: a note says so when
// it starts, and how many at most every `summarySeconds`.
struct LogRate {
  double burstLines = 100'000;
  double linesPerSecond = 20;
  double summarySeconds = 60;
};

// Whether a line counts against the rate; power-off is always written.
enum class LogLimit { Rated, Always };

class EventLog {
 public:
  explicit EventLog(LogRate rate = {}) : rate_(rate), budget_(rate.burstLines) {}
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Writes to `path` from now on (flushed per line, so nothing is lost at power-off).
  void OpenFile(const std::string& path);
  // Where the time stamps come from.
  void SetClock(std::function<double()> uptime) { uptime_ = std::move(uptime); }

  void Write(std::string_view event, LogLimit limit = LogLimit::Rated);
  // Keeps every line in memory as well (tests read them back).
  void KeepLines() { keepLines_ = true; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::FILE* file_ = nullptr;
  std::function<double()> uptime_;
  bool keepLines_ = false;
  std::vector<std::string> lines_;

  void WriteLine(double uptime, std::string_view event);
  bool WithinRate(double uptime);

  LogRate rate_;
  double budget_;              // lines that may still be written now
  double budgetAt_ = 0;        // the uptime the budget was counted at
  std::uint64_t leftOut_ = 0;  // lines left out since the last summary
  bool throttled_ = false;     // lines are being left out; the note is written
  double summaryAt_ = 0;       // the uptime of the note or the last summary
};

}  // namespace zeb
