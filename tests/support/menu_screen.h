// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a test clicks on the menu's screens and what it reads there, taken
// from the menu's own region table and button geometry, so that a test
// follows the screens instead of a copy of their numbers.
#include <cstddef>
#include <string>

#include "menu/main_screen/hit_regions.h"
#include "menu/main_screen/main_screen.h"
#include "menu/maintenance/maintenance_layout.h"
#include "menu/widgets/drawing.h"
#include "support/test_pc.h"

namespace zeb::test {

// A script line that clicks at (x, y) with the left button, or with `buttons`.
inline std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
inline std::string Click(int x, int y, int buttons) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) +
         "\n";
}

struct Spot {
  int x, y;
};

constexpr const RegionBounds& BoundsOf(Region region) {
  for (const RegionBounds& bounds : kMainRegions) {
    if (bounds.region == region) return bounds;
  }
  return kMainRegions[0];  // every region is in the table (checked below)
}

// The middle of a command's region.
constexpr Spot MiddleOf(Region region) {
  const RegionBounds& bounds = BoundsOf(region);
  return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

// The middle of line k (1..15) of a list region, on the line's button.
constexpr Spot ListLineSpot(Region list, int line) {
  return {MiddleOf(list).x, ListLineY(line) + 8};
}

constexpr bool SpotsHitTheirTargets() {
  for (const RegionBounds& bounds : kMainRegions) {
    const Spot middle = MiddleOf(bounds.region);
    if (RegionAt(middle.x, middle.y) != bounds.region) return false;
  }
  for (const Region list : {Region::GroupList, Region::ProgramList}) {
    for (int line = 1; line <= 15; ++line) {
      const Spot spot = ListLineSpot(list, line);
      if (RegionAt(spot.x, spot.y) != list || ListLineAt(spot.y) != line) return false;
    }
  }
  return true;
}
static_assert(SpotsHitTheirTargets());

inline std::string ClickOn(Region region) {
  const Spot spot = MiddleOf(region);
  return Click(spot.x, spot.y);
}
inline std::string ClickGroup(int line) {
  const Spot spot = ListLineSpot(Region::GroupList, line);
  return Click(spot.x, spot.y);
}
inline std::string ClickProgram(int line) {
  const Spot spot = ListLineSpot(Region::ProgramList, line);
  return Click(spot.x, spot.y);
}

// The colour of the lamp of a button at `origin` (a command button or a
// button of any screen), of group line k and of program line k.
inline int ButtonLamp(const TestPc& pc, ButtonOrigin origin) {
  const LampBox lamp = LampOf(origin.x, origin.y);
  return pc.Pixel((lamp.left + lamp.right) / 2, (lamp.top + lamp.bottom) / 2);
}
inline int GroupLamp(const TestPc& pc, int line) {
  return ButtonLamp(pc, {list_button::kGroupX, ListLineY(line)});
}
inline int ProgramLamp(const TestPc& pc, int line) {
  return ButtonLamp(pc, {list_button::kProgramX, ListLineY(line)});
}

// The middle of button k (0..6) of the maintenance screen, of entry i
// (1..15) of the list dialog, of its "Cancel" and of button k (0..7) of
// "Modifying a Program": each in the middle of its click band.
constexpr Spot MaintenanceButtonSpot(int k) {
  using namespace maintenance_panel;
  return {(kBandLeft + kBandRight) / 2, (BandTop(k) + BandBottom(k)) / 2};
}
constexpr Spot PickerEntrySpot(int i) {
  using namespace picker_layout;
  const bool left = i <= kLeftEntries;
  const int bandTop = kListTop + 16 * (left ? i - 1 : i - kLeftEntries - 1);
  return {left ? (kLeftX1 + kLeftX2) / 2 : (kRightX1 + kRightX2) / 2, bandTop + 7};
}
constexpr Spot PickerCancelSpot() {
  using namespace picker_layout;
  return {(kRightX1 + kRightX2) / 2, (kCancelTop + kCancelBottom) / 2};
}
constexpr Spot ProgramDialogSpot(int k) {
  using namespace program_dialog_layout;
  return {(kBandLeft + kBandRight) / 2, (BandTop(k) + BandBottom(k)) / 2};
}
static_assert(PickerEntrySpot(8).y < picker_layout::kListBottom &&
              PickerEntrySpot(15).y < picker_layout::kRightListBottom);

inline std::string ClickAt(Spot spot) {
  return Click(spot.x, spot.y);
}

// The lamp of list dialog entry i and of maintenance button k.
inline int PickerLamp(const TestPc& pc, int i) {
  using namespace picker_layout;
  return i <= kLeftEntries ? pc.Pixel((kLeftLampX1 + kLeftLampX2) / 2, LeftLampY(i) + 1)
                           : pc.Pixel((kRightLampX1 + kRightLampX2) / 2, RightLampY(i) + 1);
}
inline int MaintenanceLamp(const TestPc& pc, int k) {
  return ButtonLamp(pc, {maintenance_panel::kButtonX, maintenance_panel::ButtonY(k)});
}

// `width` characters of text row `row` from `column` (both from 1).
inline std::string Cells(const TestPc& pc, int row, int column, int width) {
  return pc.TextRow(row).substr(static_cast<std::size_t>(column - 1),
                                static_cast<std::size_t>(width));
}

}  // namespace zeb::test
