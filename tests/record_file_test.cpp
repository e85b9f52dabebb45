// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

using test::Bytes;
using test::ErrorOf;
using test::Put;
using test::Slot;

// Checks record files down to their bytes on the host disk. A file is a row of equal slots, each a
// two-byte length with the low byte first, then the text, then padding; record N starts at (N - 1)
// times the slot size. Tests either write through a RecordFile and inspect the raw bytes, or lay
// the bytes by hand and read them through it. Failures are compared as DOS error numbers. Each
// test gets its own temporary folder, so no file carries over.
class RecordFileTest : public ::testing::Test {
 protected:
  // Only names the path; the file exists once a test puts it there or opens it.
  fs::path File() const { return folder.path() / "DATA.DAT"; }
  test::TempFolder folder;
};

// Record 2 is never written here, so its ten bytes must be zeros. The expected strings carry
// explicit lengths because the zero high byte would otherwise end them, and the literals are split
// so that A and B are not read as hex digits of the escape.
TEST_F(RecordFileTest, WrittenFileHasTheSlotLayoutByteForByte) {
  RecordFile file;
  file.OpenHost(File(), 10);
  file.Write(1, "AB");
  file.Write(3, "xyz");
  // On disk before Close: each write goes through.
  EXPECT_EQ(Bytes(File()), std::string("\x02\x00"
                                       "AB",
                                       4) +
                               std::string(6, '\0') + std::string(10, '\0') +
                               std::string("\x03\x00"
                                           "xyz",
                                           5) +
                               std::string(5, '\0'));
  // An empty text must also wipe the old one, not just set the length to 0.
  file.Write(1, "");
  EXPECT_EQ(Bytes(File()).substr(0, 10), std::string(10, '\0'));
  file.Write(2, std::string(8, '\xB3'));  // slot size minus 2, code page 437 bytes
  EXPECT_EQ(Bytes(File()).substr(10, 10), std::string("\x08\x00", 2) + std::string(8, '\xB3'));
  EXPECT_EQ(Bytes(File()).size(), 30u);
}

TEST_F(RecordFileTest, LengthAbove255UsesTheHighByte) {
  RecordFile file;
  file.OpenHost(File(), 400);
  const std::string text(300, 'q');
  file.Write(1, text);
  const std::string bytes = Bytes(File());
  ASSERT_EQ(bytes.size(), 400u);
  // 300 is 0x12C, so the low byte is 0x2C and the high byte is 1.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 300 & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 300 >> 8);
  EXPECT_EQ(file.Read(1), text);
}

TEST_F(RecordFileTest, HandLaidFileReadsBack) {
  // Padding after the text is never read; a length that the slot cannot hold
  // marks a damaged slot, which reads as empty; the last slot is partial.
  Put(File(), Slot(10, "Hello", '#') + Slot(10, "") + Slot(10, "12345678") +
                  std::string("\xFF\x00"
                              "abcdefgh",
                              10) +
                  std::string("\x09\x00"
                              "abcdefgh",
                              10) +
                  Slot(10, "cut").substr(0, 7));
  RecordFile file;
  file.OpenHost(File(), 10);
  // Records 4 and 5 claim 255 and 9 bytes where a slot of 10 holds at most 8. Record 6 has only 7
  // of its 10 bytes and reads as empty even though "cut" is all there. Records 7 and 8 lie past
  // the end.
  const char* expected[] = {"Hello", "", "12345678", "", "", "", "", ""};
  for (int record = 1; record <= 8; ++record) {
    EXPECT_EQ(file.Read(record), expected[record - 1]) << "record " << record;
  }
  // Binary bytes, NUL included, come back unchanged.
  const std::string binary("\x00\x01\xFF\x80\r\n", 6);
  file.Write(2, binary);
  EXPECT_EQ(file.Read(2), binary);
}

TEST_F(RecordFileTest, ReadingBeyondTheEndGivesEmptyAndChangesNothing) {
  Put(File(), Slot(50, "one"));
  RecordFile file;
  file.OpenHost(File(), 50);
  // The largest record number puts the offset near 107 billion, which does not fit in 32 bits.
  for (int record : {2, 3, 15, 1000, 2147483647}) EXPECT_EQ(file.Read(record), "") << record;
  EXPECT_EQ(Bytes(File()), Slot(50, "one"));
}

TEST_F(RecordFileTest, TooLongTextFailsWith59AndWritesNothing) {
  Put(File(), Slot(10, "keep"));
  RecordFile file;
  file.OpenHost(File(), 10);
  EXPECT_EQ(ErrorOf([&] { file.Write(1, "123456789"); }), err::kBadRecordLength);
  // Record 5 lies past the end, so the length must be checked before the file grows; otherwise the
  // refused write would leave empty slots behind.
  EXPECT_EQ(ErrorOf([&] { file.Write(5, std::string(200, 'x')); }), err::kBadRecordLength);
  EXPECT_EQ(Bytes(File()), Slot(10, "keep"));
  EXPECT_EQ(file.Read(1), "keep");
}

