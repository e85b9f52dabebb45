// SPDX-License-Identifier: GPL-2.0-or-later
// Nothing on a drive leads out of it: files opened, created, listed, renamed
// and run through the drive never touch what lies outside its folder, links
// planted inside it (also while the operation runs) notwithstanding.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dos/console/pipe_console.h"
#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"
#include "dos/shell/dir_listing.h"
#include "dos/shell/interpreter.h"
#include "menu/data/record_file.h"
#include "support/launch_fixture.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::ErrorOf;

constexpr std::string_view kSecret = "outside, never to be touched";
constexpr std::string_view kEvilBatch = "ECHO escaped\r\n";

// Drive C: with C:\ZEB\MENU and links to a folder beside it.
class Confinement : public ::testing::TestWithParam<Resolver> {
 protected:
  Confinement() {
    fs::create_directories(C() / "ZEB" / "MENU");
    fs::create_directory(Outside());
    test::Put(C() / "ZEB" / "MENU" / "ZEBMENU.DAT", "inside");
    test::Put(Outside() / "secret", kSecret);
    test::Put(Outside() / "evil.bat", kEvilBatch);
    fs::create_directory_symlink(Outside(), C() / "OUT");
    fs::create_symlink(Outside() / "secret", C() / "SECRET");
    fs::create_symlink(Outside() / "missing", C() / "DANGLING");
    fs::create_symlink("../../../" + Outside().filename().string() + "/secret",
                       C() / "ZEB" / "MENU" / "UPWARDS");
    fs::create_symlink(C() / "ZEB" / "MENU" / "ZEBMENU.DAT", C() / "ABSINNER");
    fs::create_symlink("ZEB/MENU/ZEBMENU.DAT", C() / "INNER");
    drives.Map('C', C());
    drives.SetResolver(GetParam());
  }
  // Outside and C: are siblings in one temporary folder.
  fs::path C() const { return top.path() / "C"; }
  fs::path Outside() const { return top.path() / "outside"; }
  // Fails the test when anything outside changed.
  void ExpectOutsideUntouched() const {
    EXPECT_EQ(test::Bytes(Outside() / "secret"), kSecret);
    EXPECT_EQ(test::Bytes(Outside() / "evil.bat"), kEvilBatch);
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(Outside())) {
      names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"evil.bat", "secret"}));
  }

  test::TempFolder top;
  DosDrives drives;
};

INSTANTIATE_TEST_SUITE_P(BothResolvers, Confinement,
                         ::testing::Values(Resolver::Kernel, Resolver::Walk));

std::string ReadAll(int fd) {
  std::string bytes(256, '\0');
  const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
  bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return bytes;
}

TEST_P(Confinement, OpensOnlyWhatLiesInside) {
  const struct {
    const char* dosPath;
    int flags;
    int error;  // 0: opens
  } cases[] = {
      {"C:\\SECRET", O_RDONLY, err::kPathNotFound},
      {"C:\\secret", O_WRONLY | O_TRUNC, err::kPathNotFound},
      {"C:\\DANGLING", O_WRONLY | O_CREAT, err::kPathNotFound},
      {"C:\\DANGLING", O_WRONLY | O_CREAT | O_EXCL, err::kPathNotFound},
      {"C:\\OUT\\SECRET", O_RDONLY, err::kPathNotFound},
      {"C:\\OUT\\NEW.DAT", O_WRONLY | O_CREAT, err::kPathNotFound},
      {"C:\\ZEB\\MENU\\UPWARDS", O_RDWR, err::kPathNotFound},
      {"C:\\ABSINNER", O_RDONLY, 0},
      {"C:\\INNER", O_RDWR, 0},
      {"C:\\ZEB\\MENU\\zebmenu.dat", O_RDONLY, 0},
  };
  for (const auto& c : cases) {
    if (c.error != 0) {
      EXPECT_EQ(ErrorOf([&] { drives.Open(c.dosPath, c.flags, 0600); }), c.error) << c.dosPath;
    } else {
      EXPECT_EQ(ReadAll(drives.Open(c.dosPath, c.flags).get()), "inside") << c.dosPath;
    }
  }
  const FileDescriptor made = drives.Open("C:\\zeb\\new.dat", O_WRONLY | O_CREAT | O_EXCL, 0600);
  EXPECT_TRUE(made.valid());
  EXPECT_TRUE(fs::is_regular_file(C() / "ZEB" / "NEW.DAT"));
  ExpectOutsideUntouched();
}

