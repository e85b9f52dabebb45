// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"
#include "menu/data/entries.h"
#include "menu/data/install_staging.h"
#include "menu/data/record_file.h"

namespace zeb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstGroupName = "Zebworks";
constexpr std::string_view kNoPassword = "        ";
// The batch file is an ordinary file, readable by all as the umask allows.
constexpr mode_t kBatchMode = 0666;

// Configuration records 2 to 7: AutoDate, Memory, list column, screen savers,
// configuration password, DOS password.
constexpr std::array<std::string_view, 6> kOptions = {"OFF", "ON", "DATE", "ON", "OFF", "OFF"};
constexpr int kFirstOptionRecord = cfg::kAutoDate;
static_assert(kFirstOptionRecord + kOptions.size() - 1 == cfg::kPasswordDos);

// Example programs of group 1, run in their directory on any Linux machine;
// each names the shell, as the interpreter starts programs without one, and
// the pause keeps the output readable before the menu comes back. Written
// short: the command field holds 20 characters.
struct Example {
  std::string_view name, directory, command;
};
constexpr std::array<Example, 5> kExamples = {{
    {"Files on drive C:", "", "sh -c \"ls;sleep 5\""},
    {"Menu files", "ZEB\\MENU", "sh -c \"ls;sleep 5\""},
    {"Disk space", "", "sh -c \"df;sleep 5\""},
    {"System information", "", "sh -c \"uname;sleep 5\""},
    {"Date and time", "", "sh -c \"date;sleep 5\""},
}};
static_assert(kExamples.size() <= 15);

std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

// The names of the installation's files, as they are written into its
// staging folder (and the only ones removed from one).
std::vector<std::string> InstallFileNames() {
  std::vector<std::string> names;
  for (const std::string_view path : {kGroupFilePath, kConfigFilePath, kBatchFilePath}) {
    names.emplace_back(path.substr(path.rfind('\\') + 1));
  }
  const std::string programs = ProgramFileName(1, WithPath::Yes);
  names.push_back(programs.substr(programs.rfind('\\') + 1));
  return names;
}

bool Exists(const DosDrives& drives, std::string_view dosPath) {
  try {
    drives.Resolve(dosPath, PathUse::Existing);
    return true;
  } catch (const DosError& error) {
    if (error.number() == err::kPathNotFound) return false;
    throw;
  }
}

void MakeFolder(const DosDrives& drives, std::string_view dosPath) {
  const DriveEntry entry = drives.OpenEntry(dosPath, PathUse::Create);
  if (entry.exists) return;
  if (::mkdirat(entry.folder.get(), entry.name.c_str(), 0777) != 0 && errno != EEXIST) {
    ThrowHostError(LastError(), "Cannot create " + std::string(dosPath));
  }
}

// Makes a file's data or a folder's entries durable before the rename.
void Sync(const DosDrives& drives, std::string_view dosPath) {
  const FileDescriptor fd = drives.Open(dosPath, O_RDONLY);
  if (::fsync(fd.get()) != 0) ThrowHostError(LastError(), "Cannot write " + std::string(dosPath));
}

void WriteGroupFile(DosDrives& drives, std::string_view dosPath) {
  RecordFile file;
  file.Open(drives, dosPath, kGroupSlot, Durability::ByCaller);
  file.Write(1, NewGroupText(kFirstGroupName));
  for (int record = 2; record <= kGroupCount; ++record) file.Write(record, DeletedGroupText(""));
  file.Close();
}

void WriteConfigFile(DosDrives& drives, std::string_view dosPath) {
  RecordFile file;
  file.Open(drives, dosPath, kConfigSlot, Durability::ByCaller);
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    file.Write(kFirstOptionRecord + static_cast<int>(i), kOptions[i]);
  }
  file.Write(cfg::kDosPassword, kNoPassword);
  file.Write(cfg::kConfigPassword, kNoPassword);
  file.Close();
}

void WriteExamplePrograms(DosDrives& drives, std::string_view dosPath) {
  RecordFile file;
  file.Open(drives, dosPath, kProgramSlot, Durability::ByCaller);
  int record = 1;
  for (const Example& example : kExamples) {
    file.Write(record++,
               NewProgramText(example.name, "C:", example.directory, example.command, ""));
  }
  file.Close();
}

