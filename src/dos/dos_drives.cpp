#include "dos/dos_drives.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "dos/dos_error.h"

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

std::string Capitals(std::string_view name) {
  std::string result(name);
  std::transform(result.begin(), result.end(), result.begin(), Upper);
  return result;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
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

bool IsInside(const fs::path& target, const fs::path& root) {
  auto t = target.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++t) {
    if (r->empty()) continue;  // trailing separator of the root
    if (t == target.end() || *t != *r) return false;
  }
  return true;
}

// The entry of a host folder that a DOS name means: the exact name if there is
// one, else the first (in byte order) that matches ignoring case.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found && !ec) {
    return name;
  }
  std::optional<std::string> best;
  fs::directory_iterator it(folder, ec);
  if (ec) ThrowHostError(ec, "Cannot read folder " + folder.string());
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, name) && (!best || entry < *best)) best = std::move(entry);
  }
  if (ec) ThrowHostError(ec, "Cannot read folder " + folder.string());
  return best;
}

// Where a symbolic link finally leads. Dangling links are followed too: a file
// created through one would appear at its target.
std::optional<fs::path> LinkTarget(fs::path link) {
  constexpr int kMaxHops = 40;  // the kernel's own limit on nested links
  std::error_code ec;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    fs::path target = fs::read_symlink(link, ec);
    if (ec) return std::nullopt;
    if (target.is_relative()) target = link.parent_path() / target;
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) return std::nullopt;
    if (!fs::is_symlink(fs::symlink_status(resolved, ec))) return resolved;
    link = std::move(resolved);
  }
  return std::nullopt;
}

struct Walk {
  fs::path host;
  std::vector<std::string> names;  // as found on disk
};

// Walks the names down from the drive folder, matching existing names ignoring
// case; refuses every symbolic link whose target lies outside the drive folder.
Walk WalkDown(const fs::path& folder, const std::vector<std::string>& names, PathUse use,
              std::string_view dosPath) {
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(root, ec)) ThrowPathNotFound(dosPath);
  Walk walk{folder, {}};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    const std::optional<std::string> found = FindEntry(walk.host, names[i]);
    if (!found) {
      if (!last || use != PathUse::Create) ThrowPathNotFound(dosPath);
      walk.names.push_back(Capitals(names[i]));
      walk.host /= walk.names.back();
      return walk;
    }
    const fs::path candidate = walk.host / *found;
    if (fs::is_symlink(fs::symlink_status(candidate, ec))) {
      const std::optional<fs::path> target = LinkTarget(candidate);
      if (!target || !IsInside(*target, root)) ThrowPathNotFound(dosPath);
    }
    const bool exists = fs::exists(candidate, ec);
    if (!last && !fs::is_directory(candidate, ec)) ThrowPathNotFound(dosPath);
    if (last && use == PathUse::Existing && !exists) ThrowPathNotFound(dosPath);
    walk.host = candidate;
    walk.names.push_back(*found);
  }
  return walk;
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
  mapped.folder = fs::absolute(hostFolder);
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

void DosDrives::ChangeDirectory(std::string_view dosPath) {
  const DosPath path = Parse(dosPath, current_);
  Drive& drive = DriveOf(path.drive);
  if (!drive.folder) ThrowUnavailable(path.drive);
  const std::vector<std::string> start =
      path.rooted ? std::vector<std::string>{} : SplitDirectory(drive.directory);
  const Walk walk =
      WalkDown(*drive.folder, Normalise(start, path.names), PathUse::Existing, dosPath);
  std::error_code ec;
  if (!fs::is_directory(walk.host, ec)) ThrowPathNotFound(dosPath);
  drive.directory = DosDirectory(walk.names);
}

fs::path DosDrives::Resolve(std::string_view dosPath, PathUse use) const {
  const DosPath path = Parse(dosPath, current_);
  const Drive& drive = DriveOf(path.drive);
  if (!drive.folder) ThrowUnavailable(path.drive);
  const std::vector<std::string> start =
      path.rooted ? std::vector<std::string>{} : SplitDirectory(drive.directory);
  return WalkDown(*drive.folder, Normalise(start, path.names), use, dosPath).host;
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
