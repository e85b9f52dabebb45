// The configuration screen "Program Setup": every click on an option changes
// it at once, on screen and in the configuration file.
#include <array>
#include <cmath>
#include <string_view>

#include "config/configuration.h"
#include "config/options.h"
#include "data/entries.h"
#include "maintenance/entry_fields.h"
#include "maintenance/prompts.h"
#include "screen/clock.h"
#include "screen/drawing.h"
#include "screen/main_screen.h"

namespace zeb {
namespace {

// Product information, one line per strip of the information panel.
constexpr std::array<std::string_view, 7> kInformation = {
    "ZEB Menu Version 2.61 E",
    "Mouse-driven program launcher",
    "15 groups of up to 15 programs",
    "Installed in C:\\ZEB\\MENU",
    "Help: zebmenu --help and README.md",
    "A click on an option changes it",
    "Menu Principale: back to the menu",
};
constexpr int kInformationColumn = 35;

constexpr double kTimeoutSeconds = 60;
constexpr double kSecondsPerDay = 86400;

// The moment 60 seconds after a drawing of the screen. The time is counted on
// across midnight, when the clock starts again at 0: a screen drawn just
// before midnight still closes by itself.
class Deadline {
 public:
  explicit Deadline(Screen& screen)
      : screen_(screen),
        start_(screen.SecondsSinceMidnight()),
        at_(std::round(start_ + kTimeoutSeconds)) {}
  bool Passed() const {
    double now = screen_.SecondsSinceMidnight();
    if (now < start_) now += kSecondsPerDay;
    return at_ <= now;
  }

 private:
  Screen& screen_;
  double start_;
  double at_;
};

int SetLampFor(const OptionRow& row, std::string_view value) {
  if (row.kind == OptionKind::ListColumn) return lamp::kGreen;
  return value == row.setValue ? lamp::kYellow : lamp::kGreen;
}

bool IsDrawn(const OptionRow& row, std::string_view value) {
  return row.kind != OptionKind::Password || value == "ON" || value == "OFF";
}

void ReopenConfigFile(Menu& menu) {
  menu.state.configFile.Close();
  menu.state.configFile.Open(menu.screen.Drives(), kConfigFilePath, kConfigSlot);
}

// Shows and stores a new value: lamp, MenuConfig and record, file closed so the
// change is on disk, label, file opened again.
void StoreOption(Menu& menu, const OptionRow& row, const std::string& value) {
  Screen& screen = menu.screen;
  const bool set = value == row.setValue;
  DrawMarker(screen, kOptionButtonX, row.buttonY, set ? lamp::kYellow : lamp::kGreen);
  menu.state.config.*row.field = value;
  menu.state.configFile.Write(row.record, value);
  menu.state.configFile.Close();
  PrintAt(screen, colour::kBlack, row.labelRow, kLabelColumn, set ? row.setLabel : row.otherLabel);
  menu.state.configFile.Open(screen.Drives(), kConfigFilePath, kConfigSlot);
}

// Asks for the new password of an option just switched on and stores it.
void AskNewPassword(Menu& menu, const OptionRow& row) {
  Screen& screen = menu.screen;
  MouseCommand(screen, MouseFunction::Hide);
  DrawPasswordPrompt(screen);
  std::string password;
  EnterPassword(screen, 8, kPromptRow, kPromptColumn, password);
  menu.state.configFile.Write(row.passwordRecord, password);
  // Closed and opened again, so an accepted password is on disk before the
  // screen can be left.
  ReopenConfigFile(menu);
  MouseCommand(screen, MouseFunction::Show);
}

enum class Outcome { Stay, Redraw, Leave };

Outcome ChangeOption(Menu& menu, const OptionRow& row) {
  const std::string value = NextOptionValue(row, menu.state.config.*row.field);
  StoreOption(menu, row, value);
  if (row.kind == OptionKind::Password && value == "ON") {
    AskNewPassword(menu, row);
    return Outcome::Redraw;
  }
  menu.screen.SleepSeconds(1);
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
  Screen& screen = menu.screen;
  ShowCommandInProgress(screen, command_button::kConfiguration);
  FillRect(screen, 0, 83, 639, 349, colour::kBlue);
  DrawRaisedPanel(screen, 30, 120, 609, 269);
  DrawSunkenPanel(screen, 38, 124, 601, 139);
  PrintAt(screen, colour::kBlue, 17, 7, "Program Setup");

  DrawSunkenPanel(screen, 262, 145, 601, 261);
  for (int i = 0; i < 7; ++i) {
    const int y = 147 + 16 * i;
    DrawRaisedPanel(screen, 264, y, 599, y + 16);
    PrintAt(screen, colour::kBlue, 20 + 2 * i, kInformationColumn, kInformation[i]);
  }

  DrawSunkenPanel(screen, 38, 145, 252, 261);
  std::array<std::string, 6> values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = menu.state.configFile.Read(OptionRows()[i].record);
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const OptionRow& row = OptionRows()[i];
    if (!IsDrawn(row, values[i])) continue;
    DrawButton(screen, kOptionButtonX, row.buttonY, kOptionButtonWidth, SetLampFor(row, values[i]));
    PrintAt(screen, colour::kBlack, row.labelRow, kLabelColumn,
            values[i] == row.setValue ? row.setLabel : row.otherLabel);
  }
  DrawButton(screen, kOptionButtonX, kMenuPrincipaleY, kOptionButtonWidth, lamp::kGreen);
  PrintAt(screen, colour::kBlack, kMenuPrincipaleRow, kLabelColumn, "Menu Principale");
}

Next RunConfigurationScreen(Menu& menu) {
  Screen& screen = menu.screen;
  for (;;) {  // one pass per drawing of the whole screen
    MouseCommand(screen, MouseFunction::Hide);
    DrawConfigurationScreen(menu);
    const Deadline deadline(screen);
    MouseCommand(screen, MouseFunction::Show);

    Outcome outcome = Outcome::Stay;
    while (outcome == Outcome::Stay) {
      RefreshClock(screen, menu.state.lastClock);
      if (deadline.Passed()) {
        outcome = Outcome::Leave;
        break;
      }
      outcome = HandleClick(menu, screen.PollMouse());
      screen.Idle();
    }
    if (outcome == Outcome::Leave) break;
  }
  ResetCommandLamps(menu);
  return Continue(Point::RedrawMainScreen);
}

}  // namespace zeb
