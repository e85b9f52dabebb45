#include "dos/shell/dir_listing.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/command_line.h"
#include "pc/cp437.h"

namespace zeb {

namespace {

constexpr int kNameWidth = 8;
constexpr int kExtensionWidth = 3;

struct Entry {
  std::string name;  // DirName form
  std::string dosName;
  std::string hostName;
  bool directory = false;
  std::uintmax_t size = 0;
  std::int64_t written = 0;
};

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// "06-15-95  10:04a" in the host's local time.
std::string Stamp(std::int64_t written) {
  const auto seconds = static_cast<std::time_t>(written);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", local.tm_mon + 1, local.tm_mday,
                local.tm_year % 100, hour12, local.tm_min, local.tm_hour < 12 ? 'a' : 'p');
  return text;
}

// A host name as the text page can show it: its UTF-8 in code page 437, and
// a control character (a tab, an escape) as "?", so that no name moves the
// columns or reaches a terminal as a command.
std::string ShownLongName(std::string_view hostName) {
  std::string shown = Utf8ToCp437(hostName, Unmapped::Question);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

std::string EntryLine(const Entry& entry) {
  constexpr std::size_t kSizeWidth = 14;
  std::string size;
  if (entry.directory) {
    size = Padded(" <DIR>", kSizeWidth);
  } else {
    const std::string digits = GroupedNumber(entry.size);
    size = std::string(kSizeWidth - std::min(kSizeWidth, digits.size()), ' ') + digits;
  }
  std::string line = entry.name + size + " " + Stamp(entry.written);
  // As DOS 7 showed it: an entry with an alias ends in its long name.
  if (entry.dosName != ToUpper(entry.hostName)) line += " " + ShownLongName(entry.hostName);
  return line;
}

std::vector<Entry> Entries(const DosDrives& drives, const FolderListing& listing,
                           const std::string& dosPath, std::string_view pattern) {
  std::vector<Entry> entries;
  for (const FolderEntry& item : EntriesNamed(drives, listing, dosPath, pattern)) {
    entries.push_back(Entry{DirName(item.dosName), item.dosName, item.name, item.folder, item.size,
                            item.written});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace

std::string DirName(const std::string& dosName) {
  const std::size_t dot = dosName.rfind('.');
  if (dot == std::string::npos || dot == 0) return Padded(ToUpper(dosName), kNameWidth + 4);
  return Padded(ToUpper(dosName.substr(0, dot)), kNameWidth) + " " +
         Padded(ToUpper(dosName.substr(dot + 1)), kExtensionWidth);
}

std::string GroupedNumber(std::uintmax_t number) {
  std::string digits = std::to_string(number);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

namespace {

// "[GAMES]" or "README.TXT", padded to a column of the wide listing.
std::string WideName(const Entry& entry) {
  constexpr std::size_t kWideColumn = 16;
  return Padded(entry.directory ? "[" + entry.dosName + "]" : entry.dosName, kWideColumn);
}

std::vector<std::string> EntryLines(const std::vector<Entry>& entries, DirStyle style) {
  constexpr std::size_t kWidePerLine = 5;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (style == DirStyle::Long) {
      lines.push_back(EntryLine(entries[i]));
    } else if (i % kWidePerLine == 0) {
      lines.push_back(WideName(entries[i]));
    } else {
      lines.back() += WideName(entries[i]);
    }
  }
  if (style == DirStyle::Wide) {
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  }
  return lines;
}

}  // namespace

std::vector<std::string> DirListing(const DosDrives& drives, const std::string& dosPath,
                                    std::string_view pattern, DirStyle style) {
  const FolderListing listing = drives.List(dosPath);
  std::vector<std::string> lines = {
      "", " Volume in drive " + ToUpper(dosPath.substr(0, 1)) + " has no label",
      " Directory of " + ToUpper(dosPath), ""};
  std::vector<Entry> entries = Entries(drives, listing, dosPath, pattern);
  const bool root = dosPath.size() <= 3;
  if (!root && WildcardMatch(pattern, ".")) {
    const std::int64_t written = listing.written;
    entries.insert(entries.begin(), {Entry{Padded("..", 12), "..", "..", true, 0, written}});
    entries.insert(entries.begin(), {Entry{Padded(".", 12), ".", ".", true, 0, written}});
  }
  if (entries.empty()) {
    lines.emplace_back("File not found");
    return lines;
  }
  std::uintmax_t bytes = 0;
  for (const Entry& entry : entries) bytes += entry.size;
  for (std::string& line : EntryLines(entries, style)) lines.push_back(std::move(line));
  if (style == DirStyle::Wide) lines.emplace_back("");
  char summary[64];
  std::snprintf(summary, sizeof summary, "%9zu file(s)%15s bytes", entries.size(),
                GroupedNumber(bytes).c_str());
  lines.emplace_back(summary);
  std::snprintf(summary, sizeof summary, "%33s bytes free",
                GroupedNumber(listing.bytesFree).c_str());
  lines.emplace_back(summary);
  return lines;
}

}  // namespace zeb
