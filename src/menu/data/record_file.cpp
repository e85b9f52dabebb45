// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"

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
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      slotSize_(std::exchange(other.slotSize_, 0)),
      durability_(other.durability_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    slotSize_ = std::exchange(other.slotSize_, 0);
    durability_ = other.durability_;
  }
  return *this;
}

void RecordFile::Open(DosDrives& drives, std::string_view dosPath, int slotSize,
                      Durability durability) {
  CheckCanOpen(slotSize);
  // Resolved and opened in one step beneath the drive folder: a link swapped
  // in meanwhile never leads the slots out of the drive.
  FileDescriptor file = drives.Open(dosPath, O_RDWR | O_CREAT, kCreateMode);
  Adopt(std::move(file), std::string(dosPath), slotSize);
  durability_ = durability;
}

void RecordFile::OpenHost(const std::filesystem::path& hostPath, int slotSize) {
  CheckCanOpen(slotSize);
  FileDescriptor file(::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kCreateMode));
  if (!file.valid()) ThrowErrno("Cannot open " + hostPath.string());
  Adopt(std::move(file), hostPath.string(), slotSize);
}

void RecordFile::CheckCanOpen(int slotSize) const {
  if (slotSize < kLengthBytes || slotSize > kMaxSlotSize) {
    throw DosError(err::kBadRecordLength, "Bad record length " + std::to_string(slotSize));
  }
  if (fd_ >= 0) throw DosError(err::kFileAlreadyOpen, "File already open");
}

void RecordFile::Adopt(FileDescriptor file, const std::string& name, int slotSize) {
  struct stat info {};
  const bool known = ::fstat(file.get(), &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    errno = !known ? errno : (S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    ThrowErrno("Not a file: " + name);
  }
  fd_ = file.release();
  slotSize_ = slotSize;
}

std::string RecordFile::Read(int record) {
  if (fd_ < 0) throw DosError(err::kBadFileNumber, "File not open");
  if (record < 1) throw DosError(err::kBadRecordNumber, "Bad record number");
  const off_t offset = static_cast<off_t>(record - 1) * slotSize_;
  std::vector<unsigned char> slot(static_cast<std::size_t>(slotSize_));
  std::size_t got = 0;
  while (got < slot.size()) {
    const ssize_t n =
        ::pread(fd_, slot.data() + got, slot.size() - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno("Cannot read record");
    if (n == 0) return "";  // wholly or partly beyond the end
    got += static_cast<std::size_t>(n);
  }
  const int length = slot[0] | (slot[1] << 8);
  // A length that does not fit the slot was never written by Write: the slot
  // is damaged and holds no text.
  if (length > slotSize_ - kLengthBytes) return "";
  return std::string(reinterpret_cast<const char*>(slot.data()) + kLengthBytes,
                     static_cast<std::size_t>(length));
}

void RecordFile::Write(int record, std::string_view text) {
  if (fd_ < 0) throw DosError(err::kBadFileNumber, "File not open");
  if (record < 1) throw DosError(err::kBadRecordNumber, "Bad record number");
  if (text.size() > static_cast<std::size_t>(slotSize_ - kLengthBytes)) {
    throw DosError(err::kBadRecordLength, "Text too long for its record");
  }
  const off_t offset = static_cast<off_t>(record - 1) * slotSize_;
  struct stat info {};
  if (::fstat(fd_, &info) != 0) ThrowErrno("Cannot write record");
  if (info.st_size < offset) {
    // Slots skipped over must read as empty: cut a partial last slot (it held
    // no readable text) and extend with zero bytes, zero lengths.
    const off_t whole = info.st_size / slotSize_ * slotSize_;
    if (::ftruncate(fd_, whole) != 0 || ::ftruncate(fd_, offset) != 0) {
      ThrowErrno("Cannot extend file");
    }
  }
  // The whole slot is written so that the file never ends inside it.
  std::vector<unsigned char> slot(static_cast<std::size_t>(slotSize_), 0);
  slot[0] = static_cast<unsigned char>(text.size() & 0xFF);
  slot[1] = static_cast<unsigned char>(text.size() >> 8);
  std::copy(text.begin(), text.end(), slot.begin() + kLengthBytes);
  std::size_t put = 0;
  while (put < slot.size()) {
    const ssize_t n =
        ::pwrite(fd_, slot.data() + put, slot.size() - put, offset + static_cast<off_t>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // no progress and no reason given
    if (n <= 0) ThrowErrno("Cannot write record");
    put += static_cast<std::size_t>(n);
  }
  Flush();
}

// The slot's data, and the file's new size where it grew, onto the disk.
void RecordFile::Flush() {
  if (durability_ == Durability::ByCaller) return;
  while (::fdatasync(fd_) != 0) {
    if (errno != EINTR) ThrowErrno("Cannot write record");
  }
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  const int fd = std::exchange(fd_, -1);
  slotSize_ = 0;
  durability_ = Durability::EachWrite;
  if (::close(fd) != 0) ThrowErrno("Cannot close file");
}

}  // namespace zeb
