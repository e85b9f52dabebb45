// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The DOS attributes of a drive's files, from what the host keeps: read-only
// when the owner may not write it; every file has its archive bit (the host
// keeps no such bit, and DOS set it on every file written); nothing is
// hidden or system (names the host hides are never shown).
#include <string_view>

#include "dos/drives/dos_drives.h"

namespace zeb {

struct DosAttributes {
  bool folder = false;
  bool readOnly = false;
  bool archive = false;
};

enum class ReadOnly { Clear, Set };

// Throws DosError as the drives do.
DosAttributes AttributesOf(const DosDrives& drives, std::string_view dosPath);
// Takes away or gives back the owner's write bit.
void SetReadOnly(const DosDrives& drives, std::string_view dosPath, ReadOnly readOnly);

}  // namespace zeb
