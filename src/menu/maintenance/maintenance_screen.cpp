// SPDX-License-Identifier: GPL-2.0-or-later
// The maintenance screen: a panel of seven buttons over the lower screen and
// its own polling loop. Every command that drew over the panel brings the
// whole screen back, lamps recomputed; "Return to Main" leaves for the main
// screen without changing the selected group.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "menu/data/menu_queries.h"
#include "menu/main_screen/main_screen.h"
#include "menu/maintenance/maintenance.h"
#include "menu/maintenance/maintenance_commands.h"
#include "menu/maintenance/maintenance_layout.h"
#include "menu/widgets/drawing.h"

namespace zeb {
namespace {

using namespace maintenance_panel;

constexpr int kCaptionColumn = 34;
constexpr int CaptionRow(int k) {
  return 20 + 2 * k;
}
static_assert(CaptionRow(0) == (ButtonY(0) + 5) / 8 + 1);
static_assert(BandTop(0) == ButtonY(0) + 1 && BandBottom(6) < 275);
static_assert(kBandLeft > kButtonX && kBandRight < kButtonX + kButtonWidth);

enum class Button {
  AddGroup,
  ModifyGroup,
  DeleteGroup,
  AddProgram,
  ModifyProgram,
  DeleteProgram,
  ReturnToMain
};

constexpr std::array<std::string_view, kButtons> kCaptions = {
    "Add a Group",    "Modify a Group", "Delete a Group", "Add a Program",
    "Modify Program", "Delete Program", "Return to Main",
};

std::optional<Button> ButtonAt(int x, int y) {
  if (!(kBandLeft < x && x < kBandRight)) return std::nullopt;
  for (int k = 0; k < kButtons; ++k) {
    if (BandTop(k) < y && y < BandBottom(k)) return static_cast<Button>(k);
  }
  return std::nullopt;
}

CommandEnd RunCommand(Menu& menu, Button button) {
  switch (button) {
    case Button::AddGroup:
      return AddGroup(menu);
    case Button::ModifyGroup:
      return RenameGroup(menu);
    case Button::DeleteGroup:
      return DeleteGroup(menu);
    case Button::AddProgram:
      return AddProgram(menu);
    case Button::ModifyProgram:
      return ModifyProgram(menu);
    case Button::DeleteProgram:
      return DeleteProgram(menu);
    case Button::ReturnToMain:
      break;
  }
  return CommandEnd::Declined;
}

// The panel and the lamps that tell on entry which group commands can work.
void DrawMaintenanceScreen(Menu& menu) {
  Pc& pc = menu.pc;
  HiddenCursor hidden(pc);
  DrawMaintenanceMenu(menu);
  RecordFile& groups = menu.state.groupFile;
  if (!AnyGroupFree(groups)) DrawMarker(pc, kButtonX, ButtonY(0), lamp::kRed);
  if (!AnyGroupInUse(groups)) {
    DrawMarker(pc, kButtonX, ButtonY(1), lamp::kRed);
    DrawMarker(pc, kButtonX, ButtonY(2), lamp::kRed);
  }
}

enum class ScreenEnd { Redraw, ReturnToMain };

std::vector<HitArea> Bands() {
  std::vector<HitArea> bands;
  for (int k = 0; k < kButtons; ++k) {
    bands.push_back(InsideOf(kBandLeft, BandTop(k), kBandRight, BandBottom(k)));
  }
  return bands;
}

// Polls until a command has drawn over the screen or "Return to Main".
ScreenEnd PollCommands(Menu& menu) {
  const PublishedHitAreas targets(menu.pc, Bands());
  ClickPoll clicks(menu);
  for (;;) {
    if (const std::optional<MouseState> click = clicks.Next()) {
      if (const std::optional<Button> button = ButtonAt(click->x, click->y)) {
        if (*button == Button::ReturnToMain) return ScreenEnd::ReturnToMain;
        if (RunCommand(menu, *button) == CommandEnd::Redraw) return ScreenEnd::Redraw;
      }
    }
    menu.pc.Idle();
  }
}

}  // namespace

void DrawMaintenanceMenu(Menu& menu) {
  Pc& pc = menu.pc;
  ShowCommandInProgress(pc, command_button::kMaintenance);
  FillRect(pc, 0, 88, 639, 349, colour::kBlue);
  DrawRaisedPanel(pc, 210, 130, 435, 275);
  DrawSunkenPanel(pc, 229, 145, 416, 261);
  for (int k = 0; k < kButtons; ++k) {
    DrawButton(pc, kButtonX, ButtonY(k), kButtonWidth, lamp::kGreen);
    PrintAt(pc, colour::kBlack, CaptionRow(k), kCaptionColumn, kCaptions[k]);
  }
}

Next RunMaintenanceScreen(Menu& menu) {
  for (;;) {
    DrawMaintenanceScreen(menu);
    if (PollCommands(menu) == ScreenEnd::ReturnToMain) break;
  }
  ResetCommandLamps(menu);
  return Continue(Point::RedrawMainScreen);
}

}  // namespace zeb
