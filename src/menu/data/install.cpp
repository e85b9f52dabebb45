#include "menu/data/install.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "dos/dos_drives.h"
#include "dos/dos_error.h"
#include "menu/data/entries.h"
#include "menu/data/record_file.h"

namespace zeb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstGroupName = "Zebworks";
constexpr std::string_view kNoPassword = "        ";

// Configuration records 2 to 7: AutoDate, Memory, list column, screen savers,
// configuration password, DOS password.
constexpr std::array<std::string_view, 6> kOptions = {"OFF", "ON", "DATE", "ON", "OFF", "OFF"};
constexpr int kFirstOptionRecord = cfg::kAutoDate;
static_assert(kFirstOptionRecord + kOptions.size() - 1 == cfg::kPasswordDos);

// Example programs of group 1, run by /bin/sh in their directory on any Linux
// machine; the pause keeps the output readable before the menu comes back.
struct Example {
  std::string_view name, directory, command;
};
constexpr std::array<Example, 5> kExamples = {{
    {"Files on drive C:", "", "ls -l; sleep 5"},
    {"Menu files", "ZEB\\MENU", "ls -l; sleep 5"},
    {"Disk space", "", "df -h; sleep 5"},
    {"System information", "", "uname -a; sleep 5"},
    {"Date and time", "", "date; sleep 5"},
}};
static_assert(kExamples.size() <= 15);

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
  std::error_code ec;
  fs::create_directory(drives.Resolve(dosPath, PathUse::Create), ec);
  if (ec) ThrowHostError(ec, "Cannot create " + std::string(dosPath));
}

void WriteGroupFile(DosDrives& drives) {
  RecordFile file;
  file.Open(drives, kGroupFilePath, kGroupSlot);
  file.Write(1, NewGroupText(kFirstGroupName));
  for (int record = 2; record <= kGroupCount; ++record) file.Write(record, DeletedGroupText(""));
  file.Close();
}

void WriteConfigFile(DosDrives& drives) {
  RecordFile file;
  file.Open(drives, kConfigFilePath, kConfigSlot);
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    file.Write(kFirstOptionRecord + static_cast<int>(i), kOptions[i]);
  }
  file.Write(cfg::kDosPassword, kNoPassword);
  file.Write(cfg::kConfigPassword, kNoPassword);
  file.Close();
}

void WriteExamplePrograms(DosDrives& drives) {
  RecordFile file;
  file.Open(drives, ProgramFileName(1, WithPath::Yes), kProgramSlot);
  int record = 1;
  for (const Example& example : kExamples) {
    file.Write(record++,
               NewProgramText(example.name, "C:", example.directory, example.command, ""));
  }
  file.Close();
}

// The batch file starts with the line that starts the menu.
void WriteBatchFile(const DosDrives& drives) {
  const fs::path path = drives.Resolve(kBatchFilePath, PathUse::Create);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << kStartWord << "\r\n";
  out.close();
  if (!out)
    ThrowHostError(std::error_code(errno, std::generic_category()),
                   "Cannot write " + path.string());
}

}  // namespace

InstallResult InstallMenu(DosDrives& drives) {
  const std::optional<fs::path> folder = drives.HostFolder('C');
  if (!folder) throw DosError(err::kDeviceUnavailable, "Drive C: is not mapped");
  std::error_code ec;
  fs::create_directories(*folder, ec);
  if (ec) ThrowHostError(ec, "Cannot create " + folder->string());
  if (Exists(drives, kInstallDirectory)) return InstallResult::AlreadyThere;
  MakeFolder(drives, kZebDirectory);
  MakeFolder(drives, kInstallDirectory);
  WriteGroupFile(drives);
  WriteConfigFile(drives);
  WriteBatchFile(drives);
  WriteExamplePrograms(drives);
  return InstallResult::Installed;
}

}  // namespace zeb
