// SPDX-License-Identifier: GPL-2.0-or-later
// The two lists of the main screen, drawn from the data files on every redraw:
// nothing is cached between redraws except the selected group.
#include "menu/main_screen/group_lists.h"

#include <string>

#include "menu/main_screen/main_screen.h"
#include "menu/spine/program.h"
#include "menu/widgets/drawing.h"

namespace zeb {
namespace {

constexpr int kLines = kLinesPerGroup;
// One line count drives the loops over both lists, which works only while there are as many groups
// as lines in a group.
static_assert(kGroupCount == kLinesPerGroup);
constexpr int kGroupX = list_button::kGroupX;
constexpr int kProgramX = list_button::kProgramX;
constexpr int kNameColumn = 7;
constexpr int kProgramNameColumn = 47;
// A name starting at column 47 has 22 columns before this one begins. The ten-character count
// picture runs from 69 to 78, the last column the blank covers.
constexpr int kRightColumn = 69;
// Columns 47 to 78: the program name and the right-hand column.
constexpr std::string_view kProgramLineBlank = "                                ";
static_assert(kProgramNameColumn + kProgramLineBlank.size() - 1 == 78);
constexpr std::string_view kCountPicture = "##,###,###";

enum class RightColumn { None, Date, Count };

// The text must match exactly; anything else leaves the column empty rather than failing.
RightColumn RightColumnFor(std::string_view option) {
  if (option == "DATE") return RightColumn::Date;
  if (option == "FREQ") return RightColumn::Count;
  return RightColumn::None;
}

// Leaves the text colour red, so whoever prints names afterwards has to set blue again.
void DrawRightColumn(Pc& pc, RightColumn column, int k, const ProgramEntry& entry) {
  if (column == RightColumn::None) return;
  pc.SetColor(colour::kRed);
  pc.Locate(ListLineRow(k), kRightColumn);
  if (column == RightColumn::Date) {
    pc.PrintText(entry.LastUsed());
  } else {
    pc.PrintUsing(kCountPicture, entry.Count());
  }
}

void DrawProgramLamp(Pc& pc, int k, const ProgramEntry& entry) {
  const bool inUse = entry.StateValue() == 1;
  DrawMarker(pc, kProgramX, ListLineY(k), inUse ? lamp::kGreen : lamp::kRed);
  // Cyan goes over the green just drawn. A free line stays red even when its record still holds
  // password text, as a deleted program's may.
  if (inUse && entry.HasPassword()) DrawMarker(pc, kProgramX, ListLineY(k), lamp::kCyan);
}

}  // namespace

void DrawGroupLines(Menu& menu) {
  Pc& pc = menu.pc;
  RunState& state = menu.state;
  for (int g = 2; g <= kLines; ++g) {
    pc.SetColor(colour::kBlue);
    GroupEntry& entry = state.groupTable[g];
    entry.text = state.groupFile.Read(g);
    DrawMarker(pc, kGroupX, ListLineY(g), entry.StateValue() == 1 ? lamp::kGreen : lamp::kRed);
    // Line 1 is the fixed first group: its lamp ignores its record.
    DrawMarker(pc, kGroupX, ListLineY(1), state.selectedGroup == 1 ? lamp::kYellow : lamp::kGreen);
    // Comes after the state lamp so that yellow wins for the selected group, whatever its record
    // says.
    if (g == state.selectedGroup) DrawMarker(pc, kGroupX, ListLineY(g), lamp::kYellow);
    pc.Locate(ListLineRow(g), kNameColumn);
    pc.PrintText(entry.Name());
  }
}

void DrawProgramList(Menu& menu) {
  Pc& pc = menu.pc;
  RunState& state = menu.state;
  HiddenCursor hidden(pc);

  RecordFile programFile;
  programFile.Open(menu.drives, ProgramFileName(state.selectedGroup, WithPath::Yes), kProgramSlot);
  // The file's record, not the copy in MenuConfig: the column follows the disk.
  const RightColumn column = RightColumnFor(state.configFile.Read(cfg::kListColumn));

  // Wipes names and right-hand column together before anything is printed: a shorter name would
  // not cover a longer old one, and with no column chosen nothing else would remove the old dates
  // or counts.
  for (int k = 1; k <= kLines; ++k) {
    pc.Locate(ListLineRow(k), kProgramNameColumn);
    pc.PrintText(kProgramLineBlank);
  }
  // The whole table is filled before the file closes; the drawing passes below and
  // MainScreenTargets work from this copy.
  for (int k = 1; k <= kLines; ++k) state.programTable[k].text = programFile.Read(k);
  programFile.Close();

  for (int k = 1; k <= kLines; ++k) DrawRightColumn(pc, column, k, state.programTable[k]);
  for (int k = 1; k <= kLines; ++k) DrawProgramLamp(pc, k, state.programTable[k]);
  pc.SetColor(colour::kBlue);
  for (int k = 1; k <= kLines; ++k) {
    pc.Locate(ListLineRow(k), kProgramNameColumn);
    pc.PrintText(state.programTable[k].Name());
  }
  RenewSaverDeadline(menu);
}

}  // namespace zeb
