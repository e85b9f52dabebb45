#include "history/history_report.h"

#include <algorithm>
#include <deque>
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

}  // namespace

HistoryReport BuildReport(HistoryLines& lines, const ReportOptions& options) {
  HistoryReport report;
  report.since = options.since;
  ProgramTally tally;
  std::deque<HistoryEntry> recent;
  std::int64_t number = 0;
  while (const std::optional<HistoryTextLine> line = lines.Next()) {
    ++number;
    std::optional<HistoryEntry> entry;
    if (line->ended) {
      const std::string_view text = WithoutCarriageReturn(line->text);
      if (IsQuiet(text)) continue;
      entry = ParseHistoryLine(text);
    }
    if (!entry) {
      if (report.badLines++ == 0) report.firstBadLine = number;
      continue;
    }
    if (options.since && entry->start < *options.since) continue;
    ++report.launches;
    tally.Count(*entry);
    recent.push_back(std::move(*entry));
    if (options.top != 0 && recent.size() > options.top) recent.pop_front();
  }
  report.programs = tally.MostUsed(options.top);
  report.recent.assign(std::make_move_iterator(recent.rbegin()),
                       std::make_move_iterator(recent.rend()));
  return report;
}

}  // namespace zeb
