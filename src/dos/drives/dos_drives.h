// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drives C: and D: of the emulated PC, mapped to host folders, with a current
// drive and a current directory per drive. DOS paths resolve to host paths that
// never leave their drive's folder.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drives/beneath.h"
#include "dos/drives/file_descriptor.h"

namespace zeb {

// What a resolved path is for: an existing entry, or one that may be created
// (a missing last component is then named in capitals, cut to 8.3).
enum class PathUse { Existing, Create };

// A folder of a drive held open and the last name of a path in it, for the
// operations on the entry itself (delete, rename, make a folder: unlinkat,
// renameat, mkdirat), which never follow a link at that name.
struct DriveEntry {
  FileDescriptor folder;
  std::string name;  // as found; in capitals and 8.3 when it does not exist yet
  bool exists = false;
};

// One entry of a folder as the drive shows it.
struct FolderEntry {
  std::string name;  // the host name
  bool folder = false;
  std::uintmax_t size = 0;   // 0 for folders
  std::int64_t written = 0;  // seconds since 1970-01-01 UTC
  std::string dosName;       // in capitals or an alias; empty for a hidden name
};

struct FolderListing {
  // In no particular order; links that lead out of the drive (or nowhere) are
  // left out, as nothing outside a drive is ever listed or measured.
  std::vector<FolderEntry> entries;
  std::int64_t written = 0;  // the folder's own time
  std::uintmax_t bytesFree = 0;
};

class DosDrives {
 public:
  // Maps drive letter C or D (either case) to a host folder.
  void Map(char drive, const std::filesystem::path& hostFolder);
  bool IsMapped(char drive) const;
  std::optional<std::filesystem::path> HostFolder(char drive) const;

  char CurrentDrive() const { return current_; }  // 'C' or 'D'
  // Throws DosError 68 (device unavailable) for an unmapped drive.
  void SetCurrentDrive(char drive);
  // Current directory of a drive as DOS writes it: "\" or "\ZEB\MENU".
  std::string CurrentDirectory(char drive) const;
  // "C:\ZEB\MENU".
  std::string CurrentPath() const;
  // CD: changes the current directory of the path's drive (current drive when
  // none is named). Throws DosError 76 when the folder does not exist.
  void ChangeDirectory(std::string_view dosPath);

  // The host path of a DOS path (absolute, rooted or relative; any case).
  // Existing names match case-insensitively or by their alias (the one entry
  // HostNameFor picks). Throws DosError (76 path not
  // found, 64 bad name, 68 unmapped drive).
  std::filesystem::path Resolve(std::string_view dosPath, PathUse use) const;

  // Every file operation goes through these: each resolves the DOS path and
  // opens it beneath the drive folder in one step, so that no link, not even
  // one swapped in meanwhile, leads out of the drive. They throw DosError as
  // Resolve does (a way out is 76, path not found).
  //
  // Opens a path with open(2) `flags` (O_CREAT: a missing last name is
  // created in capitals); O_CLOEXEC is always added.
  FileDescriptor Open(std::string_view dosPath, int flags, mode_t mode = 0) const;
  // The folder holding the path's last name, opened, and that name.
  DriveEntry OpenEntry(std::string_view dosPath, PathUse use) const;
  // True when the path names a file (not a folder) inside the drive.
  bool IsFile(std::string_view dosPath) const;
  // The entries of a folder.
  FolderListing List(std::string_view dosPath) const;

  // Tests: resolve by the walk alone, as on kernels without openat2.
  void SetResolver(Resolver resolver) { resolver_ = resolver; }

 private:
  struct Drive {
    std::optional<std::filesystem::path> folder;
    std::string directory = "\\";  // as DOS shows it, capitals as found
  };
  // A path resolved to names as found on disk, with its drive folder open.
  struct Located {
    DriveRoot root;
    char drive = 'C';
    std::vector<std::string> names;
    bool exists = true;  // false: the last name is to be created
  };
  // Entry: the last name is taken as the entry itself, wherever a link there leads.
  enum class LastName { Target, Entry };
  Located Locate(std::string_view dosPath, PathUse use, LastName last = LastName::Target) const;
  std::filesystem::path HostPath(const Located& located) const;

  const Drive& DriveOf(char drive) const;
  Drive& DriveOf(char drive);

  std::array<Drive, 2> drives_;  // C, D
  char current_ = 'C';
  Resolver resolver_ = Resolver::Kernel;
};

// The host folder of drive C: when none is given: $XDG_DATA_HOME/zebmenu/C,
// else ~/.local/share/zebmenu/C.
std::filesystem::path DefaultCFolder();

}  // namespace zeb
