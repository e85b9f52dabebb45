// SPDX-License-Identifier: GPL-2.0-or-later
// `zebmenu install` on an installation that lost files: each missing, empty or
// cut-short file comes back as a fresh installation has it, and nothing that
// holds the user's data is written; a start without the batch file does the
// same and the menu comes up.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dos/drives/dos_drives.h"
#include "menu/data/entries.h"
#include "menu/data/install.h"
#include "menu/data/record_file.h"
#include "support/launch_fixture.h"
#include "support/menu_screen.h"
#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

struct Entry {
  std::string bytes;
  fs::file_time_type mtime;
  bool operator==(const Entry&) const = default;
};

// Every file below a folder with its contents and modification time.
std::map<std::string, Entry> Snapshot(const fs::path& root) {
  std::map<std::string, Entry> entries;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    entries[fs::relative(item.path(), root).string()] = {Bytes(item.path()),
                                                         item.last_write_time()};
  }
  return entries;
}

enum class Damage { Remove, Empty, Cut };

// An installation with the user's own group and programs in it.
class InstallRepair : public ::testing::Test {
 protected:
  InstallRepair() {
    drives.Map('C', c.path());
    EXPECT_EQ(InstallMenu(drives), InstallResult::Installed);
    RecordFile groups;
    groups.Open(drives, kGroupFilePath, kGroupSlot);
    groups.Write(2, NewGroupText("Games"));
    RecordFile mine;
    mine.Open(drives, ProgramFileName(2, WithPath::Yes), kProgramSlot);
    mine.Write(1, NewProgramText("Doom", "C:", "GAMES", "doom", ""));
    RecordFile examples;
    examples.Open(drives, ProgramFileName(1, WithPath::Yes), kProgramSlot);
    examples.Write(6, NewProgramText("Editor", "C:", "", "vi", ""));
  }
  fs::path Menu() const { return c.path() / "ZEB" / "MENU"; }

  void Spoil(const std::string& name, Damage damage) const {
    const fs::path file = Menu() / name;
    if (damage == Damage::Remove) {
      fs::remove(file);
    } else {
      // Cut: a torn first record.
      fs::resize_file(file, damage == Damage::Empty ? 0 : 7);
    }
  }

  test::TempFolder c;
  DosDrives drives;
};

// What a fresh installation holds, file by file.
std::map<std::string, std::string> FreshFiles() {
  test::TempFolder fresh;
  DosDrives drives;
  drives.Map('C', fresh.path());
  InstallMenu(drives);
  std::map<std::string, std::string> files;
  for (const auto& [path, entry] : Snapshot(fresh.path() / "ZEB" / "MENU"))
    files[path] = entry.bytes;
  return files;
}

TEST_F(InstallRepair, EachLostFileComesBackWholeAndTheOthersStayAsTheyWere) {
  const std::map<std::string, std::string> fresh = FreshFiles();
  const struct {
    std::string name;
    Damage damage;
    FileDamage reported;
  } cases[] = {
      {"ZEBMENU.DAT", Damage::Remove, FileDamage::Missing},
      {"ZEBMENU.DAT", Damage::Empty, FileDamage::Empty},
      {"ZEBMENU.DAT", Damage::Cut, FileDamage::TooShort},
      {"ZEBMENU.CFG", Damage::Remove, FileDamage::Missing},
      {"ZEBMENU.CFG", Damage::Empty, FileDamage::Empty},
      {"ZEBMENU.CFG", Damage::Cut, FileDamage::TooShort},
      {"ZEBMENU.BAT", Damage::Remove, FileDamage::Missing},
      {"ZEBMENU.BAT", Damage::Empty, FileDamage::Empty},
      {"ZEBMENU.MN1", Damage::Remove, FileDamage::Missing},
      {"ZEBMENU.MN1", Damage::Empty, FileDamage::Empty},
      {"ZEBMENU.MN1", Damage::Cut, FileDamage::TooShort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(static_cast<int>(c.damage)));
    Spoil(c.name, c.damage);
    std::map<std::string, Entry> before = Snapshot(Menu());
    before.erase(c.name);

    const std::vector<RepairedFile> written = RepairMenu(drives);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].dosPath, "C:\\ZEB\\MENU\\" + c.name);
    EXPECT_EQ(written[0].damage, c.reported);

    std::map<std::string, Entry> after = Snapshot(Menu());
    EXPECT_EQ(after.at(c.name).bytes, fresh.at(c.name));
    after.erase(c.name);
    EXPECT_EQ(after, before);  // the user's groups and programs, times and all
  }
}

TEST_F(InstallRepair, ACompleteInstallationAndFilesWithDataAreLeftAlone) {
  const std::map<std::string, Entry> complete = Snapshot(c.path());
  EXPECT_TRUE(RepairMenu(drives).empty());
  EXPECT_EQ(Snapshot(c.path()), complete);

  // A batch file of the user's own, however short, and a first record whole.
  test::Put(Menu() / "ZEBMENU.BAT", "X");
  fs::resize_file(Menu() / "ZEBMENU.DAT", kGroupSlot);
  // A folder in a file's place is not the repair's to replace.
  fs::remove(Menu() / "ZEBMENU.CFG");
  fs::create_directory(Menu() / "ZEBMENU.CFG");
  const std::map<std::string, Entry> before = Snapshot(c.path());
  EXPECT_TRUE(RepairMenu(drives).empty());
  EXPECT_EQ(Snapshot(c.path()), before);
  EXPECT_FALSE(BatchFileLost(drives));
}

