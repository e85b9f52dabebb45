// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>

#include "dos/drives/dos_drives.h"
#include "dos/shell/host_command.h"
#include "menu/data/entries.h"
#include "menu/data/record_file.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

using test::Bytes;
using test::Slot;

std::string Pad(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(width, ' ');
  return padded;
}

// A program record as the maintenance adds it, laid out field by field.
std::string Program(std::string_view name, std::string_view directory, std::string_view command) {
  return Pad(name, 21) + "1" + "C:" + Pad(directory, 21) + Pad(command, 21) + "00-00-0000" +
         Pad("", 8) + "00000000";
}

struct Entry {
  std::string bytes;
  fs::file_time_type mtime;
  fs::perms perms;
  bool operator==(const Entry&) const = default;
};

// Every entry below a folder: contents, modification times, permissions.
std::map<std::string, Entry> Snapshot(const fs::path& root) {
  std::map<std::string, Entry> entries;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    entries[fs::relative(item.path(), root).string()] = {
        item.is_regular_file() ? Bytes(item.path()) : "<folder>", item.last_write_time(),
        item.status().permissions()};
  }
  return entries;
}

class InstallTest : public ::testing::Test {
 protected:
  InstallTest() { drives.Map('C', c.path()); }
  fs::path Menu() const { return c.path() / "ZEB" / "MENU"; }

  test::TempFolder c;
  DosDrives drives;
};

TEST_F(InstallTest, EmptyDriveGetsExactlyTheExpectedFiles) {
  ASSERT_EQ(InstallMenu(drives), InstallResult::Installed);

  std::string groups = Slot(50, Pad("Zebworks", 21) + "1");
  for (int record = 2; record <= 15; ++record) groups += Slot(50, Pad("", 21) + "0");
  std::string config = std::string(30, '\0');  // record 1 is never written
  for (const char* option : {"OFF", "ON", "DATE", "ON", "OFF", "OFF"}) config += Slot(30, option);
  config += Slot(30, "        ") + Slot(30, "        ");
  const std::string programs[] = {
      Program("Files on drive C:", "", "sh -c \"ls;sleep 5\""),
      Program("Menu files", "ZEB\\MENU", "sh -c \"ls;sleep 5\""),
      Program("Disk space", "", "sh -c \"df;sleep 5\""),
      Program("System information", "", "sh -c \"uname;sleep 5\""),
      Program("Date and time", "", "sh -c \"date;sleep 5\""),
  };
  std::string group1;
  for (const std::string& program : programs) {
    ASSERT_EQ(program.size(), 92u);
    group1 += Slot(125, program);
  }

  const std::map<std::string, std::string> expected = {
      {"ZEB", "<folder>"},
      {"ZEB/MENU", "<folder>"},
      {"ZEB/MENU/ZEBMENU.DAT", groups},
      {"ZEB/MENU/ZEBMENU.CFG", config},
      {"ZEB/MENU/ZEBMENU.BAT", "ZEBSTART\r\n"},
      {"ZEB/MENU/ZEBMENU.MN1", group1},
  };
  std::map<std::string, std::string> found;
  for (const auto& [path, entry] : Snapshot(c.path())) found[path] = entry.bytes;
  EXPECT_EQ(found, expected);

  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  for (const char* name : {"ZEBMENU.CFG", "ZEBMENU.MN1", "ZEBMENU.DAT"}) {
    EXPECT_EQ(fs::status(Menu() / name).permissions() & fs::perms::all, ownerOnly) << name;
  }
}

TEST_F(InstallTest, InstalledDataReadsAsAUsableMenu) {
  InstallMenu(drives);
  RecordFile groups;
  groups.Open(drives, kGroupFilePath, kGroupSlot);
  EXPECT_TRUE(GroupEntry{groups.Read(1)}.InUse());
  for (int record = 2; record <= 15; ++record) EXPECT_TRUE(GroupEntry{groups.Read(record)}.Free());

  RecordFile config;
  config.Open(drives, kConfigFilePath, kConfigSlot);
  EXPECT_EQ(config.Read(3), "ON");
  EXPECT_EQ(config.Read(4), "DATE");
  EXPECT_EQ(PadRight(config.Read(8), 8), "        ");

  RecordFile programs;
  programs.Open(drives, ProgramFileName(1, WithPath::Yes), kProgramSlot);
  int inUse = 0;
  for (int record = 1; record <= 15; ++record) {
    const ProgramEntry entry{programs.Read(record)};
    if (!entry.InUse()) continue;
    ++inUse;
    EXPECT_EQ(entry.Drive(), "C:");
    EXPECT_FALSE(entry.HasPassword());
    EXPECT_EQ(entry.Count(), 0);
    // The directory exists on C: (the launch changes to it).
    DosDrives launch;
    launch.Map('C', c.path());
    EXPECT_NO_THROW(launch.ChangeDirectory("C:\\" + entry.Directory())) << entry.Name();
    // Every program the command runs is on this machine: the program the
    // interpreter starts, and those of the shell line it is given.
    const std::vector<std::string> arguments = HostArguments(entry.Command());
    ASSERT_FALSE(arguments.empty()) << entry.Name();
    std::istringstream parts(arguments.size() == 3 && arguments[1] == "-c"
                                 ? arguments[0] + ";" + arguments[2]
                                 : arguments[0]);
    for (std::string part; std::getline(parts, part, ';');) {
      const std::string program = part.substr(part.find_first_not_of(' '));
      const std::string word = program.substr(0, program.find(' '));
      const std::string check = "command -v '" + word + "' >/dev/null";
      EXPECT_EQ(std::system(check.c_str()), 0) << word;
    }
  }
  EXPECT_GE(inUse, 3);
}

