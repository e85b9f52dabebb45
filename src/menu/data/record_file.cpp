#include "menu/data/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include "dos/dos_drives.h"
#include "dos/dos_error.h"

namespace zeb {

namespace {

// Record files hold passwords (configuration, program files): owner only.
constexpr mode_t kCreateMode = S_IRUSR | S_IWUSR;
constexpr int kLengthBytes = 2;
// The longest slot a 2-byte length can describe, with its length bytes.
constexpr int kMaxSlotSize = 0xFFFF + kLengthBytes;

[[noreturn]] void ThrowErrno(const std::string& what) {
  ThrowHostError(std::error_code(errno, std::generic_category()), what);
}

}  // namespace

RecordFile::~RecordFile() {
  if (file_ != nullptr) std::fclose(file_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), slotSize_(std::exchange(other.slotSize_, 0)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    slotSize_ = std::exchange(other.slotSize_, 0);
  }
  return *this;
}

void RecordFile::Open(DosDrives& drives, std::string_view dosPath, int slotSize) {
  OpenHost(drives.Resolve(dosPath, PathUse::Create), slotSize);
}

void RecordFile::OpenHost(const std::filesystem::path& hostPath, int slotSize) {
  if (slotSize < kLengthBytes || slotSize > kMaxSlotSize) {
    throw DosError(err::kBadRecordLength, "Bad record length " + std::to_string(slotSize));
  }
  if (file_ != nullptr) throw DosError(err::kFileAlreadyOpen, "File already open");
  const int fd = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kCreateMode);
  if (fd < 0) ThrowErrno("Cannot open " + hostPath.string());
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    const int error = !known ? errno : (S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    ::close(fd);
    errno = error;
    ThrowErrno("Not a file: " + hostPath.string());
  }
  file_ = ::fdopen(fd, "r+b");
  if (file_ == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
    ThrowErrno("Cannot open " + hostPath.string());
  }
  slotSize_ = slotSize;
}

std::string RecordFile::Read(int record) {
  if (file_ == nullptr) throw DosError(err::kBadFileNumber, "File not open");
  if (record < 1) throw DosError(err::kBadRecordNumber, "Bad record number");
  const off_t offset = static_cast<off_t>(record - 1) * slotSize_;
  struct stat info {};
  if (::fstat(::fileno(file_), &info) != 0) ThrowErrno("Cannot read record");
  if (info.st_size < offset + slotSize_) return "";  // wholly or partly beyond the end
  std::vector<unsigned char> slot(static_cast<std::size_t>(slotSize_));
  if (::fseeko(file_, offset, SEEK_SET) != 0) ThrowErrno("Cannot read record");
  const std::size_t got = std::fread(slot.data(), 1, slot.size(), file_);
  if (got != slot.size()) {
    if (std::ferror(file_)) ThrowErrno("Cannot read record");
    return "";  // the file became shorter meanwhile
  }
  const int length = slot[0] | (slot[1] << 8);
  // A length that does not fit the slot was never written by Write: the slot
  // is damaged and holds no text.
  if (length > slotSize_ - kLengthBytes) return "";
  return std::string(reinterpret_cast<const char*>(slot.data()) + kLengthBytes,
                     static_cast<std::size_t>(length));
}

void RecordFile::Write(int record, std::string_view text) {
  if (file_ == nullptr) throw DosError(err::kBadFileNumber, "File not open");
  if (record < 1) throw DosError(err::kBadRecordNumber, "Bad record number");
  if (text.size() > static_cast<std::size_t>(slotSize_ - kLengthBytes)) {
    throw DosError(err::kBadRecordLength, "Text too long for its record");
  }
  const off_t offset = static_cast<off_t>(record - 1) * slotSize_;
  const int fd = ::fileno(file_);
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowErrno("Cannot write record");
  if (info.st_size < offset) {
    // Slots skipped over must read as empty: cut a partial last slot (it held
    // no readable text) and extend with zero bytes, zero lengths.
    const off_t whole = info.st_size / slotSize_ * slotSize_;
    if (::ftruncate(fd, whole) != 0 || ::ftruncate(fd, offset) != 0) {
      ThrowErrno("Cannot extend file");
    }
  }
  // The whole slot is written so that the file never ends inside it.
  std::vector<unsigned char> slot(static_cast<std::size_t>(slotSize_), 0);
  slot[0] = static_cast<unsigned char>(text.size() & 0xFF);
  slot[1] = static_cast<unsigned char>(text.size() >> 8);
  std::copy(text.begin(), text.end(), slot.begin() + kLengthBytes);
  if (::fseeko(file_, offset, SEEK_SET) != 0) ThrowErrno("Cannot write record");
  if (std::fwrite(slot.data(), 1, slot.size(), file_) != slot.size() || std::fflush(file_) != 0) {
    const int error = errno;
    std::clearerr(file_);
    errno = error;
    ThrowErrno("Cannot write record");
  }
}

void RecordFile::Close() {
  if (file_ == nullptr) return;
  std::FILE* file = std::exchange(file_, nullptr);
  slotSize_ = 0;
  if (std::fclose(file) != 0) ThrowErrno("Cannot close file");
}

}  // namespace zeb
