// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The remembered-group file "Memory.zeb" of the installation directory.
#include <cstdint>

namespace zeb {

class DosDrives;

std::int16_t ReadRememberedGroup(DosDrives& drives);
void WriteRememberedGroup(DosDrives& drives, std::int16_t group);

}  // namespace zeb
