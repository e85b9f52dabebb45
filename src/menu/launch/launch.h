// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Leaving the menu: program launch and "Exit to DOS" through the batch file,
// the "DOS Shell" passage and the "End of Session" turn-off dialog.
#include <string>
#include <vector>

#include "dos/drives/dos_drives.h"
#include "menu/data/entries.h"
#include "menu/spine/menu.h"
#include "menu/spine/reentry.h"

namespace zeb {

Next LaunchProgram(Menu& menu, int line);
Next ExitToDos(Menu& menu);

// The "DOS Shell" command: password check, passage, then ReinitScreen.
Next DosShellCommand(Menu& menu);
void RunShellPassage(Menu& menu);

// Never returns after "Turn OFF" (the PC stays parked until powered off).
Next RunTurnOffDialog(Menu& menu);
void DrawTurnOffDialog(Menu& menu);
void PlayTurnOffSignal(Menu& menu);

// Replaces "ZEBMENU.BAT" of the installation directory as a whole (new file,
// then rename), lines ending in CR LF.
void WriteBatchFile(DosDrives& drives, const std::vector<std::string>& lines);
// Removes a scratch file a write killed before its rename left (the entry
// itself, whatever a link there leads to); one that cannot go stays.
void RemoveStaleScratch(const DosDrives& drives);

// The contents the menu leaves in "ZEBMENU.BAT". Both begin with the line that
// starts the menu, so the interpreter goes on with their second line.
std::vector<std::string> LaunchBatchLines(const ProgramEntry& entry);
std::vector<std::string> ExitBatchLines();

}  // namespace zeb
