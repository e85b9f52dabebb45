// SPDX-License-Identifier: GPL-2.0-or-later
// The configuration screen "Program Setup": every click on an option changes
// it at once, on screen and in the configuration file.
#include <array>
#include <cmath>
#include <string_view>

#include "menu/configuration/configuration.h"
#include "menu/configuration/options.h"
#include "menu/data/entries.h"
#include "menu/data/menu_files.h"
#include "menu/main_screen/main_screen.h"
#include "menu/widgets/clock.h"
#include "menu/widgets/deadline.h"
#include "menu/widgets/drawing.h"
#include "menu/widgets/entry_fields.h"
#include "menu/widgets/prompts.h"

namespace zeb {
namespace {

inline constexpr std::string_view kInstalledInPrefix = "Installed in ";
constexpr std::string_view kInstalledIn = JoinedText<kInstalledInPrefix, kInstallDirectory>::value;

// Product information, one line per strip of the information panel.
constexpr std::array<std::string_view, 7> kInformation = {
    kMenuTitle,
    "Mouse-driven program launcher",
    "15 groups of up to 15 programs",
    kInstalledIn,
    "Help: zebmenu --help and README.md",
    "A click on an option changes it",
    "Menu Principale: back to the menu",
};
constexpr int kInformationColumn = 35;

constexpr double kTimeoutSeconds = 60;

int SetLampFor(const OptionRow& row, std::string_view value) {
  if (row.kind == OptionKind::ListColumn) return lamp::kGreen;
  return value == row.setValue ? lamp::kYellow : lamp::kGreen;
}

bool IsDrawn(const OptionRow& row, std::string_view value) {
  return row.kind != OptionKind::Password || value == "ON" || value == "OFF";
}

void ReopenConfigFile(Menu& menu) {
  menu.state.configFile.Close();
  menu.state.configFile.Open(menu.drives, kConfigFilePath, kConfigSlot);
}

// Shows and stores a new value: lamp, MenuConfig and record, file closed so the
// change is on disk, label, file opened again.
void StoreOption(Menu& menu, const OptionRow& row, const std::string& value) {
  Pc& pc = menu.pc;
  const bool set = value == row.setValue;
  DrawMarker(pc, kOptionButtonX, row.buttonY, set ? lamp::kYellow : lamp::kGreen);
  menu.state.config.*row.field = value;
  menu.state.configFile.Write(row.record, value);
  menu.state.configFile.Close();
  PrintAt(pc, colour::kBlack, row.labelRow, kLabelColumn, set ? row.setLabel : row.otherLabel);
  menu.state.configFile.Open(menu.drives, kConfigFilePath, kConfigSlot);
}

// Asks for the new password of an option just switched on and stores it.
void AskNewPassword(Menu& menu, const OptionRow& row) {
  Pc& pc = menu.pc;
  MouseCommand(pc, MouseFunction::Hide);
  DrawPasswordPrompt(pc);
  std::string password;
  EnterPassword(pc, 8, kPromptRow, kPromptColumn, password);
  menu.state.configFile.Write(row.passwordRecord, password);
  // Closed and opened again, so an accepted password is on disk before the
  // screen can be left.
  ReopenConfigFile(menu);
  MouseCommand(pc, MouseFunction::Show);
}

enum class Outcome { Stay, Redraw, Leave };

Outcome ChangeOption(Menu& menu, const OptionRow& row) {
  const std::string value = NextOptionValue(row, menu.state.config.*row.field);
  StoreOption(menu, row, value);
  if (row.kind == OptionKind::Password && value == "ON") {
    AskNewPassword(menu, row);
    return Outcome::Redraw;
  }
  menu.pc.SleepSeconds(1);
  return Outcome::Stay;
}

// One click, or none: what the screen does next.
Outcome HandleClick(Menu& menu, const MouseState& mouse) {
  if (mouse.buttons != 1) return Outcome::Stay;
  if (InOptionArea(kMenuPrincipaleY, mouse.x, mouse.y)) return Outcome::Leave;
  for (const OptionRow& row : OptionRows()) {
    if (InOptionArea(row.buttonY, mouse.x, mouse.y)) return ChangeOption(menu, row);
  }
  return Outcome::Stay;
}

}  // namespace

void DrawConfigurationScreen(Menu& menu) {
  Pc& pc = menu.pc;
  ShowCommandInProgress(pc, command_button::kConfiguration);
  FillRect(pc, 0, 83, 639, 349, colour::kBlue);
  DrawRaisedPanel(pc, 30, 120, 609, 269);
  DrawSunkenPanel(pc, 38, 124, 601, 139);
  PrintAt(pc, colour::kBlue, 17, 7, "Program Setup");

  DrawSunkenPanel(pc, 262, 145, 601, 261);
  for (int i = 0; i < 7; ++i) {
    const int y = 147 + 16 * i;
    DrawRaisedPanel(pc, 264, y, 599, y + 16);
    PrintAt(pc, colour::kBlue, 20 + 2 * i, kInformationColumn, kInformation[i]);
  }

  DrawSunkenPanel(pc, 38, 145, 252, 261);
  std::array<std::string, 6> values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = menu.state.configFile.Read(OptionRows()[i].record);
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const OptionRow& row = OptionRows()[i];
    if (!IsDrawn(row, values[i])) continue;
    DrawButton(pc, kOptionButtonX, row.buttonY, kOptionButtonWidth, SetLampFor(row, values[i]));
    PrintAt(pc, colour::kBlack, row.labelRow, kLabelColumn,
            values[i] == row.setValue ? row.setLabel : row.otherLabel);
  }
  DrawButton(pc, kOptionButtonX, kMenuPrincipaleY, kOptionButtonWidth, lamp::kGreen);
  PrintAt(pc, colour::kBlack, kMenuPrincipaleRow, kLabelColumn, "Menu Principale");
}

Next RunConfigurationScreen(Menu& menu) {
  Pc& pc = menu.pc;
  for (;;) {  // one pass per drawing of the whole screen
    MouseCommand(pc, MouseFunction::Hide);
    DrawConfigurationScreen(menu);
    const Deadline deadline(pc, kTimeoutSeconds);
    MouseCommand(pc, MouseFunction::Show);
    const PublishedHitAreas targets(pc, OptionTargets());

    Outcome outcome = Outcome::Stay;
    while (outcome == Outcome::Stay) {
      RefreshClock(pc, menu.state.lastClock);
      if (deadline.Passed()) {
        outcome = Outcome::Leave;
        break;
      }
      outcome = HandleClick(menu, pc.PollMouse());
      pc.Idle();
    }
    if (outcome == Outcome::Leave) break;
  }
  ResetCommandLamps(menu);
  return Continue(Point::RedrawMainScreen);
}

}  // namespace zeb
