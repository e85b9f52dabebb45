// SPDX-License-Identifier: GPL-2.0-or-later
// The host-derived probes, through a fake host, and the real host's readers.
#include "pc/probes/host_probes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dos/drives/dos_drives.h"
#include "pc/probes/host_info.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

// Answers from maps keyed by the exact path text, so a test must spell a path as the probes build
// it. Whatever a test does not set up is absent, and no call reaches the real host.
class FakeHost : public HostInfo {
 public:
  std::string machine = "x86_64";
  std::map<std::string, std::string> files;
  std::map<std::string, std::vector<std::string>> folders;
  std::set<std::string> paths;
  std::map<std::string, SectorReadResult> devices;
  std::map<std::string, FileSystemSpace> spaces;
  // Every device asked for, in order, including those with no entry in devices. An empty list
  // proves that no probe tried to open a drive.
  std::vector<std::string> sectorReads;

  std::string Machine() override { return machine; }
  // A missing file gives nullopt, which stays distinct from a file that is there but empty.
  std::optional<std::string> ReadText(const std::filesystem::path& path) override {
    const auto it = files.find(path.string());
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  // A folder that was not set up looks the same as an empty one.
  std::vector<std::string> Names(const std::filesystem::path& folder) override {
    const auto it = folders.find(folder.string());
    return it == folders.end() ? std::vector<std::string>{} : it->second;
  }
  // An entry in files alone does not make its path exist; it must be in paths or be a folder.
  bool Exists(const std::filesystem::path& path) override {
    return paths.count(path.string()) != 0 || folders.count(path.string()) != 0;
  }
  SectorReadResult ReadFirstSector(const std::filesystem::path& device) override {
    // Noted before the lookup, so a read that ends in NoDevice is recorded too.
    sectorReads.push_back(device.string());
    const auto it = devices.find(device.string());
    return it == devices.end() ? SectorReadResult{SectorRead::NoDevice, false} : it->second;
  }
  std::optional<FileSystemSpace> Space(const std::filesystem::path& path) override {
    const auto it = spaces.find(path.string());
    if (it == spaces.end()) return std::nullopt;
    return it->second;
  }

  // A diskette drive fdN with a capacity in sectors and a device read result.
  void AddDiskette(int number, std::string_view sectors, SectorReadResult read) {
    // Calling this again for the same number replaces size, flag and read result, which lets a
    // loop reuse one drive. The ro file starts as 0, so write protection then comes from the read
    // result alone, unless the test changes that file afterwards.
    const std::string name = "fd" + std::to_string(number);
    paths.insert("/sys/block/" + name);
    files["/sys/block/" + name + "/size"] = std::string(sectors) + "\n";
    files["/sys/block/" + name + "/ro"] = "0\n";
    devices["/dev/" + name] = read;
  }
};

// C: is mapped and D: is not, until a test maps it. The host has no files, devices or sizes at the
// start.
class HostProbesTest : public ::testing::Test {
 protected:
  HostProbesTest() { drives.Map('C', "/host/c"); }
  FakeHost host;
  DosDrives drives;
  // Declared last because it is built with the host and a function that reads drives. That
  // function looks the letter up when it is called, so a drive mapped later in a test is still
  // seen.
  HostProbes probes{[this](char drive) { return drives.HostFolder(drive); }, host};
};

// The x86 names give 4, others and an empty name give -1. The coprocessor's code follows the
// processor's in each case.
TEST_F(HostProbesTest, ProcessorByArchitecture) {
  struct Case {
    std::string machine;
    int code;
  };
  for (const Case& c : std::vector<Case>{
           {"x86_64", 4}, {"i686", 4}, {"i386", 4}, {"aarch64", -1}, {"riscv64", -1}, {"", -1}}) {
    host.machine = c.machine;
    EXPECT_EQ(probes.ProbeCpuType(), c.code) << c.machine;
    EXPECT_EQ(probes.ProbeFpuType(), c.code) << c.machine;
  }
}

TEST_F(HostProbesTest, FixedAnswers) {
  // Starts at a value that is no expected answer, so the check fails if the probe leaves it unset.
  int video = -7;
  probes.ProbeVideoAdapter(video);
  EXPECT_EQ(video, 3);
  EXPECT_EQ(probes.ProbeBaseMemory(), 640);
  int major = 0, minor = 0;
  probes.ProbeDosVersion(major, minor);
  EXPECT_EQ(major, 6);
  EXPECT_EQ(minor, 22);
  EXPECT_EQ(probes.ProbeEmsPresent(), 0);
}

// Nothing under /sys/block names a diskette drive here. The type is then 0 and the status 0x01,
// and the device itself is not touched.
TEST_F(HostProbesTest, AbsentDisketteDriveIsNotInstalledAndNeverOpened) {
  EXPECT_EQ(probes.ProbeFloppyType(0), 0);
  EXPECT_EQ(probes.ProbeFloppyType(1), 0);
  EXPECT_EQ(probes.ProbeDriveStatus(0), 0x01);
  EXPECT_EQ(probes.ProbeDriveStatus(1), 0x01);
  EXPECT_TRUE(host.sectorReads.empty());
}

// The capacity is in sectors of 512 bytes: 2880 of them are 1,474,560 bytes, a 1.44 MB diskette,
// type 4. A size of 0 or one that is no number also gives 4, because the drive is there even if
// its capacity is not known.
TEST_F(HostProbesTest, DisketteTypeFromDriveCapacity) {
  struct Case {
    std::string sectors;
    int type;
  };
  for (const Case& c : std::vector<Case>{{"720", 1},
                                         {"2400", 2},
                                         {"1440", 3},
                                         {"2880", 4},
                                         {"5760", 6},
                                         {"0", 4},
                                         {"garbage", 4}}) {
    host.AddDiskette(0, c.sectors, {SectorRead::Read, false});
    EXPECT_EQ(probes.ProbeFloppyType(0), c.type) << c.sectors;
  }
  // The drive's own path still exists, so a missing size file means the default type 4 and not an
  // absent drive.
  host.files.erase("/sys/block/fd0/size");
  EXPECT_EQ(probes.ProbeFloppyType(0), 4);
  // Only the low byte of the drive number counts; drives beyond B: have none.
  EXPECT_EQ(probes.ProbeFloppyType(0x100), 4);
  EXPECT_EQ(probes.ProbeFloppyType(2), 0);
  EXPECT_EQ(probes.ProbeDriveStatus(2), 0x01);
}

// Either source is enough for write protected, 0x03: the flag in the read result or a 1 in the ro
// file, with or without a line end. No access and no device both give 0x01, the same answer as for
// a drive that is not installed.
TEST_F(HostProbesTest, DriveStatusFromReadOnlyTest) {
  struct Case {
    SectorReadResult read;
    std::string sysfsReadOnly;
    int status;
  };
  const std::vector<Case> cases{
      {{SectorRead::Read, false}, "0", 0x00},        {{SectorRead::Read, true}, "0", 0x03},
      {{SectorRead::Read, false}, "1\n", 0x03},      {{SectorRead::NoMedium, false}, "0", 0x80},
      {{SectorRead::MediumError, false}, "0", 0x02}, {{SectorRead::NoAccess, false}, "0", 0x01},
      {{SectorRead::NoDevice, false}, "0", 0x01},
  };
  for (const Case& c : cases) {
    host.AddDiskette(1, "2880", c.read);
    // Must follow AddDiskette, which sets this file back to 0.
    host.files["/sys/block/fd1/ro"] = c.sysfsReadOnly;
    EXPECT_EQ(probes.ProbeDriveStatus(1), c.status) << static_cast<int>(c.read.outcome);
  }
  // back() needs at least one entry. Drive number 1 must have led to fd1, not fd0.
  ASSERT_FALSE(host.sectorReads.empty());
  EXPECT_EQ(host.sectorReads.back(), "/dev/fd1");
}

// Write protection changes the status only; the type still comes from the capacity. A: being there
// does not make B: appear.
TEST_F(HostProbesTest, WriteProtectedDisketteInA) {
  host.AddDiskette(0, "2880", {SectorRead::Read, true});
  EXPECT_EQ(probes.ProbeFloppyType(0), 4);
  EXPECT_EQ(probes.ProbeDriveStatus(0), 0x03);
  EXPECT_EQ(probes.ProbeFloppyType(1), 0);
}

// C: has sizes here, so an answer taken from the wrong drive would show. On failure only the error
// is written, as -1, and total and free keep the 11 and 22 they came with.
TEST_F(HostProbesTest, MissingDriveDLeavesSizesAlone) {
  host.spaces["/host/c"] = {500'000'000, 200'000'000};
  EXPECT_EQ(probes.ProbeDriveExists("d"), 0);
  EXPECT_EQ(probes.ProbeDriveExists("D:"), 0);
  std::uint64_t total = 11, free = 22;
  int error = 5;
  probes.ProbeDiskSpace("d", total, free, error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(total, 11u);
  EXPECT_EQ(free, 22u);
}

// The sizes DOS 6.22's disk functions could report: whole clusters of 32 KB,
// at most 65,535 of them, so a host disk of terabytes fits every figure.
TEST_F(HostProbesTest, MappedDisksInEitherCaseWithTheSizesDosSaw) {
  // C: is over the limit in both figures, so each becomes 65,535 x 32,768 = 2,147,450,880 bytes.
  // D: is rounded down to whole clusters: 500,000,000 / 32,768 gives 15,258, and 100,000 free
  // bytes give 3.
  drives.Map('D', "/host/d");
  host.spaces["/host/c"] = {4'000'787'030'016, 1'234'567'890'123};
  host.spaces["/host/d"] = {500'000'000, 100'000};
  // Only the first character names the drive, in either case; the colon and backslash after it do
  // not matter.
  for (std::string_view letter : {"c", "C", "c:\\"}) {
    // A drive that exists is reported as -1 and one that does not as 0, so a test for 1 would be
    // wrong.
    EXPECT_EQ(probes.ProbeDriveExists(letter), -1) << letter;
    std::uint64_t total = 0, free = 0;
    int error = 1;
    probes.ProbeDiskSpace(letter, total, free, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(total, 2'147'450'880u);
    EXPECT_EQ(free, 2'147'450'880u);
  }
  std::uint64_t total = 0, free = 0;
  int error = 1;
  probes.ProbeDiskSpace("D", total, free, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(total, 15'258u * 32'768);
  EXPECT_EQ(free, 3u * 32'768);
}

// An empty name counts as a drive that does not exist. A and B are not mapped as folders, so they
// have no disk sizes either.
TEST_F(HostProbesTest, OtherLettersAndUnreadableFileSystems) {
  for (std::string_view letter : {"", "a", "B", "e", "z"}) {
    EXPECT_EQ(probes.ProbeDriveExists(letter), 0) << letter;
    std::uint64_t total = 3, free = 4;
    int error = 0;
    probes.ProbeDiskSpace(letter, total, free, error);
    EXPECT_EQ(error, -1) << letter;
    EXPECT_EQ(total, 3u);
  }
  // C: is mapped but its file system cannot be asked.
  std::uint64_t total = 3, free = 4;
  int error = 0;
  // The mapping alone is not enough: the fake host has no sizes for /host/c, and the probe reports
  // that as -1 with the figures left as they were.
  probes.ProbeDiskSpace("c", total, free, error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(free, 4u);
}

// MemAvailable is preferred, MemFree stands in when it is missing, and MemTotal alone counts as no
// memory. The result is held at 65,535 and not cut to 16 bits: 65,536 would otherwise turn into 0.
TEST_F(HostProbesTest, ExtendedMemoryFromAvailableMemory) {
  struct Case {
    std::string meminfo;
    int present;
    std::uint16_t kb;
  };
  const std::vector<Case> cases{
      {"MemTotal:       16314204 kB\nMemFree:         1000000 kB\n"
       "MemAvailable:   12345678 kB\n",
       -1, 65535},
      {"MemTotal: 4096 kB\nMemFree: 1000 kB\nMemAvailable: 2048 kB\n", -1, 2048},
      {"MemTotal: 4096 kB\nMemAvailable: 65535 kB\n", -1, 65535},
      {"MemTotal: 4096 kB\nMemAvailable: 65536 kB\n", -1, 65535},
      {"MemTotal: 4096 kB\nMemFree: 3000 kB\n", -1, 3000},  // older kernels
      {"MemTotal: 4096 kB\n", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    host.files["/proc/meminfo"] = c.meminfo;
    EXPECT_EQ(probes.ProbeXmsPresent(), c.present) << c.meminfo;
    // Both start at 1, so the cases that expect 0 show that the probe writes the figures even when
    // there is no memory.
    std::uint16_t largest = 1, total = 1;
    probes.ProbeXmsFigures(largest, total);
    EXPECT_EQ(largest, c.kb) << c.meminfo;
    EXPECT_EQ(total, c.kb) << c.meminfo;
  }
  // A file that cannot be read gives the same answer as an empty one.
  host.files.erase("/proc/meminfo");
  EXPECT_EQ(probes.ProbeXmsPresent(), 0);
}

// Only ttyS0 and ttyS2 count. The type 0 of ttyS1 means no UART was found, ttyS3 has no type file,
// and ttySX and ttyUSB0 are not ttyS with a number. The four nodes in /dev are not used while
// sysfs lists the ports, or the answer would be 4.
TEST_F(HostProbesTest, SerialPortsWithARealUart) {
  host.folders["/sys/class/tty"] = {"tty0", "ttyS0", "ttyS1", "ttyS2", "ttyS3", "ttyUSB0", "ttySX"};
  host.files["/sys/class/tty/ttyS0/type"] = "4\n";
  host.files["/sys/class/tty/ttyS1/type"] = "0\n";
  host.files["/sys/class/tty/ttyS2/type"] = "4\n";
  host.files["/sys/class/tty/ttySX/type"] = "4\n";
  host.folders["/dev"] = {"ttyS0", "ttyS1", "ttyS2", "ttyS3"};
  int parallel = -1, serial = -1, game = -1;
  probes.ProbeEquipment(parallel, serial, game);
  EXPECT_EQ(serial, 2);
  EXPECT_EQ(parallel, 0);
  EXPECT_EQ(game, 0);
}

// Without /sys/class/tty no type can be read, so each numbered ttyS node counts as a port: 3 here,
// leaving out tty1 and null.
TEST_F(HostProbesTest, SerialPortsFromDeviceNodesWithoutSysfs) {
  host.folders["/dev"] = {"ttyS0", "ttyS1", "ttyS2", "tty1", "null"};
  int parallel = -1, serial = -1, game = -1;
  probes.ProbeEquipment(parallel, serial, game);
  EXPECT_EQ(serial, 3);
}

// The BIOS equipment word has three bits for serial ports and two for parallel ones, so ten of
// each are held at 7 and 3.
TEST_F(HostProbesTest, PortCountsFitTheEquipmentWord) {
  std::vector<std::string> dev;
  for (int n = 0; n < 10; ++n) {
    dev.push_back("ttyS" + std::to_string(n));
    dev.push_back("lp" + std::to_string(n));
  }
  host.folders["/dev"] = dev;
  int parallel = -1, serial = -1, game = -1;
  probes.ProbeEquipment(parallel, serial, game);
  EXPECT_EQ(serial, 7);
  EXPECT_EQ(parallel, 3);
}

// The lists name the same ports in different ways, so they are not added up: one numbered lp node,
// two parports and one printer make 2 ports, not 4. Neither lpx nor loop0 counts as a port.
TEST_F(HostProbesTest, ParallelPortsFromAnyOfTheirDeviceLists) {
  host.folders["/dev"] = {"lp0", "lpx", "loop0"};
  host.folders["/sys/class/parport"] = {"parport0", "parport1"};
  host.folders["/sys/class/printer"] = {"lp0"};
  int parallel = -1, serial = -1, game = -1;
  probes.ProbeEquipment(parallel, serial, game);
  EXPECT_EQ(parallel, 2);
}

// MemAvailable wins even when it comes after MemFree, and the last line needs no line end. A value
// that is no number gives nullopt, not 0.
TEST(AvailableKilobytes, ParsesMeminfo) {
  EXPECT_EQ(AvailableKilobytes("MemAvailable:   12 kB\n"), 12u);
  EXPECT_EQ(AvailableKilobytes("MemFree: 7 kB\nMemAvailable: 9 kB"), 9u);
  EXPECT_EQ(AvailableKilobytes("MemFree: 7 kB\n"), 7u);
  EXPECT_EQ(AvailableKilobytes("MemAvailable: x kB\n"), std::nullopt);
  EXPECT_EQ(AvailableKilobytes("nonsense"), std::nullopt);
  EXPECT_EQ(XmsKilobytes(0), 0);
  EXPECT_EQ(XmsKilobytes(65535), 65535);
  // 2 to the power of 40 needs more than 32 bits, so the limit must be applied before the value is
  // narrowed.
  EXPECT_EQ(XmsKilobytes(1ull << 40), 65535);
}

// Checks only what holds on any machine that runs the tests: some name, a total above 0 and no
// more free than total. The new temporary folder is empty, and a missing path gives nullopt
// instead of an error thrown.
TEST(SystemHostInfo, ReadsTheRealHost) {
  SystemHostInfo host;
  EXPECT_FALSE(host.Machine().empty());
  test::TempFolder folder;
  const auto space = host.Space(folder.path());
  ASSERT_TRUE(space.has_value());
  EXPECT_GT(space->totalBytes, 0u);
  EXPECT_LE(space->freeBytes, space->totalBytes);
  EXPECT_FALSE(host.Space(folder.path() / "missing").has_value());
  EXPECT_TRUE(host.Exists(folder.path()));
  EXPECT_TRUE(host.Names(folder.path()).empty());
  EXPECT_FALSE(host.ReadText(folder.path() / "missing").has_value());
}

// Plain files take the place of devices, so no drive is needed. The 1024 bytes hold a full first
// sector, the empty file opens but has none and reads as NoMedium, and a missing path is NoDevice.
TEST(SystemHostInfo, SectorReadOfFilesAndMissingDevices) {
  SystemHostInfo host;
  test::TempFolder folder;
  const auto sector = folder.path() / "sector";
  const std::string bytes(1024, 'Z');
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before it
  // is read.
  std::ofstream(sector, std::ios::binary) << bytes;
  std::ofstream(folder.path() / "empty", std::ios::binary).flush();
  EXPECT_EQ(host.ReadFirstSector(sector).outcome, SectorRead::Read);
  EXPECT_EQ(host.ReadFirstSector(folder.path() / "empty").outcome, SectorRead::NoMedium);
  EXPECT_EQ(host.ReadFirstSector(folder.path() / "missing").outcome, SectorRead::NoDevice);
  EXPECT_EQ(host.ReadText(sector), bytes);
  // The two files written above; asking for the missing one did not create it.
  EXPECT_EQ(host.Names(folder.path()).size(), 2u);
}

}  // namespace
}  // namespace zeb
