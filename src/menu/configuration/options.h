// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The six options of the configuration screen: where each is stored, what it
// is drawn as and how a click changes it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "menu/spine/run_state.h"
#include "pc/input/hit_areas.h"

namespace zeb {

enum class OptionKind { Switch, ListColumn, Password };

struct OptionRow {
  OptionKind kind;
  int record;                      // configuration record
  std::string MenuConfig::*field;  // its copy in MenuConfig
  std::string_view setValue;       // "ON", or "FREQ" for the list column
  std::string_view setLabel;       // exactly 20 characters each
  std::string_view otherLabel;
  int passwordRecord;  // record of its password (password options only)
  int buttonY;         // button origin (40, buttonY), width 210
  int labelRow;        // label at (labelRow, 11)
};

inline constexpr int kOptionButtonX = 40;
inline constexpr int kOptionButtonWidth = 210;
inline constexpr int kLabelColumn = 11;
inline constexpr int kMenuPrincipaleY = 243;
inline constexpr int kMenuPrincipaleRow = 32;

inline const std::array<OptionRow, 6>& OptionRows() {
  static const std::array<OptionRow, 6> rows{{
      {OptionKind::Switch, cfg::kAutoDate, &MenuConfig::autoDate, "ON", "AutoDate          ON",
       "AutoDate         OFF", 0, 147, 20},
      {OptionKind::Switch, cfg::kMemory, &MenuConfig::memory, "ON", "Memory            ON",
       "Memory           OFF", 0, 163, 22},
      {OptionKind::ListColumn, cfg::kListColumn, &MenuConfig::listColumn, "FREQ",
       "Program         FREQ", "Program         DATE", 0, 179, 24},
      {OptionKind::Switch, cfg::kScreenSavers, &MenuConfig::screenSavers, "ON",
       "Screen Savers     ON", "Screen Savers    OFF", 0, 195, 26},
      {OptionKind::Password, cfg::kPasswordConfig, &MenuConfig::passwordConfig, "ON",
       "Password Config.  ON", "Password Config. OFF", cfg::kConfigPassword, 211, 28},
      {OptionKind::Password, cfg::kPasswordDos, &MenuConfig::passwordDos, "ON",
       "Password DOS      ON", "Password DOS     OFF", cfg::kDosPassword, 227, 30},
  }};
  return rows;
}

// The value a click turns `current` into.
std::string NextOptionValue(const OptionRow& row, std::string_view current);
// The click area of a button at y0: 47 < x < 278 and y0 + 1 < y < y0 + 15.
bool InOptionArea(int buttonY, int x, int y);
// The click areas of the six options (drawn or not) and "Menu Principale".
std::vector<HitArea> OptionTargets();

}  // namespace zeb
