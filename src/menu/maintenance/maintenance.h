// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The maintenance screen, its group and program commands and the list dialog.
#include <optional>
#include <string_view>

#include "menu/data/record_file.h"
#include "menu/spine/menu.h"
#include "menu/spine/reentry.h"

namespace zeb {

Next RunMaintenanceScreen(Menu& menu);
void DrawMaintenanceMenu(Menu& menu);

enum class FirstLocked { No, Yes };
void DrawPickerDialog(Pc& pc);
// Entry 1..15, or none for "Cancel".
std::optional<int> RunPicker(Menu& menu, std::string_view title, int titleColumn, RecordFile& file,
                             FirstLocked firstLocked, int top);

void DrawProgramDialog(Pc& pc);
void RunProgramDialog(Menu& menu, RecordFile& programFile, int record);

}  // namespace zeb
