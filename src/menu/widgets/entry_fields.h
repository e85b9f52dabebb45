// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One-line entry fields in overwrite mode, and the drive-letter key.
#include <string>

#include "menu/spine/menu.h"

namespace zeb {

// Every caller's field position.
inline constexpr int kPromptRow = 27;
inline constexpr int kPromptColumn = 28;

void EnterText(Pc& pc, int maxLength, int row, int column, std::string& text);
void EditText(Pc& pc, int maxLength, int row, int column, std::string& text);
void EnterPassword(Pc& pc, int maxLength, int row, int column, std::string& text);
// Waits for C, c, D or d; returns "C:" or "D:".
std::string ReadDriveKey(Menu& menu);

}  // namespace zeb
