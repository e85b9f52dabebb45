#pragma once
// One-line entry fields in overwrite mode, and the drive-letter key.
#include <string>

#include "shell/menu.h"

namespace zeb {

// Every caller's field position.
inline constexpr int kPromptRow = 27;
inline constexpr int kPromptColumn = 28;

void EnterText(Screen& screen, int maxLength, int row, int column, std::string& text);
void EditText(Screen& screen, int maxLength, int row, int column, std::string& text);
void EnterPassword(Screen& screen, int maxLength, int row, int column, std::string& text);
// Waits for C, c, D or d; returns "C:" or "D:".
std::string ReadDriveKey(Menu& menu);

}  // namespace zeb
