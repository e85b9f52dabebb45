// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Carries out an import plan: the batch files first, each written whole under
// a scratch name and renamed into place, then the program lines,
// then the group record of a new group. A failure on the way undoes what was
// written, so an import is either whole or not done at all.
#include "dos/drives/dos_drives.h"
#include "import/import_plan.h"

namespace zeb {

// Throws what the writes throw (DosError, std::system_error), after undoing.
void WriteImport(DosDrives& drives, const ImportPlan& plan);

}  // namespace zeb
