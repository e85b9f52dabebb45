// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The main screen's static picture: frame, title bar, command buttons, the two
// list panels, and the resting lamps of the command buttons.
#include "menu/spine/menu.h"

namespace zeb {

struct ButtonOrigin {
  int x, y;
};

// Command buttons (width 155).
namespace command_button {
inline constexpr int kWidth = 155;
inline constexpr ButtonOrigin kEndOfSession{10, 27};
inline constexpr ButtonOrigin kExitToDos{10, 43};
inline constexpr ButtonOrigin kDosShell{10, 59};
inline constexpr ButtonOrigin kConfiguration{165, 27};
inline constexpr ButtonOrigin kMaintenance{165, 43};
inline constexpr ButtonOrigin kHardware{320, 59};
}  // namespace command_button

// List buttons (width 300), one per line of each list.
namespace list_button {
inline constexpr int kWidth = 300;
inline constexpr int kGroupX = 10;
inline constexpr int kProgramX = 330;
}  // namespace list_button

// List line k (1..15): button y and text row.
constexpr int ListLineY(int k) {
  return 83 + 16 * k;
}
constexpr int ListLineRow(int k) {
  return 12 + 2 * k;
}
static_assert(ListLineY(1) == 99 && ListLineY(15) == 323);
static_assert(ListLineRow(15) == 42);

void DrawMainFrame(Menu& menu);
void DrawGroupPanel(Pc& pc);
void DrawProgramPanel(Pc& pc);
void ResetCommandLamps(Menu& menu);
// The lamps while a command screen is open: its own button yellow, the other
// five red (they cannot be clicked meanwhile).
void ShowCommandInProgress(Pc& pc, ButtonOrigin own);

}  // namespace zeb
