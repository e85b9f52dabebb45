#include "dos/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "dos/dos_error.h"

namespace zeb {

namespace {

constexpr mode_t kFileMode = 0644;
constexpr std::string_view kZebFolder = "C:\\ZEB";

// A descriptor closed on scope exit.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// True when the file's last byte is not a line feed: a line was torn there.
// (Two PCs may both see a line another one is writing as torn; the empty line
// that leaves is skipped by readers.)
bool EndsInTornLine(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size == 0) return false;
  char last = '\n';
  return ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

// Appends `line` as one write; a new file begins with the header in the same
// write. Returns 0 or the errno of the failure.
int AppendLine(const std::filesystem::path& path, const std::string& line) {
  constexpr int kAppend = O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW;
  bool fresh = true;
  int fd = ::open(path.c_str(), kAppend | O_CREAT | O_EXCL, kFileMode);
  if (fd < 0 && errno == EEXIST) {
    fresh = false;
    fd = ::open(path.c_str(), kAppend);
  }
  if (fd < 0) return errno;
  const OpenFile file(fd);
  std::string bytes;
  if (fresh) {
    bytes = std::string(kHistoryHeader) + '\n';
  } else if (EndsInTornLine(fd)) {
    bytes = "\n";
  }
  bytes += line;
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  if (written < 0) return errno;
  if (static_cast<std::size_t>(written) != bytes.size()) return ENOSPC;
  if (::fdatasync(fd) != 0 && errno != EINVAL) return errno;
  return 0;
}

}  // namespace

void HistoryFile::Report(const std::string& what) noexcept {
  if (reported_) return;
  reported_ = true;
  errors_ << "zebmenu: cannot write the launch history " << what << "\n";
}

void HistoryFile::Add(const HistoryEntry& entry) noexcept {
  try {
    try {
      drives_.Resolve(kZebFolder, PathUse::Existing);
    } catch (const DosError&) {
      return;  // no installation to keep the history beside
    }
    const std::filesystem::path path = drives_.Resolve(kHistoryFilePath, PathUse::Create);
    const int error = AppendLine(path, FormatHistoryLine(entry));
    if (error != 0) Report(path.string() + ": " + std::strerror(error));
  } catch (const std::exception& error) {
    Report(std::string(kHistoryFilePath) + ": " + error.what());
  }
}

}  // namespace zeb
