// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/launch/leaving.h"

#include "menu/data/memory_file.h"

namespace zeb {

namespace {
constexpr std::string_view kOn = "ON";
}  // namespace

void RememberSelectedGroup(Menu& menu) {
  // The match is exact: any other text, "on" in small letters included, counts as off and leaves
  // the remembered group alone.
  if (menu.state.config.memory != kOn) return;
  WriteRememberedGroup(menu.drives, menu.state.selectedGroup);
}

void CloseMenuFiles(RunState& state) {
  state.configFile.Close();
  state.groupFile.Close();
}

}  // namespace zeb
