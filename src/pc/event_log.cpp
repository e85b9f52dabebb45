#include "pc/event_log.h"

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

void EventLog::Write(std::string_view event) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f ", uptime_ ? uptime_() : 0.0);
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
