// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Password checks. A failed check plays the alarm and resets the lamps; the
// caller then abandons its action and continues at RedrawMainScreen.
#include <string>
#include <string_view>

#include "menu/spine/menu.h"

namespace zeb {

// Capitals for "a".."z" only, then equal character for character and in length.
bool PasswordsMatch(std::string_view typed, std::string_view stored);

// The caller draws DrawPasswordPrompt first. False after the alarm.
bool CheckDosPassword(Menu& menu);
bool CheckConfigPassword(Menu& menu);
// Draws the prompt itself. False after the alarm; the caller closes the
// program file and continues at RedrawMainScreen.
bool CheckProgramPassword(Menu& menu, std::string_view stored);
// Draws the prompt itself; silent.
bool VerifyProgramPassword(Menu& menu, std::string_view stored);
// 25 sweeps with the main screen's clock text, then ResetCommandLamps.
void PasswordAlarm(Menu& menu);

}  // namespace zeb
