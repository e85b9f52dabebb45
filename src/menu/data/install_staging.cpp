// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/install_staging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <random>

#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"
#include "menu/data/menu_files.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// Staging folders are "MENU.$$$" and six letters or digits of their own;
// installs before the six named theirs "MENU.$$$" alone.
constexpr std::string_view kStagingPrefix = "MENU.$$$";
constexpr std::string_view kNewDriveSuffix = ".$$$";
constexpr std::size_t kUniqueLength = 6;
constexpr int kNameTries = 100;
constexpr std::string_view kUniqueAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

std::string UniqueName(std::string_view prefix) {
  static std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kUniqueAlphabet.size() - 1);
  std::string name(prefix);
  for (std::size_t i = 0; i < kUniqueLength; ++i) name += kUniqueAlphabet[pick(source)];
  return name;
}

// Makes a folder in `parent` under a new name that starts with `prefix`;
// an existing entry by that name is never taken over.
std::string MakeUniqueFolder(int parent, std::string_view prefix, std::string_view shown) {
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string name = UniqueName(prefix);
    if (::mkdirat(parent, name.c_str(), 0777) == 0) return name;
    if (errno != EEXIST) ThrowHostError(LastError(), "Cannot create " + std::string(shown));
  }
  ThrowHostError(std::make_error_code(std::errc::file_exists),
                 "Cannot create " + std::string(shown));
}

bool IsStagingName(std::string_view name) {
  return name.starts_with(kStagingPrefix) && (name.size() == kStagingPrefix.size() ||
                                              name.size() == kStagingPrefix.size() + kUniqueLength);
}

// Empties one staging folder of the install's files and removes it; a link by
// that name, or a folder holding anything else, is not the install's and stays.
void RemoveStagingFolder(int zeb, const std::string& name, const std::vector<std::string>& files) {
  const FileDescriptor folder(
      ::openat(zeb, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid()) return;
  const std::optional<std::vector<std::string>> names = FolderNames(folder.get());
  if (!names)
    ThrowHostError(LastError(), "Cannot read " + std::string(kZebDirectory) + "\\" + name);
  for (const std::string& held : *names) {
    if (std::find(files.begin(), files.end(), held) == files.end()) return;
  }
  for (const std::string& file : *names) {
    if (::unlinkat(folder.get(), file.c_str(), 0) != 0 && errno != ENOENT) {
      ThrowHostError(LastError(),
                     "Cannot remove " + std::string(kZebDirectory) + "\\" + name + "\\" + file);
    }
  }
  // Fails on a folder that is not empty now: what else is in it stays.
  ::unlinkat(zeb, name.c_str(), AT_REMOVEDIR);
}

std::optional<FileDescriptor> OpenZebFolder(const DosDrives& drives) {
  try {
    return drives.Open(kZebDirectory, O_RDONLY | O_DIRECTORY);
  } catch (const DosError& error) {
    if (error.number() == err::kPathNotFound) return std::nullopt;
    throw;
  }
}

// The names in C:\ZEB by which an install stages, of folders only.
std::vector<std::string> StagingFolders(int zeb) {
  std::vector<std::string> found;
  const std::optional<std::vector<std::string>> names = FolderNames(zeb);
  if (!names) ThrowHostError(LastError(), "Cannot read " + std::string(kZebDirectory));
  for (const std::string& name : *names) {
    struct stat entry {};
    if (IsStagingName(name) && ::fstatat(zeb, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(entry.st_mode)) {
      found.push_back(name);
    }
  }
  return found;
}

}  // namespace

DriveStaging::DriveStaging(const DosDrives& drives, std::vector<std::string> files)
    : zeb_(drives.Open(kZebDirectory, O_RDONLY | O_DIRECTORY)), files_(std::move(files)) {
  name_ = MakeUniqueFolder(zeb_.get(), kStagingPrefix, std::string(kInstallDirectory) + ".$$$");
  dosPath_ = std::string(kZebDirectory) + "\\" + name_;
}

DriveStaging::~DriveStaging() {
  if (kept_) return;
  try {
    RemoveStagingFolder(zeb_.get(), name_, files_);
  } catch (const DosError&) {
    // Left for the next install to remove; the failure that got here is the news.
  }
}

std::string DriveStaging::Staged(std::string_view dosPath) const {
  return dosPath_ + std::string(dosPath.substr(dosPath.rfind('\\')));
}

void RemoveStagingLeftovers(const DosDrives& drives, const std::vector<std::string>& files) {
  const std::optional<FileDescriptor> zeb = OpenZebFolder(drives);
  if (!zeb) return;
  for (const std::string& name : StagingFolders(zeb->get())) {
    RemoveStagingFolder(zeb->get(), name, files);
  }
}

bool HasStagingLeftover(const DosDrives& drives) {
  const std::optional<FileDescriptor> zeb = OpenZebFolder(drives);
  return zeb && !StagingFolders(zeb->get()).empty();
}

NewDriveStaging::NewDriveStaging(const fs::path& folder) {
  const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) ThrowHostError(ec, "Cannot create " + parent.string());
  const FileDescriptor fd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) ThrowHostError(LastError(), "Cannot open " + parent.string());
  const std::string prefix = folder.filename().string() + std::string(kNewDriveSuffix);
  path_ = parent / MakeUniqueFolder(fd.get(), prefix, (parent / prefix).string());
}

NewDriveStaging::~NewDriveStaging() {
  if (kept_) return;
  std::error_code ec;
  fs::remove_all(path_, ec);  // made by this install, under a name of its own; never follows links
}

}  // namespace zeb
