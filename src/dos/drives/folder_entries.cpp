#include "dos/drives/folder_entries.h"

#include <algorithm>
#include <system_error>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/shell/command_line.h"

namespace zeb {

std::vector<MatchedEntry> MatchingEntries(const DosDrives& drives, std::string_view dosPattern) {
  const FolderAndName parts = SplitLastName(dosPattern);
  const std::string pattern = parts.name.empty() ? "*.*" : parts.name;
  std::vector<MatchedEntry> entries;
  // The drive lists nothing that leads out of it.
  for (const FolderEntry& item : drives.List(parts.folder.empty() ? "." : parts.folder).entries) {
    if (item.name.empty() || item.name[0] == '.' || !WildcardMatch(pattern, item.name)) continue;
    entries.push_back(MatchedEntry{item.name, JoinDosPath(parts.folder, item.name), item.folder});
  }
  // In name order ignoring case, as a user reads them.
  std::sort(entries.begin(), entries.end(), [](const MatchedEntry& a, const MatchedEntry& b) {
    return std::pair(ToUpper(a.name), a.name) < std::pair(ToUpper(b.name), b.name);
  });
  return entries;
}

std::vector<std::string> MatchingFiles(const DosDrives& drives, std::string_view dosPattern) {
  std::vector<std::string> files;
  try {
    for (const MatchedEntry& entry : MatchingEntries(drives, dosPattern)) {
      if (!entry.directory) files.push_back(entry.dosPath);
    }
  } catch (const DosError&) {
  }
  return files;
}

}  // namespace zeb
