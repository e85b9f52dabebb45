// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the maintenance screen, its list dialog and "Modifying a Program" put
// their buttons, lamps and click bands. Band bounds are exclusive: a band holds
// the pixels with left < x < right and top < y < bottom.

namespace zeb {

// The seven buttons of the maintenance screen, k = 0..6.
namespace maintenance_panel {
inline constexpr int kButtonX = 231;
inline constexpr int kButtonWidth = 183;
inline constexpr int kButtons = 7;
constexpr int ButtonY(int k) {
  return 147 + 16 * k;
}
// Narrower than the buttons.
inline constexpr int kBandLeft = 247;
inline constexpr int kBandRight = 398;
constexpr int BandTop(int k) {
  return 148 + 16 * k;
}
constexpr int BandBottom(int k) {
  return 162 + 16 * k;
}
}  // namespace maintenance_panel

// The list dialog: entries 1..8 in the left column, 9..15 in the right one,
// and "Cancel" below the right column.
namespace picker_layout {
inline constexpr int kLeftEntries = 8;
inline constexpr int kLeftButtonX = 102, kLeftButtonWidth = 206;
inline constexpr int kRightButtonX = 336, kRightButtonWidth = 201;
inline constexpr int kCancelY = 259;
constexpr int ButtonY(int k) {
  return 147 + 16 * k;
}
inline constexpr int kLeftLampX1 = 112, kLeftLampX2 = 125;
inline constexpr int kRightLampX1 = 346, kRightLampX2 = 359;
constexpr int LeftLampY(int i) {
  return 16 * i + 137;
}
constexpr int RightLampY(int i) {
  return 16 * i + 9;
}
// Click areas. The left column's top edge is the caller's.
inline constexpr int kLeftX1 = 102, kLeftX2 = 307;
inline constexpr int kRightX1 = 337, kRightX2 = 535;
inline constexpr int kListTop = 148, kListBottom = 274, kRightListBottom = 258;
inline constexpr int kCancelTop = 260, kCancelBottom = 274;
}  // namespace picker_layout

// "Modifying a Program": eight buttons, k = 0..7.
namespace program_dialog_layout {
inline constexpr int kButtonX = 160;
inline constexpr int kButtonWidth = 147;
constexpr int ButtonY(int k) {
  return 147 + 16 * k;
}
inline constexpr int kBandLeft = 160, kBandRight = 307;
constexpr int BandTop(int k) {
  return 148 + 16 * k;
}
constexpr int BandBottom(int k) {
  return 162 + 16 * k;
}
}  // namespace program_dialog_layout

}  // namespace zeb