TEST_F(InstallTest, SecondRunChangesNothing) {
  ASSERT_EQ(InstallMenu(drives), InstallResult::Installed);
  // The user's own changes must survive as well.
  {
    RecordFile config;
    config.Open(drives, kConfigFilePath, kConfigSlot);
    config.Write(3, "OFF");
  }
  const auto before = Snapshot(c.path());
  EXPECT_EQ(InstallMenu(drives), InstallResult::AlreadyThere);
  EXPECT_EQ(Snapshot(c.path()), before);
}

TEST_F(InstallTest, AnInstallationInAnyCaseIsLeftAlone) {
  fs::create_directories(c.path() / "zeb" / "Menu");
  EXPECT_EQ(InstallMenu(drives), InstallResult::AlreadyThere);
  EXPECT_TRUE(fs::is_empty(c.path() / "zeb" / "Menu"));
  EXPECT_FALSE(fs::exists(c.path() / "ZEB"));
}

TEST_F(InstallTest, InstallsIntoAnExistingZebFolder) {
  fs::create_directories(c.path() / "zeb");
  EXPECT_EQ(InstallMenu(drives), InstallResult::Installed);
  EXPECT_TRUE(fs::exists(c.path() / "zeb" / "MENU" / "ZEBMENU.DAT"));
  EXPECT_FALSE(fs::exists(c.path() / "ZEB"));
}

TEST_F(InstallTest, CreatesAMissingDriveFolder) {
  DosDrives fresh;
  fresh.Map('C', c.path() / "data" / "zebmenu" / "C");
  EXPECT_EQ(InstallMenu(fresh), InstallResult::Installed);
  EXPECT_TRUE(fs::exists(c.path() / "data/zebmenu/C/ZEB/MENU/ZEBMENU.BAT"));
}

// A staging name taken by a link or by a folder of the user's is not the
// install's: nothing it leads to or holds is removed, and the install goes on.
TEST_F(InstallTest, WhatHoldsAStagingNameIsLeftAlone) {
  fs::create_directories(c.path() / "DATA");
  fs::create_directories(c.path() / "ZEB" / "MENU.$$$OWN123");
  for (const char* name : {"ZEBMENU.DAT", "NOTES.TXT"}) {
    test::Put(c.path() / "DATA" / name, "the user's");
    test::Put(c.path() / "ZEB" / "MENU.$$$OWN123" / name, "the user's");
  }
  fs::create_directory_symlink("../DATA", c.path() / "ZEB" / "MENU.$$$");
  fs::create_directory_symlink("../DATA", c.path() / "ZEB" / "MENU.$$$LINK12");
  const auto before = Snapshot(c.path() / "DATA");

  EXPECT_EQ(InstallMenu(drives), InstallResult::Installed);
  EXPECT_EQ(Snapshot(c.path() / "DATA"), before);
  EXPECT_TRUE(fs::is_symlink(c.path() / "ZEB" / "MENU.$$$"));
  for (const char* name : {"ZEBMENU.DAT", "NOTES.TXT"}) {
    EXPECT_EQ(Bytes(c.path() / "ZEB" / "MENU.$$$OWN123" / name), "the user's") << name;
  }
  EXPECT_EQ(Bytes(Menu() / "ZEBMENU.BAT"), "ZEBSTART\r\n");
  EXPECT_EQ(InstallMenu(drives), InstallResult::AlreadyThere);
}

// The staging folder an interrupted install left is the install's own: it is
// removed, and a start sees the install as interrupted only while it is there.
TEST_F(InstallTest, AStagingFolderLeftBehindIsRemoved) {
  EXPECT_FALSE(InstallInterrupted(drives));
  fs::create_directories(c.path() / "ZEB" / "MENU.$$$K3J9QZ");
  test::Put(c.path() / "ZEB" / "MENU.$$$K3J9QZ" / "ZEBMENU.DAT", "half");
  fs::create_directory_symlink("../DATA", c.path() / "ZEB" / "MENU.$$$");
  EXPECT_TRUE(InstallInterrupted(drives));
  EXPECT_EQ(InstallMenu(drives), InstallResult::Installed);
  EXPECT_FALSE(fs::exists(c.path() / "ZEB" / "MENU.$$$K3J9QZ"));
  EXPECT_FALSE(InstallInterrupted(drives));
  // A link alone is no interrupted install.
  fs::remove_all(Menu());
  EXPECT_FALSE(InstallInterrupted(drives));
}

// A new C: folder is staged under a name of its own: a folder beside it by
// any name the old staging used is the user's and stays whole.
TEST_F(InstallTest, AFolderBesideANewDriveIsLeftAlone) {
  for (const char* beside : {"C.$$$", "C.$$$AAAAAA"}) {
    fs::create_directories(c.path() / "data" / beside / "work");
    test::Put(c.path() / "data" / beside / "work" / "letter.txt", "the user's");
  }
  DosDrives fresh;
  fresh.Map('C', c.path() / "data" / "C");
  EXPECT_EQ(InstallMenu(fresh), InstallResult::Installed);
  EXPECT_TRUE(fs::exists(c.path() / "data/C/ZEB/MENU/ZEBMENU.BAT"));
  for (const char* beside : {"C.$$$", "C.$$$AAAAAA"}) {
    EXPECT_EQ(Bytes(c.path() / "data" / beside / "work" / "letter.txt"), "the user's") << beside;
  }
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(c.path() / "data")) ++entries;
  EXPECT_EQ(entries, 3u) << "no staging folder stays";
}

}  // namespace
}  // namespace zeb
