// "ZEBMENU.BAT": the lines the menu leaves for the command interpreter, and
// the replacement of the file as a whole.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "dos/dos_drives.h"
#include "dos/dos_error.h"
#include "menu/data/entries.h"
#include "menu/launch/launch.h"

namespace zeb {

namespace fs = std::filesystem;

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

// Writes `content` to `path` and forces it to the disk before returning, so
// that the rename that follows never exposes a file whose data is not there.
void WriteDurably(const fs::path& path, const std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) ThrowHostError(LastError(), "Cannot create " + path.string());
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size() &&
                       std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  const std::error_code error = LastError();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::error_code ignored;
    fs::remove(path, ignored);
    ThrowHostError(written ? LastError() : error, "Cannot write " + path.string());
  }
}

// Makes the rename itself durable; a folder that cannot be synced is no failure.
void SyncFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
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

void WriteBatchFile(DosDrives& drives, const std::vector<std::string>& lines) {
  // By its full path: a drive change made in the "DOS Shell" stays, and the
  // interpreter goes on with the batch file of the installation directory.
  const std::string dosPath = InInstallDirectory(kBatchFileName);
  const fs::path target = drives.Resolve(dosPath, PathUse::Create);
  const fs::path scratch = target.parent_path() / kScratchName;
  WriteDurably(scratch, Joined(lines));
  std::error_code error;
  fs::rename(scratch, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(scratch, ignored);
    ThrowHostError(error, "Cannot replace " + target.string());
  }
  SyncFolder(target.parent_path());
}

}  // namespace zeb
