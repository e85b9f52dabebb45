// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/file_messages.h"

#include <cstdio>

namespace zeb {

// Chooses the fixed text a failed file command shows from its DOS error number, with the caller's
// own words for other numbers, and formats the count of copied files.
std::string CopiedSummary(int copied) {
  char summary[48];
  // Even an 11-character int makes 27 bytes with the terminator.
  std::snprintf(summary, sizeof summary, "%9d file(s) copied", copied);
  return summary;
}

std::string_view FileMessage(const DosError& error, std::string_view otherwise) {
  switch (error.number()) {
    case err::kPermissionDenied:
      return "Access denied";
    case err::kDeviceUnavailable:
      return "Invalid drive specification";
    case err::kDiskFull:
      return "Insufficient disk space";
    default:
      return otherwise;
  }
}

std::string_view TargetMessage(const DosError& error) {
  return FileMessage(error, "Path not found");
}

}  // namespace zeb
