// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/probes/host_probes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <string>

#include "pc/probes/disk_figures.h"

namespace zeb {
namespace {

// Counts that fit the fields of the firmware equipment word.
constexpr int kMaxParallelPorts = 3;  // bits 14-15
constexpr int kMaxSerialPorts = 7;    // bits 9-11

constexpr int kBaseMemoryKb = 640;

// Diskette drive types of the disk firmware by the capacity the host's
// diskette driver gives the drive, in 512-byte sectors.
struct DisketteGeometry {
  std::uint64_t sectors;
  int type;
};
constexpr std::array<DisketteGeometry, 5> kDisketteTypes{{
    {720, 1},   // 5.25" 360 KB
    {2400, 2},  // 5.25" 1.2 MB
    {1440, 3},  // 3.5" 720 KB
    {2880, 4},  // 3.5" 1.44 MB
    {5760, 6},  // 3.5" 2.88 MB
}};
// A drive whose capacity cannot be told is taken for the usual 1.44 MB drive.
constexpr int kDefaultDisketteType = 4;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::optional<std::uint64_t> Number(std::string_view text) {
  text = Trimmed(text);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end == text.data()) return std::nullopt;
  return value;
}

// "fd0" for drive 0, "fd1" for drive 1; empty for drive numbers beyond B:.
std::string DisketteDevice(int drive) {
  const int number = drive & 0xFF;
  if (number > 1) return "";
  return "fd" + std::to_string(number);
}

bool NameWithNumber(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

int CountNames(const std::vector<std::string>& names, std::string_view prefix) {
  return static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string& name) {
    return NameWithNumber(name, prefix);
  }));
}

}  // namespace

std::uint16_t XmsKilobytes(std::uint64_t availableKb) {
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(availableKb, 0xFFFF));
}

std::optional<std::uint64_t> AvailableKilobytes(std::string_view meminfo) {
  std::optional<std::uint64_t> memFree;
  while (!meminfo.empty()) {
    const auto end = meminfo.find('\n');
    const std::string_view line = meminfo.substr(0, end);
    meminfo = end == std::string_view::npos ? std::string_view{} : meminfo.substr(end + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, colon);
    std::string_view value = Trimmed(line.substr(colon + 1));
    value = value.substr(0, value.find(' '));  // the figure before "kB"
    if (key == "MemAvailable") return Number(value);
    if (key == "MemFree") memFree = Number(value);
  }
  return memFree;
}

bool HostProbes::IsX86() const {
  static constexpr std::array<std::string_view, 7> kX86{"x86_64", "amd64", "i386", "i486",
                                                        "i586",   "i686",  "x86"};
  const std::string machine = host_.Machine();
  return std::find(kX86.begin(), kX86.end(), machine) != kX86.end();
}

int HostProbes::ProbeCpuType() {
  return IsX86() ? probe::kCpu80486 : -1;
}

// An x86 host's coprocessor is built in and of the 80387 kind, so the code is
// the processor's.
int HostProbes::ProbeFpuType() {
  return IsX86() ? probe::kCpu80486 : -1;
}

void HostProbes::ProbeVideoAdapter(int& code) {
  code = probe::kVideoVga;
}

int HostProbes::ProbeFloppyType(int drive) {
  const std::string device = DisketteDevice(drive);
  if (device.empty()) return probe::kNoDiskette;
  const std::filesystem::path block = std::filesystem::path("/sys/block") / device;
  if (!host_.Exists(block)) return probe::kNoDiskette;
  const auto sizeText = host_.ReadText(block / "size");
  const auto sectors = sizeText ? Number(*sizeText) : std::nullopt;
  if (sectors) {
    for (const auto& geometry : kDisketteTypes) {
      if (geometry.sectors == *sectors) return geometry.type;
    }
  }
  return kDefaultDisketteType;
}

