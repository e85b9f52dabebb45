// The two lists of the main screen, drawn from the data files on every redraw:
// nothing is cached between redraws except the selected group.
#include "data/group_lists.h"

#include <string>

#include "screen/drawing.h"
#include "screen/main_screen.h"
#include "shell/program.h"

namespace zeb {
namespace {

constexpr int kLines = 15;
constexpr int kGroupX = 10;
// The X values are passed to DrawMarker for the lamps; the columns below are text positions for
// Locate.
constexpr int kProgramX = 330;
constexpr int kNameColumn = 7;
constexpr int kProgramNameColumn = 47;
constexpr int kRightColumn = 69;
// Columns 47 to 78: the program name and the right-hand column.
constexpr std::string_view kProgramLineBlank = "                                ";
static_assert(kProgramNameColumn + kProgramLineBlank.size() - 1 == 78);
// Ten characters, as long as the longest LastUsed text, so from column 69 both end at 78, within
// the blanked area.
constexpr std::string_view kCountPicture = "##,###,###";

enum class RightColumn { None, Date, Count };

// Any other text, an empty record included, leaves the right-hand column out.
RightColumn RightColumnFor(std::string_view option) {
  if (option == "DATE") return RightColumn::Date;
  if (option == "FREQ") return RightColumn::Count;
  return RightColumn::None;
}

// Leaves the colour red when it draws, so the caller sets its own colour before printing names.
void DrawRightColumn(Screen& screen, RightColumn column, int k, const ProgramEntry& entry) {
  if (column == RightColumn::None) return;
  screen.SetColor(colour::kRed);
  screen.Locate(ListLineRow(k), kRightColumn);
  if (column == RightColumn::Date) {
    screen.PrintText(entry.LastUsed());
  } else {
    screen.PrintUsing(kCountPicture, entry.Count());
  }
}

void DrawProgramLamp(Screen& screen, int k, const ProgramEntry& entry) {
  const bool inUse = entry.StateValue() == 1;
  DrawMarker(screen, kProgramX, ListLineY(k), inUse ? lamp::kGreen : lamp::kRed);
  // Drawn over the green lamp; a password left in an entry that is not in use keeps the red one.
  if (inUse && entry.HasPassword()) DrawMarker(screen, kProgramX, ListLineY(k), lamp::kCyan);
}

}  // namespace

// Expects state.groupFile to be open already. The loop starts at 2, so the first group's name and
// table entry are not touched here.
void DrawGroupLines(Menu& menu) {
  Screen& screen = menu.screen;
  RunState& state = menu.state;
  for (int g = 2; g <= kLines; ++g) {
    screen.SetColor(colour::kBlue);
    GroupEntry& entry = state.groupTable[g];
    // The table entry is refreshed from disk before its lamp and name are drawn from it.
    entry.text = state.groupFile.Read(g);
    DrawMarker(screen, kGroupX, ListLineY(g), entry.StateValue() == 1 ? lamp::kGreen : lamp::kRed);
    // Line 1 is the fixed first group: its lamp ignores its record.
    DrawMarker(screen, kGroupX, ListLineY(1),
               state.selectedGroup == 1 ? lamp::kYellow : lamp::kGreen);
    // Drawn last, so that yellow replaces the green or red lamp of the selected group.
    if (g == state.selectedGroup) DrawMarker(screen, kGroupX, ListLineY(g), lamp::kYellow);
    screen.Locate(ListLineRow(g), kNameColumn);
    screen.PrintText(entry.Name());
  }
}

void DrawProgramList(Menu& menu) {
  Screen& screen = menu.screen;
  RunState& state = menu.state;
  // Stays in scope until the function returns, spanning all the drawing below.
  HiddenCursor hidden(screen);

  RecordFile programFile;
  programFile.Open(screen.Drives(), ProgramFileName(state.selectedGroup, WithPath::Yes),
                   kProgramSlot);
  // The file's record, not the copy in MenuConfig: the column follows the disk.
  const RightColumn column = RightColumnFor(state.configFile.Read(cfg::kListColumn));

  // All 32 columns are cleared first: a shorter name, or a right-hand column now switched off,
  // would otherwise leave old characters standing.
  for (int k = 1; k <= kLines; ++k) {
    screen.Locate(ListLineRow(k), kProgramNameColumn);
    screen.PrintText(kProgramLineBlank);
  }
  // All 15 records are read into the table and the file closed before any entry is drawn; the
  // loops below use only the table.
  for (int k = 1; k <= kLines; ++k) state.programTable[k].text = programFile.Read(k);
  programFile.Close();

  for (int k = 1; k <= kLines; ++k) DrawRightColumn(screen, column, k, state.programTable[k]);
  for (int k = 1; k <= kLines; ++k) DrawProgramLamp(screen, k, state.programTable[k]);
  // Needed after the red of the right-hand column. A name has at most 21 characters, columns 47 to
  // 67, so it cannot overwrite the date or count at 69.
  screen.SetColor(colour::kBlue);
  for (int k = 1; k <= kLines; ++k) {
    screen.Locate(ListLineRow(k), kProgramNameColumn);
    screen.PrintText(state.programTable[k].Name());
  }
  RenewSaverDeadline(menu);
}

}  // namespace zeb
