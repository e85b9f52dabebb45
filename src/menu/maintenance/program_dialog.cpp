// SPDX-License-Identifier: GPL-2.0-or-later
// The dialog "Modifying a Program": the values of one program line beside
// eight buttons, and one field changed per click. Every change is written at
// once and the dialog shows the stored values afresh.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/data/entries.h"
#include "menu/maintenance/maintenance.h"
#include "menu/maintenance/maintenance_commands.h"
#include "menu/maintenance/maintenance_layout.h"
#include "menu/widgets/drawing.h"
#include "menu/widgets/entry_fields.h"
#include "menu/widgets/passwords.h"
#include "menu/widgets/prompts.h"

namespace zeb {
namespace {

using namespace program_dialog_layout;

constexpr int kCaptionColumn = 25;
constexpr int kValueColumn = 41;
constexpr int kFieldWidth = 21;
constexpr int kPasswordWidth = 8;
// Buttons are 16 pixels apart, two text rows of 8, so captions and values advance by two rows:
// button 0 is on row 20, button 7 on row 34.
constexpr int RowOf(int k) {
  return 20 + 2 * k;
}
// One value strip beside each button except the last, "Quit", which has no value to show.
constexpr int kStrips = 7;
constexpr int StripY(int k) {
  return 148 + 16 * k;
}
static_assert(RowOf(0) == (ButtonY(0) + 5) / 8 + 1 && StripY(kStrips - 1) == 244);

// None marks a button that only labels a value: it publishes no click area and ActionAt passes
// over it.
enum class Action { Name, Drive, Directory, Command, None, Password, Quit };

struct DialogButton {
  std::string_view caption;
  int lampColour;
  Action action;
};

// The position in this table is the k of the layout functions, so it decides where a button is
// drawn and clicked. ShowValues lists its values in the same order; moving a row here means moving
// its value there.
constexpr std::array<DialogButton, 8> kButtons = {{
    {"Program", lamp::kGreen, Action::Name},
    {"Hard Drive", lamp::kGreen, Action::Drive},
    {"Directory", lamp::kGreen, Action::Directory},
    {"EXE or COM", lamp::kGreen, Action::Command},
    {"Last Access", lamp::kRed, Action::None},
    {"Password", lamp::kCyan, Action::Password},
    {"Freq. Access", lamp::kRed, Action::None},
    {"Quit", lamp::kGreen, Action::Quit},
}};

// Bands leave gaps between buttons: y 149..161 is button 0, 165..177 is button 1, and 162..164 hit
// nothing. The result is never Action::None.
std::optional<Action> ActionAt(int x, int y) {
  if (!(kBandLeft < x && x < kBandRight)) return std::nullopt;
  for (int k = 0; k < static_cast<int>(kButtons.size()); ++k) {
    const Action action = kButtons[static_cast<std::size_t>(k)].action;
    if (action != Action::None && BandTop(k) < y && y < BandBottom(k)) return action;
  }
  return std::nullopt;
}

// One "*" per password character up to the last non-blank one.
std::string Stars(std::string_view password) {
  const std::size_t last = password.find_last_not_of(' ');
  // "AB" padded with blanks has its last non-blank at index 1 and gives two stars; an all-blank or
  // empty password gives none. A blank inside the password still gets its star.
  return std::string(last == std::string_view::npos ? 0 : last + 1, '*');
}

void ShowValues(Pc& pc, const ProgramEntry& entry) {
  HiddenCursor hidden(pc);
  pc.SetColor(colour::kBlack);
  // In the order of kButtons, without "Quit". The array size must match kStrips, which bounds the
  // loop below.
  const std::array<std::string, 7> values = {
      entry.Name(),     entry.Drive(),           entry.Directory(), entry.Command(),
      entry.LastUsed(), Stars(entry.Password()), entry.CountText(),
  };
  for (int k = 0; k < kStrips; ++k) {
    pc.Locate(RowOf(k), kValueColumn);
    pc.PrintText(values[static_cast<std::size_t>(k)], LineEnd::No);
  }
}

// Pads the stored value to the full field width before editing, and hands the result back through
// the same string.
void EditField(Pc& pc, std::string& value) {
  value = PadRight(value, kFieldWidth);
  EditText(pc, kFieldWidth, kPromptRow, kPromptColumn, value);
}

// Asks for the new value of one field; none when the old password was wrong.
std::optional<std::string> AskValue(Menu& menu, Action action, const ProgramEntry& entry) {
  Pc& pc = menu.pc;
  std::string value;
  if (action == Action::Name) {  // the prompt hides the cursor itself
    DrawProgramNamePrompt(pc);
    value = entry.Name();
    EditField(pc, value);
    return value;
  }
  // Stays in force until the function returns, so it covers the prompt, the typing and the check
  // of the old password in every case below.
  HiddenCursor hidden(pc);
  switch (action) {
    case Action::Drive:
      DrawDrivePrompt(pc);
      return ReadDriveKey(menu);
    case Action::Directory:
      DrawDirectoryPrompt(pc);
      value = entry.Directory();
      EditField(pc, value);
      return value;
    case Action::Command:
      DrawCommandPrompt(pc);
      value = entry.Command();
      EditField(pc, value);
      return value;
    case Action::Password:
      // A program without a password goes straight to the new one; otherwise the old one must be
      // given first.
      if (entry.HasPassword() && !VerifyProgramPassword(menu, entry.PaddedPassword())) {
        return std::nullopt;  // silently back to the dialog
      }
      DrawPasswordPrompt(pc);
      // value is still empty here, so the old password is not offered for editing. An empty result
      // is still a value, unlike nullopt, and so it does get written.
      EnterPassword(pc, kPasswordWidth, kPromptRow, kPromptColumn, value);  // Enter: none
      return value;
    // Not reached from the dialog: ActionAt does not give None, RunProgramDialog returns on Quit,
    // and Name was handled above.
    default:
      return std::nullopt;
  }
}

// Name shares the default branch, so a new editable action needs its own case here or its value
// would be stored as the name.
ProgramField FieldOf(Action action) {
  switch (action) {
    case Action::Drive:
      return ProgramField::Drive;
    case Action::Directory:
      return ProgramField::Directory;
    case Action::Command:
      return ProgramField::Command;
    case Action::Password:
      return ProgramField::Password;
    default:
      return ProgramField::Name;
  }
}

// Skips the same buttons as ActionAt, so the published areas are those that react to a click.
std::vector<HitArea> Bands() {
  std::vector<HitArea> bands;
  for (int k = 0; k < static_cast<int>(kButtons.size()); ++k) {
    if (kButtons[static_cast<std::size_t>(k)].action == Action::None) continue;
    bands.push_back(InsideOf(kBandLeft, BandTop(k), kBandRight, BandBottom(k)));
  }
  return bands;
}

// Each call starts a fresh ClickPoll, so a button still held from the previous click cannot
// trigger a second action; it must be seen up first.
Action WaitForAction(Menu& menu) {
  const PublishedHitAreas targets(menu.pc, Bands());
  ClickPoll clicks(menu);
  for (;;) {
    if (const std::optional<MouseState> click = clicks.Next()) {
      if (const std::optional<Action> action = ActionAt(click->x, click->y)) return *action;
    }
    menu.pc.Idle();
  }
}

}  // namespace

// Paints the whole area below y 88 again, which also clears away whatever prompt the last change
// left there. The values are added afterwards by ShowValues.
void DrawProgramDialog(Pc& pc) {
  HiddenCursor hidden(pc);
  FillRect(pc, 0, 88, 639, 349, colour::kBlue);
  DrawRaisedPanel(pc, 140, 110, 515, 289);
  for (int k = 0; k < kStrips; ++k) DrawSunkenPanel(pc, 313, StripY(k), 496, StripY(k) + 14);
  DrawSunkenPanel(pc, 158, 123, 498, 139);
  PrintAt(pc, colour::kBlue, 17, 30, "Modifying a Program");
  DrawSunkenPanel(pc, 158, 145, 309, 277);
  for (int k = 0; k < static_cast<int>(kButtons.size()); ++k) {
    const DialogButton& button = kButtons[static_cast<std::size_t>(k)];
    DrawButton(pc, kButtonX, ButtonY(k), kButtonWidth, button.lampColour);
    PrintAt(pc, colour::kBlack, RowOf(k), kCaptionColumn, button.caption);
  }
}

// The file must be open on entry and stays open; the caller closes it. Only "Quit" ends the loop.
void RunProgramDialog(Menu& menu, RecordFile& programFile, int record) {
  for (;;) {
    // Read on every pass, so the strips and the text offered for editing come from the record as
    // last written.
    const ProgramEntry entry{programFile.Read(record)};
    DrawProgramDialog(menu.pc);
    ShowValues(menu.pc, entry);
    const Action action = WaitForAction(menu);
    if (action == Action::Quit) return;
    // After a wrong old password there is no value: nothing is written and the next pass just
    // redraws the dialog.
    if (const std::optional<std::string> value = AskValue(menu, action, entry)) {
      // Read again and rebuilt around the one field, so the count stays in place.
      const std::string stored = programFile.Read(record);
      programFile.Write(record, ChangedProgramText(stored, FieldOf(action), *value));
    }
  }
}

}  // namespace zeb
