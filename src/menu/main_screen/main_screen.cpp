// SPDX-License-Identifier: GPL-2.0-or-later
// The main screen's static picture. Buttons whose lamp depends on a password
// option are drawn only for an option that reads exactly "ON" or "OFF".
#include "menu/main_screen/main_screen.h"

#include <optional>
#include <string>
#include <string_view>

#include "menu/data/menu_files.h"
#include "menu/widgets/drawing.h"

namespace zeb {
namespace {

constexpr int kListButtonWidth = list_button::kWidth;
constexpr int kGroupButtonX = list_button::kGroupX;
constexpr int kProgramButtonX = list_button::kProgramX;
constexpr int kListLines = kLinesPerGroup;

// Resting lamp of a password-guarded command, none for an unknown option text.
std::optional<int> GuardedLamp(std::string_view option) {
  // Green means the command runs at once, cyan that it asks for a password first.
  if (option == "OFF") return lamp::kGreen;
  if (option == "ON") return lamp::kCyan;
  return std::nullopt;
}

// The origin is in pixels, the caption's row and column in text cells. Neither is derived from the
// other, so moving a button means changing both: 16 pixels down, from y 27 to 43, goes with two
// rows, from 5 to 7.
struct CaptionedButton {
  ButtonOrigin origin;
  int row, column;
  std::string_view caption;
};

void DrawCommandButton(Pc& pc, const CaptionedButton& button, int lampColour) {
  DrawButton(pc, button.origin.x, button.origin.y, command_button::kWidth, lampColour);
  PrintAt(pc, colour::kBlack, button.row, button.column, button.caption);
}

// With an unknown option neither the button nor its caption appears.
void DrawGuardedButton(Pc& pc, const CaptionedButton& button, std::string_view option) {
  if (const std::optional<int> lampColour = GuardedLamp(option)) {
    DrawCommandButton(pc, button, *lampColour);
  }
}

// Repaints just the lamp of a button already on the screen; an unknown option paints nothing,
// since DrawGuardedButton drew no button there.
void MarkGuarded(Pc& pc, ButtonOrigin origin, std::string_view option) {
  if (const std::optional<int> lampColour = GuardedLamp(option)) {
    DrawMarker(pc, origin.x, origin.y, *lampColour);
  }
}

constexpr CaptionedButton kEndOfSession{command_button::kEndOfSession, 5, 7, "End of Session"};
constexpr CaptionedButton kExitToDos{command_button::kExitToDos, 7, 7, "Exit to DOS"};
constexpr CaptionedButton kDosShell{command_button::kDosShell, 9, 7, "DOS Shell"};
constexpr CaptionedButton kConfiguration{command_button::kConfiguration, 5, 26, "Configuration"};
constexpr CaptionedButton kMaintenance{command_button::kMaintenance, 7, 26, "Maintenance"};
constexpr CaptionedButton kHardware{command_button::kHardware, 9, 46, "Hardware"};

}  // namespace

// Has to run before the list panels are drawn, because the fill below covers the whole 640 by 350
// picture.
void DrawMainFrame(Menu& menu) {
  Pc& pc = menu.pc;
  // Paired with the Show at the end; a return added in between would leave the pointer hidden.
  MouseCommand(pc, MouseFunction::Hide);
  // Both options come from the open configuration file, not from the copy in state.config, so the
  // lamps follow what is stored there.
  const std::string passwordConfig = menu.state.configFile.Read(cfg::kPasswordConfig);
  const std::string passwordDos = menu.state.configFile.Read(cfg::kPasswordDos);

  FillRect(pc, 0, 0, 639, 349, colour::kBlue);
  DrawRaisedPanel(pc, 0, 0, 639, 83);
  DrawSunkenPanel(pc, 8, 3, 631, 19);
  PrintAt(pc, colour::kBlue, 2, 3, kMenuTitle);
  DrawSunkenPanel(pc, 8, 25, 631, 77);

  DrawCommandButton(pc, kEndOfSession, lamp::kGreen);
  // Both ways to DOS hang on the same option, so their resting lamps agree.
  DrawGuardedButton(pc, kExitToDos, passwordDos);
  DrawGuardedButton(pc, kDosShell, passwordDos);
  DrawGuardedButton(pc, kConfiguration, passwordConfig);
  DrawCommandButton(pc, kMaintenance, lamp::kGreen);
  DrawCommandButton(pc, kHardware, lamp::kGreen);
  MouseCommand(pc, MouseFunction::Show);
}

void DrawGroupPanel(Pc& pc) {
  MouseCommand(pc, MouseFunction::Hide);
  // This panel spans both lists: the program well, x 328 to 632, lies inside it. DrawProgramPanel
  // therefore has to come after this function.
  DrawRaisedPanel(pc, 0, 92, 639, 346);
  DrawSunkenPanel(pc, 8, 97, 312, 341);
  DrawButton(pc, kGroupButtonX, ListLineY(1), kListButtonWidth, lamp::kGreen);
  PrintAt(pc, colour::kBlue, ListLineRow(1), 7, "Zebworks");
  PrintAt(pc, colour::kRed, ListLineRow(1), 34, "Items");
  for (int k = 2; k <= kListLines; ++k) {
    // Red is a starting value; DrawGroupLines later sets each lamp from its record and adds the
    // name.
    DrawButton(pc, kGroupButtonX, ListLineY(k), kListButtonWidth, lamp::kRed);
    PrintAt(pc, colour::kRed, ListLineRow(k), 34, "Items");
  }
  MouseCommand(pc, MouseFunction::Show);
}

void DrawProgramPanel(Pc& pc) {
  MouseCommand(pc, MouseFunction::Hide);
  DrawSunkenPanel(pc, 328, 97, 632, 341);
  for (int k = 1; k <= kListLines; ++k) {
    // The buttons carry no text here; DrawProgramList supplies names, lamps and the right-hand
    // column for the selected group.
    DrawButton(pc, kProgramButtonX, ListLineY(k), kListButtonWidth, lamp::kRed);
  }
  MouseCommand(pc, MouseFunction::Show);
}

void ShowCommandInProgress(Pc& pc, ButtonOrigin own) {
  namespace cb = command_button;
  DrawMarker(pc, own.x, own.y, lamp::kYellow);
  for (const ButtonOrigin b : {cb::kEndOfSession, cb::kExitToDos, cb::kDosShell, cb::kConfiguration,
                               cb::kMaintenance, cb::kHardware}) {
    // Both coordinates are compared, as buttons share columns and rows: "Exit to DOS" has the x of
    // "End of Session", "Configuration" its y. An origin that is none of the six would turn them
    // all red.
    if (b.x != own.x || b.y != own.y) DrawMarker(pc, b.x, b.y, lamp::kRed);
  }
}

// Undoes ShowCommandInProgress by repainting lamps alone, without redrawing buttons or captions.
// The options are read again, so a changed setting shows in the lamps.
void ResetCommandLamps(Menu& menu) {
  Pc& pc = menu.pc;
  const std::string passwordConfig = menu.state.configFile.Read(cfg::kPasswordConfig);
  const std::string passwordDos = menu.state.configFile.Read(cfg::kPasswordDos);
  DrawMarker(pc, command_button::kEndOfSession.x, command_button::kEndOfSession.y, lamp::kGreen);
  DrawMarker(pc, command_button::kMaintenance.x, command_button::kMaintenance.y, lamp::kGreen);
  DrawMarker(pc, command_button::kHardware.x, command_button::kHardware.y, lamp::kGreen);
  MarkGuarded(pc, command_button::kExitToDos, passwordDos);
  MarkGuarded(pc, command_button::kDosShell, passwordDos);
  MarkGuarded(pc, command_button::kConfiguration, passwordConfig);
}

}  // namespace zeb
