// SPDX-License-Identifier: GPL-2.0-or-later
#include "history/history_report.h"

#include <algorithm>
#include <unordered_map>

namespace zeb {

namespace {

// Programs counted so far, found by name (menu entries) or command line.
class ProgramTally {
 public:
  void Count(const HistoryEntry& entry) {
    const bool fromMenu = entry.label.has_value();
    const std::string& key = fromMenu ? entry.label->name : entry.command;
    auto& index = fromMenu ? menuIndex_ : commandIndex_;
    auto found = index.find(key);
    if (found == index.end()) {
      found = index.emplace(key, uses_.size()).first;
      ProgramUse use;
      use.program = key;
      use.fromMenu = fromMenu;
      uses_.push_back(std::move(use));
    }
    ProgramUse& use = uses_[found->second];
    ++use.runs;
    use.seconds += entry.seconds;
    if (entry.status && *entry.status != 0) ++use.failures;
    if (entry.start > use.lastUse) use.lastUse = entry.start;
  }

  std::vector<ProgramUse> MostUsed(std::size_t top) {
    const auto more = [](const ProgramUse& a, const ProgramUse& b) {
      if (a.runs != b.runs) return a.runs > b.runs;
      if (a.seconds != b.seconds) return a.seconds > b.seconds;
      if (a.program != b.program) return a.program < b.program;
      return a.fromMenu && !b.fromMenu;
    };
    const std::size_t shown = top == 0 ? uses_.size() : std::min(top, uses_.size());
    std::partial_sort(uses_.begin(), uses_.begin() + static_cast<std::ptrdiff_t>(shown),
                      uses_.end(), more);
    uses_.resize(shown);
    return std::move(uses_);
  }

 private:
  std::vector<ProgramUse> uses_;
  std::unordered_map<std::string, std::size_t> menuIndex_, commandIndex_;
};

// Blank lines and the header are no entries, but nothing is wrong with them.
bool IsQuiet(std::string_view line) {
  return line.empty() || line == kHistoryHeader;
}

// A file saved by a DOS or Windows editor ends its lines in CR LF.
std::string_view WithoutCarriageReturn(std::string_view line) {
  return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// The lines of the latest entries, kept as text so that holding them costs
// no allocation once the ring is full; they are read again at the end.
class RecentLines {
 public:
  explicit RecentLines(std::size_t limit) : limit_(limit) {}
  void Keep(std::string_view line) {
    if (limit_ == 0 || lines_.size() < limit_) {
      lines_.emplace_back(line);
    } else {
      lines_[next_].assign(line);
      next_ = (next_ + 1) % limit_;
    }
  }
  // Latest first.
  std::vector<HistoryEntry> Entries() const {
    std::vector<HistoryEntry> entries;
    entries.reserve(lines_.size());
    HistoryLineReader reader;
    for (std::size_t i = lines_.size(); i-- > 0;) {
      entries.emplace_back();
      reader.Read(lines_[(next_ + i) % lines_.size()], entries.back());
    }
    return entries;
  }

 private:
  std::size_t limit_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;  // the oldest line once the ring is full
};

}  // namespace

HistoryReport BuildReport(HistoryLines& lines, const ReportOptions& options) {
  HistoryReport report;
  report.since = options.since;
  ProgramTally tally;
  RecentLines recent(options.top);
  HistoryLineReader reader;
  HistoryEntry entry;
  std::int64_t number = 0;
  while (const std::optional<HistoryTextLine> line = lines.Next()) {
    ++number;
    const std::string_view text = WithoutCarriageReturn(line->text);
    if (line->ended && IsQuiet(text)) continue;
    if (!line->ended || !reader.Read(text, entry)) {
      if (report.badLines++ == 0) report.firstBadLine = number;
      continue;
    }
    if (options.since && entry.start < *options.since) continue;
    ++report.launches;
    tally.Count(entry);
    recent.Keep(text);
  }
  report.programs = tally.MostUsed(options.top);
  report.recent = recent.Entries();
  return report;
}

}  // namespace zeb