TEST_F(InstallRepair, WhatAnInterruptedRepairLeftIsWrittenOverAndGone) {
  test::Put(Menu() / "REPAIR.$$$", std::string(5000, 'j'));
  fs::remove(Menu() / "ZEBMENU.BAT");
  EXPECT_TRUE(BatchFileLost(drives));
  EXPECT_EQ(RepairMenu(drives).size(), 1u);
  EXPECT_EQ(Bytes(Menu() / "ZEBMENU.BAT"), "ZEBSTART\r\n");
  EXPECT_FALSE(fs::exists(Menu() / "REPAIR.$$$"));
  EXPECT_FALSE(BatchFileLost(drives));
}

TEST_F(InstallRepair, OnlyAnInstallationFolderWithoutItsBatchFileHasLostIt) {
  fs::remove(Menu() / "ZEBMENU.BAT");
  EXPECT_TRUE(BatchFileLost(drives));
  test::Put(Menu() / "ZEBMENU.BAT", "");
  EXPECT_TRUE(BatchFileLost(drives));
  fs::remove_all(Menu());
  EXPECT_FALSE(BatchFileLost(drives));  // no installation: nothing to complete
}

// As a user meets it, through zebmenu itself.
class InstallRepairRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(C());
    ASSERT_EQ(Zebmenu({"install"}).status, 0);
    RecordFile groups;
    groups.OpenHost(C() / "ZEB" / "MENU" / "ZEBMENU.DAT", kGroupSlot);
    groups.Write(2, NewGroupText("Games"));
  }
  fs::path C() const { return work.path() / "C d'x"; }  // a blank and a quote to quote
  test::ZebmenuRun Zebmenu(std::vector<std::string> args) const {
    args.push_back("--drive");
    args.push_back("C=" + C().string());
    return test::RunZebmenu(args, 30);
  }
  test::ZebmenuRun Headless(const std::string& script) const {
    test::Put(work.path() / "script", script);
    return Zebmenu({"--headless", "--script", (work.path() / "script").string()});
  }

  test::TempFolder work;
};

TEST_F(InstallRepairRun, InstallSaysWhatItWroteOrThatNothingWasMissing) {
  fs::remove(C() / "ZEB" / "MENU" / "ZEBMENU.BAT");
  test::Put(C() / "ZEB" / "MENU" / "ZEBMENU.CFG", "");
  const test::ZebmenuRun repaired = Zebmenu({"install"});
  EXPECT_EQ(repaired.status, 0);
  EXPECT_EQ(repaired.output,
            "Wrote C:\\ZEB\\MENU\\ZEBMENU.CFG (it was empty)\n"
            "Wrote C:\\ZEB\\MENU\\ZEBMENU.BAT (it was missing)\n");
  const test::ZebmenuRun again = Zebmenu({"install"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.output, "ZEB Menu is already installed and complete in " +
                              (C() / "ZEB" / "MENU").string() + "\n");
}

TEST_F(InstallRepairRun, ABatchFileDeletedAtThePromptIsBackAtTheNextStart) {
  const std::string toDos = test::ClickOn(Region::ExitToDos);
  const test::ZebmenuRun deleting = Headless("expect Games\n" + toDos +
                                             "expect \"C:\\\\\"\n"
                                             "key \"DEL \\\\ZEB\\\\MENU\\\\ZEBMENU.BAT\" enter\n"
                                             "key \"EXIT\" enter\n");
  ASSERT_EQ(deleting.status, 0) << deleting.errors;
  ASSERT_FALSE(fs::exists(C() / "ZEB" / "MENU" / "ZEBMENU.BAT"));

  // `expect` ends the run with an error when the menu does not come up.
  const test::ZebmenuRun start = Headless("expect Games\nexpect Zebworks\nquit\n");
  EXPECT_EQ(start.status, 0) << start.errors;
  EXPECT_EQ(start.errors, "zebmenu: Wrote C:\\ZEB\\MENU\\ZEBMENU.BAT (it was missing)\n");
}

TEST_F(InstallRepairRun, NothingToStartNamesTheRepairWithTheDriveInUse) {
  fs::remove_all(C() / "ZEB" / "MENU");
  const fs::path page = work.path() / "page.txt";
  const test::ZebmenuRun run =
      Headless("expect \"nothing to start\"\ndump-text \"" + page.string() + "\"\nquit\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  // The rows run on without their line ends: the hint wraps at the page's edge.
  std::string shown;
  for (const char c : Bytes(page)) {
    if (c != '\n') shown += c;
  }
  std::string quoted;  // the host shell's quoting of the drive setting
  for (const char c : "C=" + C().string())
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  EXPECT_NE(shown.find("nothing to start.   "), std::string::npos) << shown;
  EXPECT_NE(shown.find("`zebmenu install --drive '" + quoted +
                       "'` on the host repairs the installation."),
            std::string::npos)
      << shown;
}

}  // namespace
}  // namespace zeb
