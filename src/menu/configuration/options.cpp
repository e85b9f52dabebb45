// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/configuration/options.h"

namespace zeb {

// Only an exact "FREQ" or "ON" counts as set, so an empty or damaged value becomes the set one on
// the first click. Password rows flip like switches.
std::string NextOptionValue(const OptionRow& row, std::string_view current) {
  if (row.kind == OptionKind::ListColumn) return current == "FREQ" ? "DATE" : "FREQ";
  return current == "ON" ? "OFF" : "ON";
}

namespace {
constexpr int kAreaLeft = 47, kAreaRight = 278;  // exclusive
// A button at 147 takes y from 149 to 161.
constexpr HitArea OptionArea(int buttonY) {
  return InsideOf(kAreaLeft, buttonY + 1, kAreaRight, buttonY + 15);
}
}  // namespace

bool InOptionArea(int buttonY, int x, int y) {
  return OptionArea(buttonY).Contains(x, y);
}

std::vector<HitArea> OptionTargets() {
  std::vector<HitArea> areas;
  for (const OptionRow& row : OptionRows()) areas.push_back(OptionArea(row.buttonY));
  // Last, behind the rows in table order.
  areas.push_back(OptionArea(kMenuPrincipaleY));
  return areas;
}

}  // namespace zeb
