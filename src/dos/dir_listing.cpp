/*
 * Builds the lines of a DOS-style directory listing from a host folder: a heading, one line per
 * entry, then the totals and the free space. DirListing reads the folder into entries whose names
 * are already padded and in capitals, sorts them by that form, and puts "." and ".." in front
 * unless the path is a drive's root. Each entry is then formatted while its size is added to the
 * total. A folder that cannot be opened lists no entries of its own.
 */
#include "dos/dir_listing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "dos/command_line.h"

namespace zeb {

namespace {

namespace fs = std::filesystem;

constexpr int kNameWidth = 8;
constexpr int kExtensionWidth = 3;

struct Entry {
  std::string name;  // DirName form
  bool directory = false;
  std::uintmax_t size = 0;
  fs::file_time_type written{};
};

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// "06-15-95  10:04a" in the host's local time.
std::string Stamp(fs::file_time_type written) {
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Hours 0 and 12 both show as 12, told apart by the 'a' or 'p'; 13 shows as 1.
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", local.tm_mon + 1, local.tm_mday,
                local.tm_year % 100, hour12, local.tm_min, local.tm_hour < 12 ? 'a' : 'p');
  return text;
}

std::string EntryLine(const Entry& entry) {
  constexpr std::size_t kSizeWidth = 14;
  std::string size;
  if (entry.directory) {
    size = Padded(" <DIR>", kSizeWidth);
  } else {
    const std::string digits = GroupedNumber(entry.size);
    // The min keeps the unsigned subtraction from wrapping round when the digits are wider than
    // the column.
    size = std::string(kSizeWidth - std::min(kSizeWidth, digits.size()), ' ') + digits;
  }
  return entry.name + size + " " + Stamp(entry.written);
}

std::vector<Entry> ReadEntries(const fs::path& folder) {
  std::vector<Entry> entries;
  std::error_code error;
  for (const fs::directory_entry& item : fs::directory_iterator(folder, error)) {
    const std::string name = item.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    Entry entry{DirName(name)};
    entry.directory = item.is_directory(error);
    if (!entry.directory) entry.size = item.file_size(error);
    // On failure file_size returns the largest possible value, which would spoil the total.
    if (error) entry.size = 0;
    entry.written = item.last_write_time(error);
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace

std::string DirName(const std::string& hostName) {
  const std::size_t dot = hostName.rfind('.');
  // The width of 12 is name, blank and extension together, so names without an extension line up
  // with "readme.txt", which becomes "README   TXT". Longer names are not cut.
  if (dot == std::string::npos || dot == 0) return Padded(ToUpper(hostName), kNameWidth + 4);
  return Padded(ToUpper(hostName.substr(0, dot)), kNameWidth) + " " +
         Padded(ToUpper(hostName.substr(dot + 1)), kExtensionWidth);
}

std::string GroupedNumber(std::uintmax_t number) {
  std::string digits = std::to_string(number);
  // Working from the right leaves the positions still to come unmoved: 1234567 becomes 1234,567,
  // then 1,234,567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

std::vector<std::string> DirListing(const fs::path& folder, const std::string& dosPath) {
  std::vector<std::string> lines = {"",
                                    " Volume in drive " + dosPath.substr(0, 1) + " has no label",
                                    " Directory of " + dosPath, ""};
  std::vector<Entry> entries = ReadEntries(folder);
  // A root such as "C:\" has three characters.
  const bool root = dosPath.size() <= 3;
  if (!root) {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(folder, error);
    // Inserted after the sort, ".." first, so that "." ends up ahead of it. Both carry the
    // folder's own time and count in the number of files below.
    entries.insert(entries.begin(), {Entry{Padded("..", 12), true, 0, written}});
    entries.insert(entries.begin(), {Entry{Padded(".", 12), true, 0, written}});
  }
  std::uintmax_t bytes = 0;
  for (const Entry& entry : entries) {
    lines.push_back(EntryLine(entry));
    bytes += entry.size;
  }
  char summary[64];
  std::snprintf(summary, sizeof summary, "%9zu file(s)%15s bytes", entries.size(),
                GroupedNumber(bytes).c_str());
  lines.emplace_back(summary);
  std::error_code error;
  const fs::space_info space = fs::space(folder, error);
  std::snprintf(summary, sizeof summary, "%33s bytes free",
                GroupedNumber(error ? 0 : space.available).c_str());
  lines.emplace_back(summary);
  return lines;
}

}  // namespace zeb