TEST_P(Confinement, EntriesAreTheLinksThemselves) {
  const DriveEntry link = drives.OpenEntry("C:\\secret", PathUse::Existing);
  EXPECT_EQ(link.name, "SECRET");
  EXPECT_TRUE(link.exists);
  ASSERT_EQ(::unlinkat(link.folder.get(), link.name.c_str(), 0), 0);
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(C() / "SECRET")));
  const DriveEntry fresh = drives.OpenEntry("C:\\ZEB\\menu\\new", PathUse::Create);
  EXPECT_EQ(fresh.name, "NEW");
  EXPECT_FALSE(fresh.exists);
  EXPECT_EQ(ErrorOf([&] { drives.OpenEntry("C:\\OUT\\SECRET", PathUse::Existing); }),
            err::kPathNotFound);
  EXPECT_EQ(ErrorOf([&] { drives.OpenEntry("C:\\", PathUse::Existing); }), err::kPathNotFound);
  ExpectOutsideUntouched();
}

TEST_P(Confinement, ListingShowsNothingOfWhatLiesOutside) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : drives.List("C:\\").entries) {
    names.push_back(entry.name);
    if (entry.name == "ABSINNER" || entry.name == "INNER") {
      EXPECT_EQ(entry.size, 6u) << entry.name;
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ABSINNER", "INNER", "ZEB"}));
  const std::vector<std::string> lines = DirListing(drives, "C:\\");
  for (const std::string& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  // The outside file's bytes are not counted either: two inner links of 6.
  EXPECT_EQ(lines.at(lines.size() - 2), "        3 file(s)             12 bytes");
  EXPECT_EQ(ErrorOf([&] { drives.List("C:\\OUT"); }), err::kPathNotFound);
}

// The interpreter's file commands on the same drive: DIR, CD and batch files
// named on a line or booted.
TEST_P(Confinement, TheInterpretersCommandsStayInside) {
  test::TestPc pc;
  fs::create_directory_symlink(Outside(), pc.CFolder() / "OUT");
  fs::create_symlink(Outside() / "evil.bat", pc.CFolder() / "EVIL.BAT");
  fs::create_symlink(Outside() / "evil.bat", pc.CFolder() / "AUTOEXEC.BAT");
  fs::create_symlink(Outside() / "secret", pc.CFolder() / "SECRET.TXT");
  pc.drives.SetResolver(GetParam());
  PipeConsole console(pc.machine);
  CommandInterpreter interpreter(pc.machine, pc.drives, console);
  interpreter.RunCommand("CD OUT");
  interpreter.RunCommand("DIR");
  interpreter.RunCommand("EVIL");
  EXPECT_EQ(pc.drives.CurrentPath(), "C:\\");
  std::string shown;
  for (const std::string& row : pc.TextRows()) shown += row + "\n";
  EXPECT_NE(shown.find("Invalid directory"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("SECRET"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("EVIL   "), std::string::npos) << shown;  // not listed
  EXPECT_EQ(shown.find("escaped"), std::string::npos) << shown;
  EXPECT_FALSE(pc.drives.IsFile("C:\\AUTOEXEC.BAT"));
  ExpectOutsideUntouched();
}

// A host program starts in the folder the interpreter opened beneath the
// drive, by its descriptor: with that folder swapped for a link to outside
// again and again, no start runs outside (pwd -P) or creates a file there.
TEST_P(Confinement, AHostProgramNeverStartsInAFolderSwappedForALink) {
  test::TestPc pc;
  pc.drives.SetResolver(GetParam());
  fs::create_directory(pc.CFolder() / "WORK");
  fs::create_directory_symlink(Outside(), pc.CFolder() / "SWAP");
  PipeConsole console(pc.machine);
  CommandInterpreter interpreter(pc.machine, pc.drives, console);
  interpreter.RunCommand("CD WORK");
  ASSERT_EQ(pc.drives.CurrentPath(), "C:\\WORK");
  const fs::path log = top.path() / "pwd.log";
  const std::string line = "sh -c \"touch zeb_here; pwd -P >> " + log.string() + "\"";

  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    const std::string work = (pc.CFolder() / "WORK").string();
    const std::string swap = (pc.CFolder() / "SWAP").string();
    while (!stop) ::renameat2(AT_FDCWD, work.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
  });
  // Enough starts that ran; the walk refuses most of them mid-swap.
  constexpr int kRan = 100;
  constexpr int kMostStarts = 10000;
  const auto ran = [&] {
    std::istringstream lines(test::Bytes(log));
    return static_cast<int>(std::count(std::istreambuf_iterator<char>(lines), {}, '\n'));
  };
  for (int i = 1; i <= kMostStarts && (i % 50 != 0 || ran() < kRan); ++i) {
    interpreter.RunCommand(line);
  }
  stop = true;
  swapper.join();

  const std::string inside = fs::canonical(pc.CFolder()).string() + "/";
  std::istringstream lines(test::Bytes(log));
  int started = 0, outside = 0;
  for (std::string folder; std::getline(lines, folder); ++started) {
    outside += folder.rfind(inside, 0) != 0;
  }
  EXPECT_GE(started, kRan);
  EXPECT_EQ(outside, 0) << "of " << started;
  ExpectOutsideUntouched();
}

// A record file swapped, while it is opened again and again, between a file and
// a link to a file outside: no slot is ever written outside.
TEST_P(Confinement, ARecordFileSwappedWithALinkIsNeverWrittenOutside) {
  const fs::path menu = C() / "ZEB" / "MENU";
  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    while (!stop) {
      std::error_code ignored;
      fs::create_symlink(Outside() / "secret", menu / "link.tmp", ignored);
      fs::rename(menu / "link.tmp", menu / "MEMORY.ZEB", ignored);
      test::Put(menu / "file.tmp", "");
      fs::rename(menu / "file.tmp", menu / "MEMORY.ZEB", ignored);
    }
  });
  constexpr int kOpens = 3000;
  int written = 0;
  for (int i = 0; i < kOpens; ++i) {
    try {
      RecordFile file;
      file.Open(drives, "C:\\ZEB\\MENU\\MEMORY.ZEB", 8);
      file.Write(1, "slot");
      ++written;
    } catch (const DosError&) {
      // Refused while the name was the link.
    }
  }
  stop = true;
  swapper.join();
  EXPECT_GT(written, 0);
  ExpectOutsideUntouched();
}

// The launch and Exit to DOS write the scratch file beside the batch file:
// a link planted at its name, to a file outside or to nothing, is replaced,
// never written through.
TEST_P(Confinement, ExitToDosNeverWritesThroughALink) {
  for (const fs::path& target : {Outside() / "secret", Outside() / "missing"}) {
    test::LaunchPc launch;
    launch.pc.drives.SetResolver(GetParam());
    fs::create_symlink(target, launch.MenuFolder() / "ZEBMENU.$$$");
    launch.Boot("click 100 107\nclick 100 51\nwait 3\n");
    EXPECT_EQ(launch.BatchFile(), "ZEBSTART\r\nC:\r\nCD\\\r\n") << target;
    EXPECT_EQ(launch.Count("exec CD\\"), 1) << target;
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(launch.MenuFolder() / "ZEBMENU.BAT")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(launch.MenuFolder() / "ZEBMENU.$$$")));
    ExpectOutsideUntouched();
  }
}

}  // namespace
}  // namespace zeb
