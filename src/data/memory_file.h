#pragma once
// The remembered-group file "Memory.zeb" in the current directory.
#include <cstdint>

namespace zeb {

class DosDrives;

std::int16_t ReadRememberedGroup(DosDrives& drives);
void WriteRememberedGroup(DosDrives& drives, std::int16_t group);

}  // namespace zeb
