// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/folder_entries.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"

namespace zeb {

namespace {

// The host name of the one entry a plain name means, as every command resolves it.
std::optional<std::string> ResolvedName(const DosDrives& drives, std::string_view folder,
                                        std::string_view name) {
  // "." and ".." are the folder and its parent, no entry of the listing.
  if (name == "." || name == "..") return std::nullopt;
  try {
    return drives.OpenEntry(JoinDosPath(folder, name), PathUse::Existing).name;
  } catch (const DosError&) {
    return std::nullopt;
  }
}

}  // namespace

std::vector<FolderEntry> EntriesNamed(const DosDrives& drives, const FolderListing& listing,
                                      std::string_view folder, std::string_view pattern) {
  std::vector<FolderEntry> entries;
  if (!HasWildcards(pattern)) {
    const std::optional<std::string> host = ResolvedName(drives, folder, pattern);
    for (const FolderEntry& item : listing.entries) {
      if (host && item.name == *host && !item.dosName.empty()) entries.push_back(item);
    }
    return entries;
  }
  // The drive lists nothing that leads out of it.
  for (const FolderEntry& item : listing.entries) {
    if (item.dosName.empty()) continue;
    if (WildcardMatch(pattern, item.dosName) || WildcardMatch(pattern, item.name)) {
      entries.push_back(item);
    }
  }
  return entries;
}

std::vector<MatchedEntry> MatchingEntries(const DosDrives& drives, std::string_view dosPattern) {
  const FolderAndName parts = SplitLastName(dosPattern);
  const std::string pattern = parts.name.empty() ? "*.*" : parts.name;
  const FolderListing listing = drives.List(parts.folder.empty() ? "." : parts.folder);
  std::vector<MatchedEntry> entries;
  for (FolderEntry& item : EntriesNamed(drives, listing, parts.folder, pattern)) {
    std::string dosPath = JoinDosPath(parts.folder, item.dosName);
    entries.push_back(MatchedEntry{std::move(item.name), std::move(item.dosName),
                                   std::move(dosPath), item.folder});
  }
  // In the order of their DOS names, as DIR lists them.
  std::sort(entries.begin(), entries.end(),
            [](const MatchedEntry& a, const MatchedEntry& b) { return a.dosName < b.dosName; });
  return entries;
}

namespace {

// A host name a DOS path can hold as it is: it then resolves to that very
// entry, before any alias.
bool PathCanHold(std::string_view host) {
  constexpr std::string_view kRefused = "*?\"<>|:\\/";
  if (host.empty() || host.back() == ' ' || host.find_first_of(kRefused) != host.npos) {
    return false;
  }
  return std::none_of(host.begin(), host.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace

std::vector<NamedFile> NamedFiles(const DosDrives& drives, std::string_view dosPattern) {
  std::vector<NamedFile> files;
  try {
    const std::string folder = SplitLastName(dosPattern).folder;
    for (MatchedEntry& entry : MatchingEntries(drives, dosPattern)) {
      if (entry.directory) continue;
      std::string open = PathCanHold(entry.name) ? JoinDosPath(folder, entry.name) : entry.dosPath;
      files.push_back(NamedFile{std::move(entry.dosPath), std::move(open)});
    }
  } catch (const DosError&) {
  }
  return files;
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
