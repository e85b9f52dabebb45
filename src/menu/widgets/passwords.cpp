// SPDX-License-Identifier: GPL-2.0-or-later
// Password checks. A typed password never reaches the screen (the field shows
// "*") nor the event log; the stored ones are read at the moment of the check,
// so a password changed on the configuration screen counts at once.
#include "menu/widgets/passwords.h"

#include "menu/main_screen/main_screen.h"
#include "menu/widgets/clock.h"
#include "menu/widgets/entry_fields.h"
#include "menu/widgets/prompts.h"

namespace zeb {
namespace {

constexpr int kPasswordLength = 8;
constexpr int kAlarmSweeps = 25;

// Only the ASCII letters: other characters of code page 437 compare unchanged.
char Capital(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string TypePassword(Pc& pc) {
  std::string typed;
  EnterPassword(pc, kPasswordLength, kPromptRow, kPromptColumn, typed);
  return typed;
}

// The prompt is already on the screen.
bool CheckAgainstRecord(Menu& menu, int record) {
  const std::string typed = TypePassword(menu.pc);
  if (PasswordsMatch(typed, menu.state.configFile.Read(record))) return true;
  PasswordAlarm(menu);
  return false;
}

}  // namespace

bool PasswordsMatch(std::string_view typed, std::string_view stored) {
  if (typed.size() != stored.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (Capital(typed[i]) != Capital(stored[i])) return false;
  }
  return true;
}

bool CheckDosPassword(Menu& menu) {
  return CheckAgainstRecord(menu, cfg::kDosPassword);
}

bool CheckConfigPassword(Menu& menu) {
  return CheckAgainstRecord(menu, cfg::kConfigPassword);
}

bool CheckProgramPassword(Menu& menu, std::string_view stored) {
  if (VerifyProgramPassword(menu, stored)) return true;
  PasswordAlarm(menu);
  return false;
}

bool VerifyProgramPassword(Menu& menu, std::string_view stored) {
  DrawPasswordPrompt(menu.pc);
  return PasswordsMatch(TypePassword(menu.pc), stored);
}

void PasswordAlarm(Menu& menu) {
  for (int sweep = 0; sweep < kAlarmSweeps; ++sweep) {
    PlaySweep(menu.pc, menu.state.lastClock);
  }
  ResetCommandLamps(menu);
}

}  // namespace zeb
