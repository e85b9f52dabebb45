// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/dir_listing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <utility>

#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/command_line.h"
#include "dos/shell/file_attributes.h"
#include "pc/cp437.h"

namespace zeb {

namespace {

// Builds a DIR listing as a list of text lines and prints nothing itself. Walk visits the folders
// and collects one FolderPart for each, which ListFolder has already sorted, filtered and put in
// the wanted letters. DirListing then turns the parts into bare names, or into lines with
// headings, counts and totals. The set of folders seen, the parts and the free bytes are handed
// down the recursion by reference and belong to a single listing.
constexpr int kNameWidth = 8;
constexpr int kExtensionWidth = 3;

// `name` is padded for the columns and may be turned into small letters. `dosName` keeps its form
// for paths, sorting by extension and the wide and bare listings; `hostName` serves to tell
// whether the entry has an alias.
struct Entry {
  std::string name;  // DirName form
  std::string dosName;
  std::string hostName;
  bool directory = false;
  std::uintmax_t size = 0;
  std::int64_t written = 0;
};

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Whether an entry has what /A asks for; R is looked up only when asked.
bool HasAttributes(const DosDrives& drives, const std::string& dosPath, const Entry& entry,
                   const DirFormat& format) {
  // Every letter has to agree, and the first that does not rejects the entry. With no letters the
  // loop is skipped and the entry passes.
  for (const DirAttribute& wanted : format.attributes) {
    bool has = false;
    switch (wanted.letter) {
      case 'D':
        has = entry.directory;
        break;
      case 'A':
        // Files count as having this attribute and folders as lacking it, so /A:A lists files and
        // /A:-A folders.
        has = !entry.directory;
        break;
      case 'R':
        try {
          // The two dot rows count as not read-only without a lookup. So does an entry whose
          // lookup fails, which /A:-R therefore still lists.
          has = entry.hostName != "." && entry.hostName != ".." &&
                AttributesOf(drives, JoinDosPath(dosPath, entry.dosName)).readOnly;
        } catch (const DosError&) {
          has = false;
        }
        break;
      default:
        break;  // H and S: nothing the drive shows has them
    }
    if (has != wanted.set) return false;
  }
  return true;
}

// The last dot counts, and one at the very start does not: "A.B.C" gives "C", ".ABC" gives
// nothing. The result points into the argument, which has to outlive it.
std::string_view Extension(const std::string& hostName) {
  const std::size_t dot = hostName.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string_view()
                                              : std::string_view(hostName).substr(dot + 1);
}

// -1, 0 or 1: how two entries compare by one key of /O.
int Compare(const Entry& a, const Entry& b, char key) {
  const auto order = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
  switch (key) {
    case 'N':
      return order(a.name, b.name);
    case 'E':
      return order(ToUpper(Extension(a.dosName)), ToUpper(Extension(b.dosName)));
    case 'S':
      return order(a.size, b.size);
    case 'D':
      return order(a.written, b.written);
    case 'G':
      // False sorts before true, so the negation puts folders ahead of files.
      return order(!a.directory, !b.directory);
    default:
      return 0;
  }
}

void Order(std::vector<Entry>& entries, const std::vector<DirOrderKey>& keys) {
  // Name order first: entries the keys find equal stay in it.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    for (const DirOrderKey& key : keys) {
      const int compared = Compare(a, b, key.letter);
      // The first key that tells the two apart decides, and a minus turns round that key alone:
      // with "S-N" sizes go up, and entries of equal size run from Z to A.
      if (compared != 0) return key.reversed ? compared > 0 : compared < 0;
    }
    return false;
  });
}

// Only ever lengthens: a text wider than the column is kept whole and pushes what follows to the
// right.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// "06-15-95  10:04a" in the host's local time.
std::string Stamp(std::int64_t written) {
  const auto seconds = static_cast<std::time_t>(written);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Hour 0 becomes 12 with "a", 12 stays 12 with "p", and 15 becomes 3 with "p".
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[32];
  // tm_mon counts from 0, hence the 1 added; tm_year counts from 1900, so 2005 is held as 105 and
  // shows as "05".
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
    // The minimum keeps the unsigned subtraction from going below zero. "10,485,760" has 10
    // characters and gets 4 blanks; a number of 14 or more gets none.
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
  return entries;
}

}  // namespace

