#pragma once
// Creates a ready installation C:\ZEB\MENU on the C: drive.
#include <string>

namespace zeb {

class DosDrives;

enum class InstallResult { Installed, AlreadyThere };

// Never overwrites an existing installation. The installation appears whole
// or not at all: an interrupted install leaves none, and the next one starts
// afresh. A C: folder that does not exist yet is created with it.
InstallResult InstallMenu(DosDrives& drives);

// True when an install was interrupted on this C: drive and none is there.
bool InstallInterrupted(const DosDrives& drives);

}  // namespace zeb
