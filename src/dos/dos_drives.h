#pragma once
// Drives C: and D: of the emulated PC, mapped to host folders, with a current
// drive and a current directory per drive. DOS paths resolve to host paths that
// never leave their drive's folder.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zeb {

// What a resolved path is for: an existing entry, or one that may be created
// (a missing last component is then named in capitals).
enum class PathUse { Existing, Create };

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
  // Existing names match case-insensitively. Throws DosError (76 path not
  // found, 64 bad name, 68 unmapped drive).
  std::filesystem::path Resolve(std::string_view dosPath, PathUse use) const;

 private:
  struct Drive {
    std::optional<std::filesystem::path> folder;
    std::string directory = "\\";  // as DOS shows it, capitals as found
  };
  const Drive& DriveOf(char drive) const;
  Drive& DriveOf(char drive);

  std::array<Drive, 2> drives_;  // C, D
  char current_ = 'C';
};

// The host folder of drive C: when none is given: $XDG_DATA_HOME/zebmenu/C,
// else ~/.local/share/zebmenu/C.
std::filesystem::path DefaultCFolder();

}  // namespace zeb
