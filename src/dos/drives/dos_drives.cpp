// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/dos_drives.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "dos/drives/beneath.h"
#include "dos/drives/dos_error.h"
#include "dos/drives/short_names.h"
#include "pc/probes/disk_figures.h"

namespace zeb {

namespace fs = std::filesystem;

namespace {

// Longest name a host folder entry can have.
constexpr std::size_t kMaxNameLength = 255;
// Characters DOS never allows in a name: wildcards and redirection.
constexpr std::string_view kForbiddenInName = "*?\"<>|:";

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

int DriveIndex(char drive) {
  switch (Upper(drive)) {
    case 'C':
      return 0;
    case 'D':
      return 1;
    default:
      return -1;
  }
}

[[noreturn]] void ThrowPathNotFound(std::string_view dosPath) {
  throw DosError(err::kPathNotFound, "Path not found: " + std::string(dosPath));
}

[[noreturn]] void ThrowBadName(std::string_view dosPath) {
  throw DosError(err::kBadFileName, "Bad file name: " + std::string(dosPath));
}

std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

[[noreturn]] void ThrowUnavailable(char drive) {
  throw DosError(err::kDeviceUnavailable, std::string("Drive not available: ") + drive + ":");
}

// A DOS path taken apart: its drive, whether it starts at the root, and its
// names in order ("." and ".." still among them).
struct DosPath {
  char drive = 'C';
  bool rooted = false;
  std::vector<std::string> names;
};

// Blanks at the end of a name are padding on DOS ("MENU    " is "MENU"), which
// is how directory fields of program records arrive.
std::string_view WithoutTrailingBlanks(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

DosPath Parse(std::string_view text, char currentDrive) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) ThrowBadName(text);
  }
  DosPath path;
  path.drive = currentDrive;
  std::string_view rest = text;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    path.drive = Upper(rest[0]);
    if (DriveIndex(path.drive) < 0) ThrowUnavailable(path.drive);
    rest.remove_prefix(2);
  }
  path.rooted = !rest.empty() && IsSeparator(rest.front());
  while (!rest.empty()) {
    const auto end = std::find_if(rest.begin(), rest.end(), IsSeparator);
    const std::string_view name =
        WithoutTrailingBlanks(rest.substr(0, static_cast<std::size_t>(end - rest.begin())));
    rest.remove_prefix(std::min(rest.size(), static_cast<std::size_t>(end - rest.begin()) + 1));
    if (name.empty()) continue;
    if (name.size() > kMaxNameLength || name.find_first_of(kForbiddenInName) != name.npos) {
      ThrowBadName(text);
    }
    path.names.emplace_back(name);
  }
  return path;
}

std::vector<std::string> SplitDirectory(std::string_view directory) {
  std::vector<std::string> names;
  while (!directory.empty()) {
    const std::size_t end = std::min(directory.find('\\'), directory.size());
    if (end > 0) names.emplace_back(directory.substr(0, end));
    directory.remove_prefix(std::min(directory.size(), end + 1));
  }
  return names;
}

// The names to walk down from the root: "." stays, ".." goes up one level but
// never above the root.
std::vector<std::string> Normalise(std::vector<std::string> start,
                                   const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (name == ".") continue;
    if (name == "..") {
      if (!start.empty()) start.pop_back();
      continue;
    }
    start.push_back(name);
  }
  return start;
}

// The entry of a folder that a DOS name means (see HostNameFor); the exact
// name is looked at first, without reading the folder.
std::optional<std::string> FindEntry(int folder, const std::string& name,
                                     std::string_view dosPath) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return name;
  const std::optional<std::vector<std::string>> names = FolderNames(folder);
  if (!names) ThrowHostError(LastError(), "Cannot read folder " + std::string(dosPath));
  return HostNameFor(*names, name);
}

[[noreturn]] void ThrowOpenError(int error, std::string_view dosPath) {
  // A way out of the drive looks like no way at all.
  if (error == EXDEV || error == ENOENT || error == ENOTDIR || error == ELOOP) {
    ThrowPathNotFound(dosPath);
  }
  ThrowHostError(std::error_code(error, std::generic_category()),
                 "Cannot open " + std::string(dosPath));
}

