// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/dos_error.h"

#include <cerrno>

namespace zeb {

namespace {

// Host errno values and the error number the menu reports for each.
struct ErrnoMapping {
  int host;
  int number;
};

constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, err::kPathNotFound},
    {ENOTDIR, err::kPathNotFound},
    {ELOOP, err::kPathNotFound},
    {EACCES, err::kPermissionDenied},
    {EPERM, err::kPermissionDenied},
    {EROFS, err::kPermissionDenied},
    {ENOSPC, err::kDiskFull},
    {EDQUOT, err::kDiskFull},
    {EFBIG, err::kDiskFull},
    {EMFILE, err::kTooManyFiles},
    {ENFILE, err::kTooManyFiles},
    {EIO, err::kDeviceIoError},
    {ENAMETOOLONG, err::kBadFileName},
    {EINVAL, err::kBadFileName},
    {EILSEQ, err::kBadFileName},
    {ENXIO, err::kDeviceUnavailable},
    {ENODEV, err::kDeviceUnavailable},
    {ENOMEDIUM, err::kDiskNotReady},
    {EBUSY, err::kPathFileAccessError},
    {EISDIR, err::kPathFileAccessError},
    {EEXIST, err::kPathFileAccessError},
    {ETXTBSY, err::kPathFileAccessError},
    {EBADF, err::kBadFileNumber},
    {ENOMEM, err::kOutOfMemory},
};

}  // namespace

int ErrorNumberFor(const std::error_code& code) {
  // Only errno-valued categories say anything about the host failure; every
  // other failure is an input/output error of the device.
  if (code.category() != std::generic_category() && code.category() != std::system_category()) {
    return err::kDeviceIoError;
  }
  for (const ErrnoMapping& mapping : kErrnoMappings) {
    if (mapping.host == code.value()) return mapping.number;
  }
  // Anything else went wrong while reaching a file: DOS's catch-all for that.
  return err::kPathFileAccessError;
}

void ThrowHostError(const std::error_code& code, const std::string& what) {
  throw DosError(ErrorNumberFor(code), what + ": " + code.message());
}

}  // namespace zeb
