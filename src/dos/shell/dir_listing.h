// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The lines DIR prints for a directory: a DOS-like listing of its host folder,
// DOS names (in capitals, or aliases) split into name and extension columns,
// and the long name of an entry with an alias at the end of its line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/shell/dir_format.h"

namespace zeb {

class DosDrives;

// DIR's lines for the entries of the directory `dosPath` (as DOS names it,
// "C:\ZEB\MENU") whose names match `pattern` (DOS wildcards) and the
// attributes asked for, in the order asked for (by name when none is),
// "File not found" after the heading when none does. With /S the folders
// below follow, each once however links lead back to it. The root has no "." and ".."
// entries. Hidden host entries (names starting with ".") are left out, and so
// are links that lead out of the drive: nothing outside is shown. Throws
// DosError.
std::vector<std::string> DirListing(const DosDrives& drives, const std::string& dosPath,
                                    std::string_view pattern = "*.*", const DirFormat& format = {});

// "ZEBMENU  BAT" for "ZEBMENU.BAT": name padded to 8, extension to 3.
std::string DirName(const std::string& dosName);
// "1,234,567".
std::string GroupedNumber(std::uintmax_t number);

}  // namespace zeb