std::string DosDirectory(const std::vector<std::string>& names) {
  std::string directory;
  for (const std::string& name : names) directory += "\\" + name;
  return directory.empty() ? "\\" : directory;
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return fs::current_path();
}

}  // namespace

void DosDrives::Map(char drive, const fs::path& hostFolder) {
  Drive& mapped = DriveOf(drive);
  // "C/" is "C": a name beside the folder (for its installation) is then "C.$$$".
  fs::path folder = fs::absolute(hostFolder);
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  mapped.folder = std::move(folder);
  mapped.directory = "\\";
}

bool DosDrives::IsMapped(char drive) const {
  return DriveIndex(drive) >= 0 && DriveOf(drive).folder.has_value();
}

std::optional<fs::path> DosDrives::HostFolder(char drive) const {
  if (DriveIndex(drive) < 0) return std::nullopt;
  return DriveOf(drive).folder;
}

void DosDrives::SetCurrentDrive(char drive) {
  if (!IsMapped(drive)) ThrowUnavailable(drive);
  current_ = Upper(drive);
}

std::string DosDrives::CurrentDirectory(char drive) const {
  return DriveOf(drive).directory;
}

std::string DosDrives::CurrentPath() const {
  return std::string(1, current_) + ":" + CurrentDirectory(current_);
}

DosDrives::Located DosDrives::Locate(std::string_view dosPath, PathUse use,
                                     LastName lastName) const {
  const DosPath path = Parse(dosPath, current_);
  const Drive& drive = DriveOf(path.drive);
  if (!drive.folder) ThrowUnavailable(path.drive);
  const std::vector<std::string> start =
      path.rooted ? std::vector<std::string>{} : SplitDirectory(drive.directory);
  const std::vector<std::string> wanted = Normalise(start, path.names);
  Located located{OpenDriveRoot(*drive.folder), path.drive, {}, true};
  // A drive folder that is there but cannot be opened now is no missing path.
  if (!located.root.fd.valid()) ThrowOpenError(errno, dosPath);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const bool last = i + 1 == wanted.size();
    // O_PATH: an exact name needs only the right to pass through the folder.
    Opened folder = OpenBeneath(located.root, located.names, O_PATH | O_DIRECTORY, 0, resolver_);
    if (!folder.fd.valid()) ThrowOpenError(folder.error, dosPath);
    std::optional<std::string> found = FindEntry(folder.fd.get(), wanted[i], dosPath);
    if (!found) {
      if (!last || use != PathUse::Create) ThrowPathNotFound(dosPath);
      // A new name is one DOS can hold: cut to 8.3, as DOS 6.22 cut it.
      std::optional<std::string> created = TruncatedDosName(wanted[i]);
      if (!created) ThrowBadName(dosPath);
      located.names.push_back(std::move(*created));
      located.exists = false;
      return located;
    }
    located.names.push_back(std::move(*found));
  }
  // The entry itself, links followed: it must lie inside the drive, and exist
  // unless it is to be created (a link inside to a missing name then creates
  // that name).
  if (lastName == LastName::Entry) return located;
  const Opened entry = OpenBeneath(located.root, located.names, O_PATH, 0, resolver_);
  if (!entry.fd.valid() && !(entry.error == ENOENT && use == PathUse::Create)) {
    ThrowOpenError(entry.error, dosPath);
  }
  return located;
}

fs::path DosDrives::HostPath(const Located& located) const {
  fs::path host = *DriveOf(located.drive).folder;
  for (const std::string& name : located.names) host /= name;
  return host;
}

void DosDrives::ChangeDirectory(std::string_view dosPath) {
  const Located located = Locate(dosPath, PathUse::Existing);
  const Opened folder =
      OpenBeneath(located.root, located.names, O_PATH | O_DIRECTORY, 0, resolver_);
  if (!folder.fd.valid()) ThrowPathNotFound(dosPath);
  DriveOf(located.drive).directory = DosDirectory(located.names);
}

