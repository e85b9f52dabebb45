// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/history/history_line.h"

#include <charconv>
#include <cstdio>

namespace zeb {

namespace {

constexpr std::size_t kMaxSecondsDigits = 15;  // about 31 million years
constexpr std::size_t kMaxNumberDigits = 9;
constexpr std::size_t kMaxPlaceDigits = 2;  // group and line, 1..15

// Reads the fields of a line one after another.
class FieldReader {
 public:
  explicit FieldReader(std::string_view line) : line_(line) {}

  // The next field into `field` (its buffer reused); false when the line holds
  // no more or its quoting is broken.
  bool Next(std::string& field) {
    if (done_) return false;
    field.clear();
    if (at_ < line_.size() && line_[at_] == '"') {
      if (!ReadQuoted(field)) return false;
    } else {
      const std::size_t end = std::min(line_.find(',', at_), line_.size());
      field.assign(line_.substr(at_, end - at_));
      if (field.find('"') != std::string::npos) return false;
      at_ = end;
    }
    if (at_ == line_.size()) {
      done_ = true;
    } else if (line_[at_] == ',') {
      ++at_;
    } else {
      return false;  // text after a closing quote
    }
    return true;
  }
  bool Done() const { return done_; }

 private:
  bool ReadQuoted(std::string& field) {
    for (std::size_t i = at_ + 1; i < line_.size(); ++i) {
      if (line_[i] != '"') {
        field += line_[i];
      } else if (i + 1 < line_.size() && line_[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        at_ = i + 1;
        return true;
      }
    }
    return false;  // no closing quote
  }

  std::string_view line_;
  std::size_t at_ = 0;
  bool done_ = false;
};

// Digits only, at most `maxDigits` of them.
template <typename Number>
std::optional<Number> Digits(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.front() == '-') {
    return std::nullopt;
  }
  return value;
}

bool InRange(std::string_view text, std::size_t at, int low, int high) {
  const std::optional<int> value = Digits<int>(text.substr(at, 2), 2);
  return value && *value >= low && *value <= high;
}

}  // namespace

std::string CsvField(std::string_view text) {
  const bool quote = text.find_first_of(",\"") != std::string_view::npos;
  std::string field;
  field.reserve(text.size() + 2);
  if (quote) field += '"';
  for (const char c : text) {
    if (c == '"') field += '"';
    field += (c == '\n' || c == '\r') ? ' ' : c;
  }
  if (quote) field += '"';
  return field;
}

std::string IsoTime(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute, static_cast<int>(time.second));
  return text;
}

bool IsIsoTime(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return false;
  }
  const std::optional<int> year = Digits<int>(text.substr(0, 4), 4);
  return year && InRange(text, 5, 1, 12) && InRange(text, 8, 1, 31) && InRange(text, 11, 0, 23) &&
         InRange(text, 14, 0, 59) && InRange(text, 17, 0, 59);
}

std::string FormatHistoryLine(const HistoryEntry& entry) {
  std::string line;
  line.reserve(64 + entry.directory.size() + entry.command.size());
  line += CsvField(entry.start);
  line += ',';
  line += std::to_string(entry.seconds);
  line += ',';
  if (entry.kind == RunKind::Started) {
    line += kStartedField;
  } else if (entry.status) {
    line += std::to_string(*entry.status);
  }
  line += ',';
  line += CsvField(entry.directory);
  line += ',';
  line += CsvField(entry.command);
  line += ',';
  if (entry.label) {
    line += std::to_string(entry.label->group) + ',' + std::to_string(entry.label->line) + ',';
    line += CsvField(entry.label->name);
  } else {
    line += ",,";
  }
  line += '\n';
  return line;
}

bool HistoryLineReader::Read(std::string_view line, HistoryEntry& entry) {
  // The writer never leaves a carriage return in a field.
  if (line.find('\r') != std::string_view::npos) return false;
  FieldReader fields(line);
  if (!fields.Next(entry.start) || !fields.Next(seconds_) || !fields.Next(status_) ||
      !fields.Next(entry.directory) || !fields.Next(entry.command) || !fields.Next(group_) ||
      !fields.Next(line_) || !fields.Next(name_) || !fields.Done() || !IsIsoTime(entry.start)) {
    return false;
  }
  const std::optional<std::int64_t> seconds = Digits<std::int64_t>(seconds_, kMaxSecondsDigits);
  if (!seconds) return false;
  entry.seconds = *seconds;
  entry.status.reset();
  entry.kind = status_ == kStartedField ? RunKind::Started : RunKind::Waited;
  if (!status_.empty() && entry.kind == RunKind::Waited) {
    entry.status = Digits<int>(status_, kMaxNumberDigits);
    if (!entry.status) return false;
  }
  return ReadLabel(entry);
}

// The group, line and name: all empty for a program not started by the menu.
bool HistoryLineReader::ReadLabel(HistoryEntry& entry) {
  if (group_.empty() && line_.empty() && name_.empty()) {
    entry.label.reset();
    return true;
  }
  const std::optional<int> group = Digits<int>(group_, kMaxPlaceDigits);
  const std::optional<int> line = Digits<int>(line_, kMaxPlaceDigits);
  if (!group || !line) return false;
  if (!entry.label) entry.label.emplace();
  entry.label->group = *group;
  entry.label->line = *line;
  entry.label->name.swap(name_);
  return true;
}

std::optional<HistoryEntry> ParseHistoryLine(std::string_view line) {
  HistoryLineReader reader;
  HistoryEntry entry;
  if (!reader.Read(line, entry)) return std::nullopt;
  return entry;
}

}  // namespace zeb
