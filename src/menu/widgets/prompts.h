// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The prompt dialogs around an entry field.
#include "pc/pc.h"

namespace zeb {

void DrawNewGroupPrompt(Pc& pc);
void DrawRenameGroupPrompt(Pc& pc);
void DrawProgramNamePrompt(Pc& pc);  // hides and shows the cursor itself
void DrawDrivePrompt(Pc& pc);
void DrawDirectoryPrompt(Pc& pc);
void DrawCommandPrompt(Pc& pc);
void DrawPasswordPrompt(Pc& pc);

}  // namespace zeb
