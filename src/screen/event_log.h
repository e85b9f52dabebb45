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
  // Every line written so far, for tests.
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::FILE* file_ = nullptr;
  std::function<double()> uptime_;
  std::vector<std::string> lines_;
};

}  // namespace zeb
