#pragma once
// Creates a ready installation C:\ZEB\MENU on the C: drive.
#include <string>

namespace zeb {

class DosDrives;

enum class InstallResult { Installed, AlreadyThere };

// Never overwrites an existing installation.
InstallResult InstallMenu(DosDrives& drives);

}  // namespace zeb
