#pragma once
// The event log (`--log FILE`): one line per event, "T EVENT ARGS", T the
// seconds since power-on to three decimals.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

class EventLog {
 public:
  EventLog() = default;
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Writes to `path` from now on (flushed per line, so nothing is lost at power-off).
  void OpenFile(const std::string& path);
  // Where the time stamps come from.
  void SetClock(std::function<double()> uptime) { uptime_ = std::move(uptime); }

  void Write(std::string_view event);
  // Keeps every line in memory as well (tests read them back).
  void KeepLines() { keepLines_ = true; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::FILE* file_ = nullptr;
  std::function<double()> uptime_;
  bool keepLines_ = false;
  std::vector<std::string> lines_;
};

}  // namespace zeb
