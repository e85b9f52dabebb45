// SPDX-License-Identifier: GPL-2.0-or-later
// The list dialog in which a group or a program is chosen: fifteen entries in
// two columns, one per record of the file shown, and "Cancel". Only an entry in
// use can be chosen; with firstLocked, group 1 shows red and cannot be.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "menu/data/entries.h"
#include "menu/maintenance/maintenance.h"
#include "menu/maintenance/maintenance_commands.h"
#include "menu/maintenance/maintenance_layout.h"
#include "menu/widgets/drawing.h"

namespace zeb {
namespace {

using namespace picker_layout;

// One dialog serves both the group file and the program files, so the two record counts must
// agree; the assertion below stops the build if they part.
constexpr int kEntries = kGroupCount;
static_assert(kGroupCount == kLinesPerGroup);
constexpr int kTitleRow = 15;

// Entry i of the left column lies at y 147 + 16 (i - 1).
constexpr int LeftNameRow(int i) {
  // Entries are 16 pixels apart, which is two text rows of 8: entry 1 prints on row 20, entry 8 on
  // row 34.
  return 2 * i + 18;
}
constexpr int RightNameRow(int i) {
  // Takes the entry number 9..15, not the place within the column: entry 9 gives row 20, level
  // with entry 1.
  return 2 * i + 2;
}
constexpr int kLeftNameColumn = 18, kRightNameColumn = 47;
static_assert(LeftLampY(1) == ButtonY(0) + 6 && RightLampY(9) == ButtonY(0) + 6);
constexpr int kCancelRow = 34;
static_assert(LeftNameRow(1) == RightNameRow(9) && RightNameRow(15) < kCancelRow);

// Counts from 0 down either column: y 149..163 give 0 and 164 gives 1. The assertions below check
// that the lowest pixel of each column still falls on that column's last entry.
constexpr int EntryOffset(int y) {
  return (y - kListTop) / 16;
}
static_assert(EntryOffset(kListBottom - 1) == kLeftEntries - 1);
static_assert(EntryOffset(kRightListBottom - 1) == kEntries - kLeftEntries - 1);

struct ListEntry {
  std::string name;
  bool inUse = false;
};

// Group and program records share the name and state positions.
ListEntry ReadEntry(RecordFile& file, int record) {
  const GroupEntry entry{file.Read(record)};
  return ListEntry{entry.Name(), entry.InUse()};
}

int LampColour(bool inUse) {
  return inUse ? lamp::kGreen : lamp::kRed;
}

void ShowEntry(Pc& pc, int i, const ListEntry& entry) {
  const bool left = i <= kLeftEntries;
  if (left) {
    pc.FillBox(kLeftLampX1, LeftLampY(i), kLeftLampX2, LeftLampY(i) + 3, LampColour(entry.inUse));
  } else {
    pc.FillBox(kRightLampX1, RightLampY(i), kRightLampX2, RightLampY(i) + 3,
               LampColour(entry.inUse));
  }
  pc.SetColor(colour::kBlue);
  pc.Locate(left ? LeftNameRow(i) : RightNameRow(i), left ? kLeftNameColumn : kRightNameColumn);
  pc.PrintText(entry.name, LineEnd::No);
}

// What a click hits: an entry, "Cancel", or nothing.
struct Hit {
  // The entry number means something only when kind is Entry.
  enum class Kind { Nothing, Entry, Cancel } kind = Kind::Nothing;
  int entry = 0;
};

// Pure geometry: whether the entry is in use is left to RunPicker. The bounds are exclusive, and
// top cuts rows off the left column alone: with top 164 the first y that hits is 165, which is
// entry 2.
Hit HitAt(int x, int y, int top) {
  if (kLeftX1 < x && x < kLeftX2 && top < y && y < kListBottom) {
    return {Hit::Kind::Entry, EntryOffset(y) + 1};
  }
  if (kRightX1 < x && x < kRightX2) {
    if (kListTop < y && y < kRightListBottom) {
      // y 149 gives 0 + 8 + 1 = 9, and y 257 gives 6 + 8 + 1 = 15.
      return {Hit::Kind::Entry, EntryOffset(y) + kLeftEntries + 1};
    }
    if (kCancelTop < y && y < kCancelBottom) return {Hit::Kind::Cancel};
  }
  return {};
}

// The entries in use and "Cancel".
std::vector<HitArea> Targets(const std::array<bool, kEntries + 1>& inUse, int top) {
  std::vector<HitArea> areas;
  for (int i = 1; i <= kEntries; ++i) {
    if (!inUse[static_cast<std::size_t>(i)]) continue;
    const bool left = i <= kLeftEntries;
    // Entry 10 is the second of its column: 148 + 16 * (10 - 8 - 1) = 164.
    const int bandTop = kListTop + 16 * (left ? i - 1 : i - kLeftEntries - 1);
    areas.push_back(left ? InsideOf(kLeftX1, std::max(bandTop, top), kLeftX2, bandTop + 14)
                         : InsideOf(kRightX1, bandTop, kRightX2, bandTop + 14));
  }
  // Added whatever the file holds, so a list with no entry in use still offers a way out.
  areas.push_back(InsideOf(kRightX1, kCancelTop, kRightX2, kCancelBottom));
  return areas;
}

}  // namespace

void DrawPickerDialog(Pc& pc) {
  FillRect(pc, 0, 88, 639, 349, colour::kBlue);
  DrawRaisedPanel(pc, 80, 90, 560, 300);
  DrawSunkenPanel(pc, 100, 100, 540, 140);
  DrawSunkenPanel(pc, 100, 145, 310, 277);
  DrawSunkenPanel(pc, 334, 145, 540, 277);
  // The entry lamps start red; RunPicker has ShowEntry repaint each one from its record.
  for (int k = 0; k < kLeftEntries; ++k) {
    DrawButton(pc, kLeftButtonX, ButtonY(k), kLeftButtonWidth, lamp::kRed);
  }
  for (int k = 0; k < kEntries - kLeftEntries; ++k) {
    DrawButton(pc, kRightButtonX, ButtonY(k), kRightButtonWidth, lamp::kRed);
  }
  DrawButton(pc, kRightButtonX, kCancelY, kRightButtonWidth, lamp::kGreen);
  PrintAt(pc, colour::kBlack, kCancelRow, kRightNameColumn, "Cancel");
}

// The caller hides the mouse cursor first; it is shown here once the dialog is complete and is
// still shown on return. The file must be open and is only read.
std::optional<int> RunPicker(Menu& menu, std::string_view title, int titleColumn, RecordFile& file,
                             FirstLocked firstLocked, int top) {
  Pc& pc = menu.pc;
  DrawPickerDialog(pc);
  PrintAt(pc, colour::kBlack, kTitleRow, titleColumn, title);
  // Slot 0 stays unused so that entry numbers index directly. The states are taken once; the loop
  // below does not go back to the file.
  std::array<bool, kEntries + 1> inUse{};
  for (int i = 1; i <= kEntries; ++i) {
    const ListEntry entry = ReadEntry(file, i);
    ShowEntry(pc, i, entry);
    inUse[static_cast<std::size_t>(i)] = entry.inUse;
    // Has to come after ShowEntry and the assignment above, which would otherwise turn the lamp
    // green and make entry 1 selectable again. The name stays on show.
    if (i == 1 && firstLocked == FirstLocked::Yes) {
      pc.FillBox(kLeftLampX1, LeftLampY(1), kLeftLampX2, LeftLampY(1) + 3, lamp::kRed);
      inUse[1] = false;
    }
  }
  MouseCommand(pc, MouseFunction::Show);
  const PublishedHitAreas targets(pc, Targets(inUse, top));
  // Made anew for this dialog, so the press that opened it must be released before a click counts.
  ClickPoll clicks(menu);
  for (;;) {
    if (const std::optional<MouseState> click = clicks.Next()) {
      const Hit hit = HitAt(click->x, click->y, top);
      if (hit.kind == Hit::Kind::Cancel) return std::nullopt;
      // A click on an entry not in use falls through and the wait goes on.
      if (hit.kind == Hit::Kind::Entry && inUse[static_cast<std::size_t>(hit.entry)])
        return hit.entry;
    }
    pc.Idle();
  }
}

}  // namespace zeb