std::string DirName(const std::string& dosName) {
  const std::size_t dot = dosName.rfind('.');
  // Without an extension the name gets 12 characters, as many as the 8, a blank and 3 of the other
  // form, so sizes line up: "README.TXT" becomes "README   TXT".
  if (dot == std::string::npos || dot == 0) return Padded(ToUpper(dosName), kNameWidth + 4);
  return Padded(ToUpper(dosName.substr(0, dot)), kNameWidth) + " " +
         Padded(ToUpper(dosName.substr(dot + 1)), kExtensionWidth);
}

std::string GroupedNumber(std::uintmax_t number) {
  std::string digits = std::to_string(number);
  // Runs from the right, so an inserted comma never shifts a place still to come. 1234567 gets
  // commas at 4 and then 1, giving 1,234,567; 123456 gets one at 3 and stops at 0, with none in
  // front. The index is signed because it may drop below zero.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

namespace {

// "[GAMES]" or "README.TXT", padded to a column of the wide listing.
std::string WideName(const Entry& entry) {
  // A full 8.3 name has 12 characters, 14 in brackets, so two blanks at least remain; five such
  // columns make 80.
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
    // Takes off the padding of the last column. For a line of blanks alone the search gives npos,
    // which plus 1 is 0, and the line becomes empty.
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  }
  return lines;
}

}  // namespace

namespace {

// Deepest /S goes: far past DOS's 64-character paths.
constexpr int kDeepestFolder = 32;

// One folder's part of a listing.
struct FolderPart {
  std::string dosPath;
  std::vector<Entry> entries;
};

FolderPart ListFolder(const DosDrives& drives, const std::string& dosPath,
                      const FolderListing& listing, std::string_view pattern,
                      const DirFormat& format) {
  FolderPart part{dosPath, Entries(drives, listing, dosPath, pattern)};
  // Sorting comes before the dot rows are added, so these stay on top whatever /O asks; filtering
  // comes after, so /A:-D drops them with the other folders.
  Order(part.entries, format.order);
  // A root such as "C:\" has three characters, and a path below it has more.
  const bool root = dosPath.size() <= 3;
  if (!root && format.names == DirNames::Columns && WildcardMatch(pattern, ".")) {
    const std::int64_t written = listing.written;
    // Each row goes in at the front, so ".." is added first for "." to end up above it. Both carry
    // the time of the listed folder itself.
    part.entries.insert(part.entries.begin(),
                        {Entry{Padded("..", 12), "..", "..", true, 0, written}});
    part.entries.insert(part.entries.begin(), {Entry{Padded(".", 12), ".", ".", true, 0, written}});
  }
  std::erase_if(part.entries,
                [&](const Entry& entry) { return !HasAttributes(drives, dosPath, entry, format); });
  if (format.letters == DirLetters::Small) {
    // Only the column text changes. EntryLine still compares `dosName` with the host name, and
    // paths are built from it, so small letters for the other listings are made later.
    for (Entry& entry : part.entries) entry.name = Lower(entry.name);
  }
  return part;
}

// The folder's subfolders in name order, each folder met once (a link may
// lead back up), to the depth DIR goes.
void Walk(const DosDrives& drives, const std::string& dosPath, std::string_view pattern,
          const DirFormat& format, int depth, std::set<std::pair<dev_t, ino_t>>& seen,
          std::vector<FolderPart>& parts, std::uintmax_t& bytesFree) {
  {
    // The inner block closes the folder before the walk goes deeper, so a deep tree does not hold
    // a descriptor open for each level.
    struct stat info {};
    const FileDescriptor folder = drives.Open(dosPath, O_RDONLY | O_DIRECTORY);
    // Device and inode name a folder whatever path led to it. One met before adds no part, which
    // also ends a walk round a loop of links.
    if (::fstat(folder.get(), &info) != 0 || !seen.insert({info.st_dev, info.st_ino}).second) {
      return;
    }
  }
  const FolderListing listing = drives.List(dosPath);
  // Each folder read overwrites the figure, so the listing shows that of the last one.
  bytesFree = listing.bytesFree;
  parts.push_back(ListFolder(drives, dosPath, listing, pattern, format));
  // The starting folder has depth 0; one at depth 32 is still listed, but its subfolders are not
  // entered.
  if (format.depth == DirDepth::Folder || depth == kDeepestFolder) return;
  std::vector<std::string> folders;
  // Taken from the full listing and not from the entries that matched, so a search for *.TXT also
  // goes into folders whose own names do not fit the pattern.
  for (const FolderEntry& item : listing.entries) {
    // By the DOS name, which reaches this folder and no twin of it.
    if (item.folder && !item.name.empty() && item.name[0] != '.') folders.push_back(item.dosName);
  }
  std::sort(folders.begin(), folders.end(),
            [](const std::string& a, const std::string& b) { return ToUpper(a) < ToUpper(b); });
  for (const std::string& folder : folders) {
    // Only subfolders are guarded: an error at the starting folder passes through DirListing to
    // its caller.
    try {
      Walk(drives, JoinDosPath(dosPath, folder), pattern, format, depth + 1, seen, parts,
           bytesFree);
    } catch (const DosError&) {
      // A folder that went away meanwhile, or a link out of the drive: not listed.
    }
  }
}

std::uintmax_t Bytes(const std::vector<Entry>& entries) {
  std::uintmax_t bytes = 0;
  for (const Entry& entry : entries) bytes += entry.size;
  return bytes;
}

std::string Summary(std::size_t files, std::uintmax_t bytes) {
  char summary[64];
  // The buffer holds the largest 64-bit values: 20 digits for the count, 26 characters for the
  // grouped bytes and 14 of fixed text make 60.
  std::snprintf(summary, sizeof summary, "%9zu file(s)%15s bytes", files,
                GroupedNumber(bytes).c_str());
  return summary;
}

std::string FreeLine(std::uintmax_t bytesFree) {
  char summary[64];
  std::snprintf(summary, sizeof summary, "%33s bytes free", GroupedNumber(bytesFree).c_str());
  return summary;
}

// "README.TXT", or with /S "C:\SUB\README.TXT": DIR /B's lines.
std::vector<std::string> BareLines(const std::vector<FolderPart>& parts, const DirFormat& format) {
  std::vector<std::string> lines;
  for (const FolderPart& part : parts) {
    for (const Entry& entry : part.entries) {
      std::string name = entry.dosName;
      if (format.depth == DirDepth::Subfolders) name = JoinDosPath(part.dosPath, name);
      lines.push_back(format.letters == DirLetters::Small ? Lower(std::move(name)) : name);
    }
  }
  if (lines.empty()) lines.emplace_back("File not found");
  return lines;
}

void AddEntries(std::vector<std::string>& lines, const std::vector<Entry>& entries,
                const DirFormat& format) {
  for (std::string& line : EntryLines(entries, format.style)) {
    // Wide lines are made from `dosName`, still in its own letters, and are lowered here. Long
    // lines already have their small name, and lowering them whole would also change "<DIR>" and
    // the long name.
    lines.push_back(format.letters == DirLetters::Small && format.style == DirStyle::Wide
                        ? Lower(std::move(line))
                        : std::move(line));
  }
  if (format.style == DirStyle::Wide) lines.emplace_back("");
}

}  // namespace

