// SPDX-License-Identifier: GPL-2.0-or-later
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
  std::string dosName;  // in capitals, or its alias
  std::string dosPath;  // the folder as written joined with the DOS name
  bool directory = false;
};

// The entries of a listing of `folder` that `pattern` (a last name) means:
// with wildcards every one whose DOS name or host name matches, without them
// the one entry the drive resolves the name to (never its twin in other
// capitals). Hidden names (starting with a dot) are left out.
std::vector<FolderEntry> EntriesNamed(const DosDrives& drives, const FolderListing& listing,
                                      std::string_view folder, std::string_view pattern);

// Entries of `dosPattern`'s folder that its last name means (as EntriesNamed),
// sorted by DOS name. Throws DosError when the folder does not exist.
std::vector<MatchedEntry> MatchingEntries(const DosDrives& drives, std::string_view dosPattern);

// A file a pattern names: the DOS path to show (with its DOS name), and the
// path to open it by, which names that same entry while the command changes
// the folder and aliases move (its host name, where a DOS path can hold it).
struct NamedFile {
  std::string dosPath;
  std::string openPath;
};
std::vector<NamedFile> NamedFiles(const DosDrives& drives, std::string_view dosPattern);

// The files (not folders) `dosPattern` names, as DOS paths with their DOS
// names (what FOR and COPY show); none when its folder does not exist.
std::vector<std::string> MatchingFiles(const DosDrives& drives, std::string_view dosPattern);

}  // namespace zeb
