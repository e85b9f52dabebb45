#pragma once
// Failures of the emulated PC's services, carried as the DOS/BASIC error numbers
// that the menu's error restart prints.
#include <stdexcept>
#include <string>
#include <system_error>

namespace zeb {

// Error numbers the menu can meet.
namespace err {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kBadRecordLength = 59;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace err

// Thrown by any service that fails; the menu's error restart catches it.
class DosError : public std::runtime_error {
 public:
  DosError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Maps a host failure onto the error number the menu reports.
int ErrorNumberFor(const std::error_code& code);

// Throws the DosError for a host failure.
[[noreturn]] void ThrowHostError(const std::error_code& code, const std::string& what);

}  // namespace zeb
