#pragma once
// The entries of a folder on a drive that a DOS name or wildcard pattern
// means. An entry the drive's confinement refuses (a link leading outside)
// is not among them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drives/dos_drives.h"

namespace zeb {

struct MatchedEntry {
  std::string name;     // as found on the disk
  std::string dosPath;  // the folder as written joined with the name
  bool directory = false;
};

// Entries of `dosPattern`'s folder whose names match its last name, sorted by
// name; names starting with a dot are left out. Throws DosError when the
// folder does not exist.
std::vector<MatchedEntry> MatchingEntries(const DosDrives& drives, std::string_view dosPattern);

// The files (not folders) `dosPattern` names, as DOS paths; none when its
// folder does not exist.
std::vector<std::string> MatchingFiles(const DosDrives& drives, std::string_view dosPattern);

}  // namespace zeb