TEST_F(RecordFileTest, WritingPastTheEndLeavesSkippedSlotsEmpty) {
  // A partial last slot (it reads as empty) is part of what is skipped over.
  Put(File(), Slot(10, "first", '#') + std::string("\x03\x00"
                                                   "ab",
                                                   4));
  RecordFile file;
  file.OpenHost(File(), 10);
  // The file grows from 14 to 40 bytes, and the 4 stray bytes of slot 2 must be zeroed too. Left
  // in place, their length of 3 would become valid once the slot is full, and record 2 would read
  // as "ab" and a zero byte.
  file.Write(4, "four");
  EXPECT_EQ(Bytes(File()), Slot(10, "first", '#') + std::string(20, '\0') + Slot(10, "four"));
  EXPECT_EQ(file.Read(1), "first");
  EXPECT_EQ(file.Read(2), "");
  EXPECT_EQ(file.Read(3), "");
  EXPECT_EQ(file.Read(4), "four");
}

TEST_F(RecordFileTest, BadRecordNumbersAndClosedFilesFail) {
  RecordFile file;
  EXPECT_EQ(ErrorOf([&] { file.Read(1); }), err::kBadFileNumber);
  EXPECT_EQ(ErrorOf([&] { file.Write(1, "x"); }), err::kBadFileNumber);
  file.OpenHost(File(), 10);
  // Records count from 1, so 0 is already out of range.
  EXPECT_EQ(ErrorOf([&] { file.Read(0); }), err::kBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { file.Write(-1, "x"); }), err::kBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { file.OpenHost(File(), 10); }), err::kFileAlreadyOpen);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ErrorOf([&] { file.Read(1); }), err::kBadFileNumber);
  // A slot of one byte has no room for the two-byte length.
  EXPECT_EQ(ErrorOf([&] { RecordFile().OpenHost(File(), 1); }), err::kBadRecordLength);
}

TEST_F(RecordFileTest, OpenCreatesAMissingFileEmptyAndOwnerOnly) {
  RecordFile file;
  file.OpenHost(File(), 30);
  ASSERT_TRUE(fs::exists(File()));
  EXPECT_EQ(fs::file_size(File()), 0u);
  // The mask drops any file type or unknown bits, so the comparison covers permissions alone and
  // fails if group or others gain access.
  EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(file.Read(1), "");
  EXPECT_EQ(file.SlotSize(), 30);
}

TEST_F(RecordFileTest, OpenThroughTheDrivesFindsOrCreatesTheName) {
  fs::create_directories(folder.path() / "ZEB" / "MENU");
  Put(folder.path() / "ZEB" / "MENU" / "ZEBMENU.DAT", Slot(50, "group"));
  DosDrives drives;
  drives.Map('C', folder.path());
  RecordFile groups;
  // The lower-case name must find the existing upper-case file; a new empty one would read as ""
  // instead of "group".
  groups.Open(drives, "c:\\zeb\\menu\\zebmenu.dat", 50);
  EXPECT_EQ(groups.Read(1), "group");
  RecordFile config;
  // A file that has to be created gets its name in upper case on the host. Missing folders, by
  // contrast, are not created, as the C:\NOPE case shows.
  config.Open(drives, "c:\\zeb\\menu\\ZebMenu.Cfg", 30);
  EXPECT_TRUE(fs::exists(folder.path() / "ZEB" / "MENU" / "ZEBMENU.CFG"));
  RecordFile missing;
  EXPECT_EQ(ErrorOf([&] { missing.Open(drives, "C:\\NOPE\\ZEBMENU.DAT", 50); }),
            err::kPathNotFound);
  EXPECT_FALSE(missing.IsOpen());
}

TEST_F(RecordFileTest, HostFailuresBecomeErrorNumbers) {
  RecordFile file;
  // The path is the folder itself, which exists but cannot be opened as a file.
  EXPECT_EQ(ErrorOf([&] { file.OpenHost(folder.path(), 10); }), err::kPathFileAccessError);
  EXPECT_FALSE(file.IsOpen());
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const fs::path locked = folder.path() / "locked";
  fs::create_directory(locked);
  // Without the owner's write bit the folder can be searched but takes no new file, so it is the
  // creation that fails.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(ErrorOf([&] { file.OpenHost(locked / "NEW.DAT", 10); }), err::kPermissionDenied);
}

TEST_F(RecordFileTest, MovesTheOpenFile) {
  RecordFile first;
  first.OpenHost(File(), 10);
  first.Write(1, "moved");
  RecordFile second(std::move(first));
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(second.Read(1), "moved");
  EXPECT_EQ(second.SlotSize(), 10);
  RecordFile third;
  third.OpenHost(folder.path() / "OTHER.DAT", 20);
  // The target is already open on another file with slots of 20, so the assignment must replace
  // both its file and its slot size, and leave the source closed.
  third = std::move(second);
  EXPECT_EQ(third.Read(1), "moved");
  EXPECT_EQ(third.SlotSize(), 10);
  EXPECT_FALSE(second.IsOpen());
}

}  // namespace
}  // namespace zeb