// Only reads the first sector: where the firmware test would write it back,
// the device's read-only state stands in for the write's answer.
int HostProbes::ProbeDriveStatus(int drive) {
  const std::string device = DisketteDevice(drive);
  if (device.empty()) return probe::kStatusBadCommand;
  const std::filesystem::path block = std::filesystem::path("/sys/block") / device;
  if (!host_.Exists(block)) return probe::kStatusBadCommand;
  const SectorReadResult result = host_.ReadFirstSector(std::filesystem::path("/dev") / device);
  switch (result.outcome) {
    case SectorRead::Read: {
      const auto ro = host_.ReadText(block / "ro");
      const bool readOnly = result.readOnly || (ro && Trimmed(*ro) == "1");
      return readOnly ? probe::kStatusWriteProtected : probe::kStatusReady;
    }
    case SectorRead::NoMedium:
      return probe::kStatusNoDisk;
    case SectorRead::MediumError:
      return probe::kStatusNoFormat;
    case SectorRead::NoDevice:
    case SectorRead::NoAccess:
      break;
  }
  return probe::kStatusBadCommand;
}

char HostProbes::MappedDisk(std::string_view letter) const {
  if (letter.empty()) return 0;
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(letter.front())));
  if (drive != 'C' && drive != 'D') return 0;
  return disks_(drive) ? drive : 0;
}

int HostProbes::ProbeDriveExists(std::string_view letter) {
  return MappedDisk(letter) != 0 ? probe::kYes : probe::kNo;
}

void HostProbes::ProbeDiskSpace(std::string_view letter, std::uint64_t& total, std::uint64_t& free,
                                int& error) {
  error = -1;
  const char drive = MappedDisk(letter);
  if (drive == 0) return;
  const auto folder = disks_(drive);
  if (!folder) return;
  const auto space = host_.Space(*folder);
  if (!space) return;
  total = AsDosSawIt(space->totalBytes);
  free = AsDosSawIt(space->freeBytes);
  error = 0;
}

int HostProbes::ProbeBaseMemory() {
  return kBaseMemoryKb;
}

int HostProbes::CountSerialPorts() const {
  // A ttyS device in sysfs is a real port when a UART answered behind it
  // (type 0 means none did). Without sysfs, the device nodes are all there is.
  const std::filesystem::path ttys("/sys/class/tty");
  const std::vector<std::string> names = host_.Names(ttys);
  if (names.empty()) return CountNames(host_.Names("/dev"), "ttyS");
  int count = 0;
  for (const std::string& name : names) {
    if (!NameWithNumber(name, "ttyS")) continue;
    const auto type = host_.ReadText(ttys / name / "type");
    if (type && Trimmed(*type) != "0" && !Trimmed(*type).empty()) ++count;
  }
  return count;
}

int HostProbes::CountParallelPorts() const {
  return std::max({CountNames(host_.Names("/sys/class/parport"), "parport"),
                   CountNames(host_.Names("/sys/class/printer"), "lp"),
                   CountNames(host_.Names("/dev"), "lp")});
}

void HostProbes::ProbeEquipment(int& parallel, int& serial, int& gamePort) {
  parallel = std::min(CountParallelPorts(), kMaxParallelPorts);
  serial = std::min(CountSerialPorts(), kMaxSerialPorts);
  gamePort = 0;
}

void HostProbes::ProbeDosVersion(int& major, int& minor) {
  major = kHostDosMajor;
  minor = kHostDosMinor;
}

int HostProbes::ProbeEmsPresent() {
  return probe::kNo;
}
std::uint32_t HostProbes::ProbeEmsTotalBytes() {
  return 0;
}
std::uint32_t HostProbes::ProbeEmsFreeBytes() {
  return 0;
}

int HostProbes::ProbeXmsPresent() {
  const auto meminfo = host_.ReadText("/proc/meminfo");
  return meminfo && AvailableKilobytes(*meminfo) ? probe::kYes : probe::kNo;
}

// Both figures come from the host's available memory: all of it is one free
// block to the PC.
void HostProbes::ProbeXmsFigures(std::uint16_t& largestFreeKb, std::uint16_t& totalFreeKb) {
  const auto meminfo = host_.ReadText("/proc/meminfo");
  const auto available = meminfo ? AvailableKilobytes(*meminfo) : std::nullopt;
  totalFreeKb = XmsKilobytes(available.value_or(0));
  largestFreeKb = totalFreeKb;
}

}  // namespace zeb
