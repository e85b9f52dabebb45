#pragma once
// The prompt dialogs around an entry field.
#include "screen/screen.h"

namespace zeb {

void DrawNewGroupPrompt(Screen& screen);
void DrawRenameGroupPrompt(Screen& screen);
void DrawProgramNamePrompt(Screen& screen);  // hides and shows the cursor itself
void DrawDrivePrompt(Screen& screen);
void DrawDirectoryPrompt(Screen& screen);
void DrawCommandPrompt(Screen& screen);
void DrawPasswordPrompt(Screen& screen);

}  // namespace zeb
