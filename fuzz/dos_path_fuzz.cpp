// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary path texts resolved inside a drive full of traps (links out of the
// drive, dangling links, names in mixed case, long names and twins that take
// aliases): every result lies inside the drive folder, and nothing but
// DosError is ever thrown.
//
// The path is also opened (read-only, or a folder listed) through the drive:
// what the descriptor refers to lies inside the drive folder too, and every
// entry listed is reached again by its DOS name. The text, cut at "/", is
// also a folder's host names: their DOS names are DOS names, one each, and
// each leads back to its own host name.
//
// Input: one byte of flags (bit 0: create, bit 1: D: mapped as well, bit 2:
// resolve by the walk alone), then an optional "CD" path followed by a line
// feed, then the path to resolve.
#include <fcntl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/short_names.h"
#include "fuzz_check.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace zeb;

// The drive C, beside a folder that nothing may reach.
struct Trap {
  fuzz::ScratchFolder scratch;
  fs::path drive = scratch.path() / "C";
  fs::path outside = scratch.path() / "outside";

  Trap() {
    fs::create_directories(drive / "ZEB" / "MENU");
    fs::create_directories(drive / "Mixed" / "sub");
    fs::create_directories(outside / "ZEB");
    std::ofstream(drive / "ZEB" / "MENU" / "ZEBMENU.DAT") << "x";
    std::ofstream(drive / "Mixed" / "file.txt") << "x";
    std::ofstream(drive / "mixed") << "x";
    std::ofstream(outside / "secret") << "x";
    fs::create_directory_symlink(outside, drive / "OUT");
    fs::create_directory_symlink("..", drive / "UP");
    fs::create_directory_symlink("../..", drive / "ZEB" / "ESC");
    fs::create_directory_symlink("../..", drive / "ZEB" / "MENU" / "BACK");
    fs::create_directory_symlink("ZEB", drive / "inner");
    fs::create_symlink(outside / "missing", drive / "DANGLING");
    fs::create_symlink("../DANGLING", drive / "Mixed" / "chain");
    fs::create_symlink("loop", drive / "loop");
    // Aliases: long names, twins in other capitals, and a link out among them.
    std::ofstream(drive / "Mixed" / "FILE.TXT") << "x";
    std::ofstream(drive / "Mixed" / "A Long Name.text") << "x";
    std::ofstream(drive / "Mixed" / "a long name.text") << "x";
    std::ofstream(drive / "Mixed" / "LONGNA~1.TEX") << "x";
    fs::create_directories(drive / "Program Files" / "long folder name");
    fs::create_directory_symlink(outside, drive / "Program Files" / "long out");
  }
};

// Where a path finally leads, following every link, dangling ones included.
fs::path FinalTarget(fs::path path) {
  for (int hop = 0; hop < 50; ++hop) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    CHECK(!ec);
    if (!fs::is_symlink(fs::symlink_status(resolved, ec))) return resolved;
    fs::path target = fs::read_symlink(resolved, ec);
    CHECK(!ec);
    path = target.is_relative() ? resolved.parent_path() / target : target;
  }
  std::abort();  // a loop was let through
}

bool Inside(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (const auto& part : root) {
    if (p == path.end() || *p != part) return false;
    ++p;
  }
  for (; p != path.end(); ++p) {
    if (*p == ".." || *p == ".") return false;
  }
  return true;
}

void CheckErrorNumber(int n) {
  CHECK(n == err::kPathNotFound || n == err::kBadFileName || n == err::kDeviceUnavailable ||
        n == err::kPermissionDenied);
}

// Every entry listed has one DOS name of its own, which resolves to it.
void CheckListing(const DosDrives& drives, std::string_view folder) {
  std::set<std::string> seen;
  for (const FolderEntry& entry : drives.List(folder).entries) {
    CHECK(!entry.name.empty());
    if (entry.dosName.empty()) continue;
    CHECK(IsDosName(entry.dosName) && seen.insert(entry.dosName).second);
    const fs::path host = drives.Resolve(JoinDosPath(folder, entry.dosName), PathUse::Existing);
    CHECK(host.filename() == entry.name);
  }
}

// The pure core on the text's names: one valid DOS name each, unique, and
// each one's holder is its own host name.
void CheckNames(std::string_view text) {
  std::vector<std::string> hosts;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('/', at), text.size());
    if (end > at) hosts.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::set<std::string> seen;
  for (const DosName& name : DosNamesOf(hosts)) {
    CHECK(IsDosName(name.dos) && seen.insert(name.dos).second);
    CHECK(HostNameFor(hosts, name.dos) == name.host);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Trap trap;
  static const fs::path root = fs::canonical(trap.drive);
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::optional<std::string_view> cd;
  if (const std::size_t end = text.find('\n'); end != text.npos) {
    cd = text.substr(0, end);
    text.remove_prefix(end + 1);
  }

  DosDrives drives;
  drives.Map('C', trap.drive);
  if (flags & 2) drives.Map('D', trap.drive / "Mixed");
  if (flags & 4) drives.SetResolver(Resolver::Walk);
  if (cd) {
    try {
      drives.ChangeDirectory(*cd);
      CHECK(drives.CurrentDirectory('C').front() == '\\');
    } catch (const DosError&) {
    }
  }
  const PathUse use = (flags & 1) ? PathUse::Create : PathUse::Existing;
  try {
    const fs::path host = drives.Resolve(text, use);
    CHECK(Inside(host, trap.drive));
    CHECK(Inside(FinalTarget(host), root));
    if (use == PathUse::Existing) CHECK(fs::exists(host));
  } catch (const DosError& error) {
    CheckErrorNumber(error.number());
  }
  try {
    const FileDescriptor fd = drives.Open(text, O_RDONLY);
    std::error_code ec;
    const fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(fd.get()), ec);
    CHECK(!ec && Inside(opened, root));
    CheckListing(drives, text);
  } catch (const DosError& error) {
    CheckErrorNumber(error.number());
  }
  CheckNames(text);
  return 0;
}