// The batch file starts with the line that starts the menu.
void WriteBatchFile(DosDrives& drives, std::string_view dosPath) {
  const std::string content = std::string(kStartWord) + "\r\n";
  const FileDescriptor fd = drives.Open(dosPath, O_WRONLY | O_CREAT | O_TRUNC, kBatchMode);
  if (::write(fd.get(), content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
    ThrowHostError(LastError(), "Cannot write " + std::string(kBatchFilePath));
  }
}

// Installs on a C: drive whose folder exists: the files are written whole into
// the staging folder, made durable, and the folder is renamed into place, so
// the installation is either all there or not there at all.
InstallResult InstallOnDrive(DosDrives& drives) {
  if (Exists(drives, kInstallDirectory)) return InstallResult::AlreadyThere;
  RemoveStagingLeftovers(drives, InstallFileNames());
  MakeFolder(drives, kZebDirectory);
  DriveStaging staging(drives, InstallFileNames());
  WriteGroupFile(drives, staging.Staged(kGroupFilePath));
  WriteConfigFile(drives, staging.Staged(kConfigFilePath));
  WriteBatchFile(drives, staging.Staged(kBatchFilePath));
  WriteExamplePrograms(drives, staging.Staged(ProgramFileName(1, WithPath::Yes)));
  const std::string files[] = {staging.Staged(kGroupFilePath), staging.Staged(kConfigFilePath),
                               staging.Staged(kBatchFilePath),
                               staging.Staged(ProgramFileName(1, WithPath::Yes))};
  for (const std::string& file : files) Sync(drives, file);
  Sync(drives, staging.DosPath());
  const DriveEntry folder = drives.OpenEntry(staging.DosPath(), PathUse::Existing);
  const DriveEntry place = drives.OpenEntry(kInstallDirectory, PathUse::Create);
  // Never over a folder that appeared meanwhile, not even an empty one.
  if (::renameat2(folder.folder.get(), folder.name.c_str(), place.folder.get(), place.name.c_str(),
                  RENAME_NOREPLACE) != 0) {
    ThrowHostError(LastError(), "Cannot create " + std::string(kInstallDirectory));
  }
  staging.Keep();
  ::fsync(place.folder.get());
  return InstallResult::Installed;
}

// A drive folder that does not exist yet is built whole beside its place and
// renamed into place: an interrupted first install leaves no C: folder behind,
// and one that fails removes what it built (one killed leaves its staging
// folder beside, under a name of its own, and the next builds anew).
InstallResult InstallOnNewDrive(const fs::path& folder) {
  NewDriveStaging staging(folder);
  DosDrives drives;
  drives.Map('C', staging.Path());
  InstallOnDrive(drives);
  Sync(drives, "C:\\");
  if (::renameat2(AT_FDCWD, staging.Path().c_str(), AT_FDCWD, folder.c_str(), RENAME_NOREPLACE) !=
      0) {
    ThrowHostError(LastError(), "Cannot create " + folder.string());
  }
  staging.Keep();
  const FileDescriptor parent(::open(folder.parent_path().c_str(), O_RDONLY | O_DIRECTORY));
  if (parent.valid()) ::fsync(parent.get());
  return InstallResult::Installed;
}

// The repair of an installation that lost files: each is written whole under
// a name of its own beside its place and renamed into place, so a file is
// never seen half written, and only where it is missing, empty or too short.

using FileWriter = void (*)(DosDrives&, std::string_view);

struct InstalledFile {
  std::string name;       // in the installation folder
  std::uintmax_t fewest;  // bytes up to the end of the first record written
  FileWriter write;
};

std::vector<InstalledFile> InstalledFiles() {
  const auto nameOf = [](std::string_view path) {
    return std::string(path.substr(path.rfind('\\') + 1));
  };
  // A batch file with anything in it holds the user's lines.
  return {
      {nameOf(kGroupFilePath), kGroupSlot, WriteGroupFile},
      {nameOf(kConfigFilePath), static_cast<std::uintmax_t>(kFirstOptionRecord) * kConfigSlot,
       WriteConfigFile},
      {std::string(kBatchFileName), 1, WriteBatchFile},
      {ProgramFileName(1, WithPath::No), kProgramSlot, WriteExamplePrograms},
  };
}

// Where a repaired file is written before it is renamed into place; one an
// interrupted repair left is written over.
constexpr std::string_view kRepairFileName = "REPAIR.$$$";

bool FileMissing(const DosDrives& drives, std::string_view dosPath) {
  try {
    drives.Resolve(dosPath, PathUse::Existing);
    return false;
  } catch (const DosError& error) {
    if (error.number() == err::kFileNotFound || error.number() == err::kPathNotFound) return true;
    throw;
  }
}

// Nothing for a file that holds data, or for anything but a file in its place
// (a folder is not the repair's to replace).
std::optional<FileDamage> DamageOf(const DosDrives& drives, std::string_view dosPath,
                                   std::uintmax_t fewest) {
  if (FileMissing(drives, dosPath)) return FileDamage::Missing;
  if (!drives.IsFile(dosPath)) return std::nullopt;
  // O_PATH: a size to look at, nothing to read (and no pipe to hang on).
  const FileDescriptor fd = drives.Open(dosPath, O_PATH);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    ThrowHostError(LastError(), "Cannot read " + std::string(dosPath));
  }
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  if (status.st_size == 0) return FileDamage::Empty;
  if (static_cast<std::uintmax_t>(status.st_size) < fewest) return FileDamage::TooShort;
  return std::nullopt;
}

