// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The folders an installation is built in before it is renamed into place.
// Each gets a name nobody else holds (as mkdtemp makes one), and only what the
// install itself created is ever removed: a link or a folder of the user's
// that happens to be there is left alone.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drives/file_descriptor.h"

namespace zeb {

class DosDrives;

// A staging folder in C:\ZEB made for this install; removed with what the
// install wrote into it unless Keep is called (after the rename into place).
class DriveStaging {
 public:
  // `files`: the names the install writes into it, the only ones removed.
  DriveStaging(const DosDrives& drives, std::vector<std::string> files);
  ~DriveStaging();
  DriveStaging(const DriveStaging&) = delete;
  DriveStaging& operator=(const DriveStaging&) = delete;

  // "C:\ZEB\MENU.$$$K3J9QZ"
  const std::string& DosPath() const { return dosPath_; }
  // The DOS path of a file by the name it has in the installation.
  std::string Staged(std::string_view dosPath) const;
  const std::string& Name() const { return name_; }
  void Keep() { kept_ = true; }

 private:
  FileDescriptor zeb_;  // C:\ZEB
  std::string name_;
  std::string dosPath_;
  std::vector<std::string> files_;
  bool kept_ = false;
};

// Removes the staging folders interrupted installs left in C:\ZEB: folders
// (never links) by the staging names, emptied of the install's `files`; one
// holding anything else stays as it is.
void RemoveStagingLeftovers(const DosDrives& drives, const std::vector<std::string>& files);
// True when C:\ZEB holds a staging folder an install left.
bool HasStagingLeftover(const DosDrives& drives);

// A new drive folder built beside its place under a name of its own, removed
// whole unless Keep is called: all in it is the install's own.
class NewDriveStaging {
 public:
  explicit NewDriveStaging(const std::filesystem::path& folder);
  ~NewDriveStaging();
  NewDriveStaging(const NewDriveStaging&) = delete;
  NewDriveStaging& operator=(const NewDriveStaging&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::filesystem::path path_;
  bool kept_ = false;
};

}  // namespace zeb
