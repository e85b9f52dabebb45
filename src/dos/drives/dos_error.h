// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Failures of DOS on the emulated PC, carried as the DOS/BASIC error numbers
// that the menu's error restart prints.
#include <string>
#include <system_error>

#include "pc/service_error.h"

namespace zeb {

// Error numbers the menu can meet (5, Illegal function call, comes with the PC).
namespace err {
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

// Thrown by the drives and files when they fail; the menu's error restart
// catches it as any ServiceError.
class DosError : public ServiceError {
 public:
  using ServiceError::ServiceError;
};

// Maps a host failure onto the error number the menu reports.
int ErrorNumberFor(const std::error_code& code);

// Throws the DosError for a host failure.
[[noreturn]] void ThrowHostError(const std::error_code& code, const std::string& what);

}  // namespace zeb
