// The main screen's static picture. Buttons whose lamp depends on a password
// option are drawn only for an option that reads exactly "ON" or "OFF".
#include "screen/main_screen.h"

#include <optional>
#include <string>
#include <string_view>

#include "screen/drawing.h"

namespace zeb {
namespace {

// Widths and positions are in pixels. A group button starts at 10 and is 300 wide, which fits the
// sunken panel from 8 to 312; a program button starts at 330 inside the panel from 328 to 632.
// Change these together with the panel coordinates below.
constexpr int kListButtonWidth = 300;
constexpr int kGroupButtonX = 10;
constexpr int kProgramButtonX = 330;
constexpr int kListLines = 15;

// Resting lamp of a password-guarded command, none for an unknown option text.
std::optional<int> GuardedLamp(std::string_view option) {
  if (option == "OFF") return lamp::kGreen;
  if (option == "ON") return lamp::kCyan;
  return std::nullopt;
}

// Places a button twice over: `origin` is in pixels, while `row` and `column` are the text
// position handed to PrintAt for the caption. Moving a button means changing both.
struct CaptionedButton {
  ButtonOrigin origin;
  int row, column;
  std::string_view caption;
};

// The caption is printed after the button, so that drawing the button cannot cover it.
void DrawCommandButton(Screen& screen, const CaptionedButton& button, int lampColour) {
  DrawButton(screen, button.origin.x, button.origin.y, command_button::kWidth, lampColour);
  PrintAt(screen, colour::kBlack, button.row, button.column, button.caption);
}

// With an option text GuardedLamp does not know, neither the button nor its caption is drawn.
void DrawGuardedButton(Screen& screen, const CaptionedButton& button, std::string_view option) {
  if (const std::optional<int> lampColour = GuardedLamp(option)) {
    DrawCommandButton(screen, button, *lampColour);
  }
}

// Repaints the lamp alone. It goes by the same GuardedLamp test as DrawGuardedButton, so an
// unknown option text gets no lamp where no button was drawn.
void MarkGuarded(Screen& screen, ButtonOrigin origin, std::string_view option) {
  if (const std::optional<int> lampColour = GuardedLamp(option)) {
    DrawMarker(screen, origin.x, origin.y, *lampColour);
  }
}

constexpr CaptionedButton kEndOfSession{command_button::kEndOfSession, 5, 7, "End of Session"};
constexpr CaptionedButton kExitToDos{command_button::kExitToDos, 7, 7, "Exit to DOS"};
constexpr CaptionedButton kDosShell{command_button::kDosShell, 9, 7, "DOS Shell"};
constexpr CaptionedButton kConfiguration{command_button::kConfiguration, 5, 26, "Configuration"};
constexpr CaptionedButton kMaintenance{command_button::kMaintenance, 7, 26, "Maintenance"};
constexpr CaptionedButton kHardware{command_button::kHardware, 9, 46, "Hardware"};

}  // namespace

void DrawMainFrame(Menu& menu) {
  Screen& screen = menu.screen;
  // The cursor stays hidden until the matching Show at the end, so that drawing does not run
  // through it. An early return added in between would leave it hidden.
  MouseCommand(screen, MouseFunction::Hide);
  const std::string passwordConfig = menu.state.configFile.Read(cfg::kPasswordConfig);
  const std::string passwordDos = menu.state.configFile.Read(cfg::kPasswordDos);

  // Covers the whole page, so it has to come before the panels and buttons. The lists are lost
  // too; ReinitScreen therefore goes on to RedrawMainScreen.
  FillRect(screen, 0, 0, 639, 349, colour::kBlue);
  DrawRaisedPanel(screen, 0, 0, 639, 83);
  DrawSunkenPanel(screen, 8, 3, 631, 19);
  PrintAt(screen, colour::kBlue, 2, 3, "ZEB Menu Version 2.61 E");
  DrawSunkenPanel(screen, 8, 25, 631, 77);

  DrawCommandButton(screen, kEndOfSession, lamp::kGreen);
  // One option guards both ways to DOS; Configuration has its own.
  DrawGuardedButton(screen, kExitToDos, passwordDos);
  DrawGuardedButton(screen, kDosShell, passwordDos);
  DrawGuardedButton(screen, kConfiguration, passwordConfig);
  DrawCommandButton(screen, kMaintenance, lamp::kGreen);
  DrawCommandButton(screen, kHardware, lamp::kGreen);
  MouseCommand(screen, MouseFunction::Show);
}

// The raised panel spans the full width and also lies under the program list, so this must run
// before DrawProgramPanel, as it does in RedrawMainScreen.
void DrawGroupPanel(Screen& screen) {
  MouseCommand(screen, MouseFunction::Hide);
  DrawRaisedPanel(screen, 0, 92, 639, 346);
  DrawSunkenPanel(screen, 8, 97, 312, 341);
  DrawButton(screen, kGroupButtonX, ListLineY(1), kListButtonWidth, lamp::kGreen);
  PrintAt(screen, colour::kBlue, ListLineRow(1), 7, "Zebworks");
  PrintAt(screen, colour::kRed, ListLineRow(1), 34, "Items");
  for (int k = 2; k <= kListLines; ++k) {
    DrawButton(screen, kGroupButtonX, ListLineY(k), kListButtonWidth, lamp::kRed);
    PrintAt(screen, colour::kRed, ListLineRow(k), 34, "Items");
  }
  MouseCommand(screen, MouseFunction::Show);
}

void DrawProgramPanel(Screen& screen) {
  MouseCommand(screen, MouseFunction::Hide);
  DrawSunkenPanel(screen, 328, 97, 632, 341);
  for (int k = 1; k <= kListLines; ++k) {
    DrawButton(screen, kProgramButtonX, ListLineY(k), kListButtonWidth, lamp::kRed);
  }
  MouseCommand(screen, MouseFunction::Show);
}

// Turns the lamp at `own` yellow and the other command lamps red. ResetCommandLamps brings back
// the resting colours.
void ShowCommandInProgress(Screen& screen, ButtonOrigin own) {
  namespace cb = command_button;
  DrawMarker(screen, own.x, own.y, lamp::kYellow);
  for (const ButtonOrigin b : {cb::kEndOfSession, cb::kExitToDos, cb::kDosShell, cb::kConfiguration,
                               cb::kMaintenance, cb::kHardware}) {
    // Buttons share text rows and columns, so an origin matches only when both coordinates do.
    if (b.x != own.x || b.y != own.y) DrawMarker(screen, b.x, b.y, lamp::kRed);
  }
}

void ResetCommandLamps(Menu& menu) {
  Screen& screen = menu.screen;
  // The options are read again here, so the guarded lamps follow what the configuration file
  // object returns now, not what it gave when the frame was drawn.
  const std::string passwordConfig = menu.state.configFile.Read(cfg::kPasswordConfig);
  const std::string passwordDos = menu.state.configFile.Read(cfg::kPasswordDos);
  DrawMarker(screen, command_button::kEndOfSession.x, command_button::kEndOfSession.y,
             lamp::kGreen);
  DrawMarker(screen, command_button::kMaintenance.x, command_button::kMaintenance.y, lamp::kGreen);
  DrawMarker(screen, command_button::kHardware.x, command_button::kHardware.y, lamp::kGreen);
  MarkGuarded(screen, command_button::kExitToDos, passwordDos);
  MarkGuarded(screen, command_button::kDosShell, passwordDos);
  MarkGuarded(screen, command_button::kConfiguration, passwordConfig);
}

}  // namespace zeb
