// SPDX-License-Identifier: GPL-2.0-or-later
// "ZEBMENU.BAT": the lines the menu leaves for the command interpreter, and
// the replacement of the file as a whole.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"
#include "menu/data/entries.h"
#include "menu/launch/launch.h"

namespace zeb {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The new content is written under this name next to the batch file first.
constexpr std::string_view kScratchName = "ZEBMENU.$$$";

std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) {
    content += line;
    content += kLineEnd;
  }
  return content;
}

// Batch files are ordinary files: everyone may read them (as the umask allows).
constexpr mode_t kBatchMode = 0666;

// Creates the scratch file anew in the folder held open: never through a link
// planted at its name, never into a file left there by an interrupted write.
FileDescriptor CreateScratch(const DriveEntry& entry) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::openat(entry.folder.get(), kScratchName.data(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kBatchMode);
    if (fd >= 0) return FileDescriptor(fd);
    if (errno != EEXIST) break;
    // A stale scratch file or a link: the entry itself goes, never its target.
    if (::unlinkat(entry.folder.get(), kScratchName.data(), 0) != 0) break;
  }
  ThrowHostError(LastError(), "Cannot create " + std::string(kScratchName));
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t put = ::write(fd, content.data(), content.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Writes the scratch file and forces it to the disk before returning, so that
// the rename that follows never exposes a file whose data is not there.
void WriteScratchDurably(const DriveEntry& entry, const std::string& content) {
  FileDescriptor file = CreateScratch(entry);
  const bool written = WriteAll(file.get(), content) && ::fsync(file.get()) == 0;
  const std::error_code error = LastError();
  const bool closed = ::close(file.release()) == 0;
  if (!written || !closed) {
    ::unlinkat(entry.folder.get(), kScratchName.data(), 0);
    ThrowHostError(written ? LastError() : error, "Cannot write " + std::string(kScratchName));
  }
}

}  // namespace

namespace {
// A field of a damaged record may hold a line end or an end-of-file mark; in the
// batch file that would add lines of its own or cut the file short.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\x1A') c = ' ';
  }
  return text;
}
}  // namespace

std::vector<std::string> LaunchBatchLines(const ProgramEntry& entry) {
  return {std::string(kStartWord),
          OneLine(entry.Drive()),
          "CD\\" + OneLine(entry.Directory()),
          OneLine(entry.Command()),
          "C:",
          std::string(kCdInstallDirectory),
          "ZEBMENU"};
}

std::vector<std::string> ExitBatchLines() {
  return {std::string(kStartWord), "C:", "CD\\"};
}

void RemoveStaleScratch(const DosDrives& drives) {
  try {
    const DriveEntry entry = drives.OpenEntry(InInstallDirectory(kScratchName), PathUse::Existing);
    ::unlinkat(entry.folder.get(), entry.name.c_str(), 0);
  } catch (const DosError&) {
    // None there, or none to be reached: nothing to remove.
  }
}

void WriteBatchFile(DosDrives& drives, const std::vector<std::string>& lines) {
  // By its full path: a drive change made in the "DOS Shell" stays, and the
  // interpreter goes on with the batch file of the installation directory.
  const std::string dosPath = InInstallDirectory(kBatchFileName);
  const DriveEntry entry = drives.OpenEntry(dosPath, PathUse::Create);
  WriteScratchDurably(entry, Joined(lines));
  // Renamed within the folder held open: a link at the batch file's name is
  // replaced, never written through.
  if (::renameat(entry.folder.get(), kScratchName.data(), entry.folder.get(), entry.name.c_str()) !=
      0) {
    const std::error_code error = LastError();
    ::unlinkat(entry.folder.get(), kScratchName.data(), 0);
    ThrowHostError(error, "Cannot replace " + dosPath);
  }
  // Makes the rename itself durable; a folder that cannot be synced is no failure.
  ::fsync(entry.folder.get());
}

}  // namespace zeb
