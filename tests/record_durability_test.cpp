// SPDX-License-Identifier: GPL-2.0-or-later
// A record written is on the disk before Write returns, so what the screen
// then shows done survives a power cut. This test program has its own
// fdatasync, linked in place of the C library's, that notes each file synced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <vector>

#include "dos/drives/dos_drives.h"
#include "menu/data/record_file.h"
#include "support/test_pc.h"

namespace {

std::vector<ino_t> synced;  // the inode of each file synced, in order

}  // namespace

extern "C" int fdatasync(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0) synced.push_back(info.st_ino);
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

namespace zeb {
namespace {

ino_t Inode(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

TEST(RecordDurability, EachWriteIsSyncedBeforeItReturns) {
  test::TempFolder c;
  DosDrives drives;
  drives.Map('C', c.path());
  RecordFile file;
  file.Open(drives, "C:\\ZEBMENU.CFG", 30);
  const ino_t inode = Inode(c.path() / "ZEBMENU.CFG");
  synced.clear();
  std::size_t writes = 0;
  for (const int record : {7, 2, 40}) {  // in place, and growing the file
    file.Write(record, "secret");
    EXPECT_EQ(synced.size(), ++writes) << record;
    EXPECT_EQ(synced, std::vector<ino_t>(synced.size(), inode));
  }
  // A write refused writes nothing and syncs nothing.
  EXPECT_ANY_THROW(file.Write(3, std::string(40, 'x')));
  EXPECT_EQ(synced.size(), 3u);
}

TEST(RecordDurability, AFileItsCallerMakesDurableIsNotSyncedPerWrite) {
  test::TempFolder c;
  DosDrives drives;
  drives.Map('C', c.path());
  RecordFile file;
  file.Open(drives, "C:\\STAGED.DAT", 30, Durability::ByCaller);
  synced.clear();
  file.Write(1, "one");
  file.Write(2, "two");
  EXPECT_TRUE(synced.empty());
  // Opened again, as every maintenance write is, it syncs again.
  file.Close();
  file.Open(drives, "C:\\STAGED.DAT", 30);
  file.Write(3, "three");
  EXPECT_EQ(synced.size(), 1u);
}

}  // namespace
}  // namespace zeb