void RemoveIfThere(const DosDrives& drives, std::string_view dosPath) {
  const DriveEntry entry = drives.OpenEntry(dosPath, PathUse::Create);
  if (entry.exists && ::unlinkat(entry.folder.get(), entry.name.c_str(), 0) != 0 &&
      errno != ENOENT) {
    ThrowHostError(LastError(), "Cannot remove " + std::string(dosPath));
  }
}

// False when a file appeared in the missing one's place meanwhile: it stays.
bool PutInPlace(const DosDrives& drives, std::string_view from, std::string_view to,
                FileDamage damage) {
  const DriveEntry source = drives.OpenEntry(from, PathUse::Existing);
  const DriveEntry target = drives.OpenEntry(to, PathUse::Create);
  const unsigned flags = damage == FileDamage::Missing ? RENAME_NOREPLACE : 0;
  if (::renameat2(source.folder.get(), source.name.c_str(), target.folder.get(),
                  target.name.c_str(), flags) != 0) {
    if (errno == EEXIST) return false;
    ThrowHostError(LastError(), "Cannot write " + std::string(to));
  }
  ::fsync(target.folder.get());
  return true;
}

std::optional<RepairedFile> RepairFile(DosDrives& drives, const InstalledFile& file) {
  const std::string path = InInstallDirectory(file.name);
  const std::optional<FileDamage> damage = DamageOf(drives, path, file.fewest);
  if (!damage) return std::nullopt;
  const std::string scratch = InInstallDirectory(kRepairFileName);
  RemoveIfThere(drives, scratch);
  file.write(drives, scratch);
  Sync(drives, scratch);
  if (!PutInPlace(drives, scratch, path, *damage)) {
    RemoveIfThere(drives, scratch);
    return std::nullopt;
  }
  return RepairedFile{path, *damage};
}

}  // namespace

bool InstallInterrupted(const DosDrives& drives) {
  return !Exists(drives, kInstallDirectory) && HasStagingLeftover(drives);
}

InstallResult InstallMenu(DosDrives& drives) {
  const std::optional<fs::path> folder = drives.HostFolder('C');
  if (!folder) throw DosError(err::kDeviceUnavailable, "Drive C: is not mapped");
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(*folder, ec))) return InstallOnNewDrive(*folder);
  return InstallOnDrive(drives);
}

std::vector<RepairedFile> RepairMenu(DosDrives& drives) {
  std::vector<RepairedFile> written;
  for (const InstalledFile& file : InstalledFiles()) {
    if (std::optional<RepairedFile> repaired = RepairFile(drives, file)) {
      written.push_back(std::move(*repaired));
    }
  }
  return written;
}

bool BatchFileLost(const DosDrives& drives) {
  try {
    if (FileMissing(drives, kInstallDirectory) || drives.IsFile(kInstallDirectory)) return false;
    return DamageOf(drives, kBatchFilePath, 1).has_value();
  } catch (const DosError&) {
    // A failure to look (too many open files) is no lost file: the boot says
    // what failed and tries again.
    return false;
  }
}

std::string RepairLine(const RepairedFile& file) {
  constexpr std::string_view kWhy[] = {"it was missing", "it was empty",
                                       "it was too short to hold a record"};
  return "Wrote " + file.dosPath + " (" + std::string(kWhy[static_cast<int>(file.damage)]) + ")";
}

}  // namespace zeb
