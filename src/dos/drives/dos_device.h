// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// DOS's character devices: names that stand for a device in every folder of
// every drive, with any extension, and never for a file.
#include <optional>
#include <string_view>

namespace zeb {

enum class DosDevice { Nul, Con, Prn, Aux, Lpt1, Lpt2, Lpt3, Com1, Com2, Com3, Com4, Clock };

// The device the last name of `dosPath` names ("NUL", "c:\tmp\nul.txt",
// "Lpt1"), if any.
std::optional<DosDevice> DeviceNamed(std::string_view dosPath);

// The name DOS shows for it in its messages ("PRN").
std::string_view DeviceName(DosDevice device);

// The part of `dosPath` before its last name ("C:\TMP\" for "C:\TMP\NUL"),
// "" for a bare name.
std::string_view DeviceFolder(std::string_view dosPath);

}  // namespace zeb
