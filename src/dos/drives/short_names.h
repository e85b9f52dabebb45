// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// DOS names for the host names of one folder. A name DOS could hold itself is
// its own DOS name, in capitals; any other (longer than 8.3, a blank, a second
// dot, a character DOS refuses, or the later of two names that differ only in
// case) gets an alias "BASENA~N.EXT", made the way later DOS versions made
// them, so that every host entry can be named from the DOS prompt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

// True when DOS holds `name` as it is (in any case): 1 to 8 characters, then
// maybe a dot and 1 to 3 more, all of them characters DOS allows in names.
bool IsDosName(std::string_view name);

// The name DOS 6.22 creates for `typed`: the name cut to 8 characters and the
// extension to 3, in capitals ("VERYLONGDIRNAME" -> "VERYLONG"); a blank
// inside stays, as the kernel of DOS kept it. Nothing when DOS could not
// create it at all (a second dot, a refused character, no name before the dot).
std::optional<std::string> TruncatedDosName(std::string_view typed);

struct DosName {
  std::string host;
  std::string dos;  // "README.TXT", or an alias such as "LONGFI~1.TXT"
};

// The DOS names of one folder's host names, in host byte order. Names that
// start with a dot are hidden and get none; nor does the rare name whose
// basis has run out of numbers. The names are taken in byte order: a name DOS
// can hold keeps it unless an earlier one (its twin in other capitals) holds
// it already; every other name gets the first free alias of its basis. The
// same names give the same aliases, in whatever order they are listed.
std::vector<DosName> DosNamesOf(std::vector<std::string> hostNames);

// The one host name among a folder's `hostNames` that the typed name means:
// the same host name; else the first in byte order that is the same ignoring
// case (the holder of that DOS name, or a long name in other capitals); else
// the holder of that alias; else, for a name DOS cannot hold, the entry its
// 8.3 cut names, as DOS 6.22 read it.
std::optional<std::string> HostNameFor(const std::vector<std::string>& hostNames,
                                       std::string_view typed);

}  // namespace zeb
