/*
 * Stamps each event with the uptime, or 0.000 while no clock is set, then writes it to the open
 * file and, if keepLines_ is set, to memory.
 */
#include "screen/event_log.h"

#include <stdexcept>

namespace zeb {

EventLog::~EventLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void EventLog::OpenFile(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) throw std::runtime_error("cannot write the event log " + path);
}

void EventLog::Write(std::string_view event) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f ", uptime_ ? uptime_() : 0.0);
  std::string line = stamp + std::string(event);
  if (file_ != nullptr) {
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }
  // Moved last, because the file branch still reads it.
  if (keepLines_) lines_.push_back(std::move(line));
}

}  // namespace zeb