fs::path DosDrives::Resolve(std::string_view dosPath, PathUse use) const {
  return HostPath(Locate(dosPath, use));
}

FileDescriptor DosDrives::Open(std::string_view dosPath, int flags, mode_t mode) const {
  const Located located =
      Locate(dosPath, (flags & O_CREAT) != 0 ? PathUse::Create : PathUse::Existing);
  Opened opened = OpenBeneath(located.root, located.names, flags, mode, resolver_);
  if (!opened.fd.valid()) ThrowOpenError(opened.error, dosPath);
  return std::move(opened.fd);
}

DriveEntry DosDrives::OpenEntry(std::string_view dosPath, PathUse use) const {
  Located located = Locate(dosPath, use, LastName::Entry);
  if (located.names.empty()) ThrowPathNotFound(dosPath);  // the root has no folder around it
  DriveEntry entry;
  entry.name = std::move(located.names.back());
  entry.exists = located.exists;
  located.names.pop_back();
  Opened folder = OpenBeneath(located.root, located.names, O_RDONLY | O_DIRECTORY, 0, resolver_);
  if (!folder.fd.valid()) ThrowOpenError(folder.error, dosPath);
  entry.folder = std::move(folder.fd);
  return entry;
}

bool DosDrives::IsFile(std::string_view dosPath) const {
  try {
    const FileDescriptor file = Open(dosPath, O_PATH);
    struct stat info {};
    return ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode);
  } catch (const DosError&) {
    return false;
  }
}

FolderListing DosDrives::List(std::string_view dosPath) const {
  const Located located = Locate(dosPath, PathUse::Existing);
  Opened folder = OpenBeneath(located.root, located.names, O_RDONLY | O_DIRECTORY, 0, resolver_);
  if (!folder.fd.valid()) ThrowOpenError(folder.error, dosPath);
  FolderListing listing;
  struct stat info {};
  if (::fstat(folder.fd.get(), &info) == 0) listing.written = info.st_mtim.tv_sec;
  struct statvfs space {};
  if (::fstatvfs(folder.fd.get(), &space) == 0) {
    listing.bytesFree = AsDosSawIt(static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize);
  }
  const std::optional<std::vector<std::string>> names = FolderNames(folder.fd.get());
  if (!names) ThrowHostError(LastError(), "Cannot read folder " + std::string(dosPath));
  // Aliases are made from every name of the folder, as the lookup makes them.
  std::unordered_map<std::string, std::string> dosNames;
  for (DosName& name : DosNamesOf(*names))
    dosNames.emplace(std::move(name.host), std::move(name.dos));
  std::vector<std::string> inside = located.names;
  for (const std::string& name : *names) {
    inside.push_back(name);
    // Measured through the drive: a link leading out of it is not listed.
    const Opened entry = OpenBeneath(located.root, inside, O_PATH, 0, resolver_);
    inside.pop_back();
    if (!entry.fd.valid() || ::fstat(entry.fd.get(), &info) != 0) continue;
    const bool isFolder = S_ISDIR(info.st_mode);
    const auto dosName = dosNames.find(name);
    listing.entries.push_back(
        FolderEntry{name, isFolder, isFolder ? 0 : static_cast<std::uintmax_t>(info.st_size),
                    info.st_mtim.tv_sec, dosName == dosNames.end() ? "" : dosName->second});
  }
  return listing;
}

const DosDrives::Drive& DosDrives::DriveOf(char drive) const {
  const int index = DriveIndex(drive);
  if (index < 0) ThrowUnavailable(drive);
  return drives_[static_cast<std::size_t>(index)];
}

DosDrives::Drive& DosDrives::DriveOf(char drive) {
  return const_cast<Drive&>(static_cast<const DosDrives&>(*this).DriveOf(drive));
}

fs::path DefaultCFolder() {
  // Relative values of XDG_DATA_HOME are to be ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const fs::path base = (dataHome != nullptr && fs::path(dataHome).is_absolute())
                            ? fs::path(dataHome)
                            : HomeFolder() / ".local" / "share";
  return base / "zebmenu" / "C";
}

}  // namespace zeb
