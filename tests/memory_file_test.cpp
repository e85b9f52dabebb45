// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/memory_file.h"

#include <gtest/gtest.h>

#include "dos/drives/dos_drives.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

using test::Bytes;
using test::Put;

// Pins down how the remembered group number is kept as text in a file of the menu's installation
// directory. The fixture maps a temporary folder as C: and makes ZEB\MENU current; the tests then
// write or read through the DOS drives and compare the bytes of the host file. Slot10 builds the
// expected record, so a change of record length or number format shows up as a byte mismatch.
std::string Slot10(std::string_view text) {
  return test::Slot(10, text);
}

class MemoryFileTest : public ::testing::Test {
 protected:
  MemoryFileTest() {
    fs::create_directories(c.path() / "ZEB" / "MENU");
    drives.Map('C', c.path());
    drives.ChangeDirectory("C:\\ZEB\\MENU");
  }
  fs::path Menu() const { return c.path() / "ZEB" / "MENU"; }

  test::TempFolder c;
  DosDrives drives;
};

TEST_F(MemoryFileTest, WritesTheGroupAsNumberTextInRecord1) {
  WriteRememberedGroup(drives, 12);
  EXPECT_EQ(Bytes(Menu() / "MEMORY.ZEB"), Slot10(" 12"));
  EXPECT_EQ(ReadRememberedGroup(drives), 12);
  WriteRememberedGroup(drives, 0);
  EXPECT_EQ(Bytes(Menu() / "MEMORY.ZEB"), Slot10(" 0"));
  EXPECT_EQ(ReadRememberedGroup(drives), 0);
}

TEST_F(MemoryFileTest, ReadsTheExistingFileInAnyCase) {
  // Numbers beyond 16 bits are held at the limits: " 70000" reads as 32767 and "-70000" as -32768,
  // while empty text and "x" give 0.
  const struct {
    std::string text;
    int group;
  } cases[] = {{" 3", 3}, {" 12", 12}, {"", 0}, {" 70000", 32767}, {"-70000", -32768}, {"x", 0}};
  for (const auto& c : cases) {
    Put(Menu() / "Memory.zeb", Slot10(c.text));
    EXPECT_EQ(ReadRememberedGroup(drives), c.group) << c.text;
  }
  // Reading must not leave a second file in upper case, and the write below has to reuse
  // Memory.zeb.
  EXPECT_FALSE(fs::exists(Menu() / "MEMORY.ZEB"));
  WriteRememberedGroup(drives, 4);
  EXPECT_EQ(Bytes(Menu() / "Memory.zeb"), Slot10(" 4"));
}

TEST_F(MemoryFileTest, AMissingFileReadsAsNoGroup) {
  EXPECT_EQ(ReadRememberedGroup(drives), 0);
}

TEST_F(MemoryFileTest, StaysInTheInstallationDirectoryWhateverIsCurrent) {
  test::TempFolder d;
  drives.Map('D', d.path());
  // With the root of C: current, a write relative to the current directory would land in
  // C:\MEMORY.ZEB, which is checked below.
  drives.ChangeDirectory("\\");
  WriteRememberedGroup(drives, 7);
  drives.SetCurrentDrive('D');  // as after "D:" at the DOS Shell prompt
  WriteRememberedGroup(drives, 9);
  EXPECT_FALSE(fs::exists(c.path() / "MEMORY.ZEB"));
  EXPECT_TRUE(fs::is_empty(d.path()));
  EXPECT_EQ(Bytes(Menu() / "MEMORY.ZEB"), Slot10(" 9"));
  drives.SetCurrentDrive('C');
  EXPECT_EQ(ReadRememberedGroup(drives), 9);
}

}  // namespace
}  // namespace zeb