std::vector<std::string> DirListing(const DosDrives& drives, const std::string& dosPath,
                                    std::string_view pattern, const DirFormat& format) {
  std::set<std::pair<dev_t, ino_t>> seen;
  std::vector<FolderPart> parts;
  std::uintmax_t bytesFree = 0;
  Walk(drives, dosPath, pattern, format, 0, seen, parts, bytesFree);
  if (format.names == DirNames::Bare) return BareLines(parts, format);
  std::vector<std::string> lines = {
      "", " Volume in drive " + ToUpper(dosPath.substr(0, 1)) + " has no label"};
  if (format.depth == DirDepth::Folder) {
    const FolderPart& part = parts.front();
    lines.insert(lines.end(), {" Directory of " + ToUpper(dosPath), ""});
    if (part.entries.empty()) {
      lines.emplace_back("File not found");
      return lines;
    }
    AddEntries(lines, part.entries, format);
    // The count covers every row, folders and dot rows included.
    lines.push_back(Summary(part.entries.size(), Bytes(part.entries)));
    lines.push_back(FreeLine(bytesFree));
    return lines;
  }
  std::size_t files = 0;
  std::uintmax_t bytes = 0;
  for (const FolderPart& part : parts) {
    // With /S a folder without a match gets no heading; "File not found" comes once, when the
    // whole search found nothing.
    if (part.entries.empty()) continue;
    lines.insert(lines.end(), {" Directory of " + ToUpper(part.dosPath), ""});
    AddEntries(lines, part.entries, format);
    lines.push_back(Summary(part.entries.size(), Bytes(part.entries)));
    lines.emplace_back("");
    files += part.entries.size();
    bytes += Bytes(part.entries);
  }
  if (files == 0) {
    lines.emplace_back("File not found");
    return lines;
  }
  lines.emplace_back("Total files listed:");
  lines.push_back(Summary(files, bytes));
  lines.push_back(FreeLine(bytesFree));
  return lines;
}

}  // namespace zeb
