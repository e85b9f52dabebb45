// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up of one run: the loading line, the mouse check, the two files that
// stay open for the run, the options and the remembered group.
#include <string_view>

#include "menu/data/entries.h"
#include "menu/data/memory_file.h"
#include "menu/data/menu_files.h"
#include "menu/launch/launch.h"
#include "menu/spine/program.h"

namespace zeb {
namespace {

inline constexpr std::string_view kLoading = ".....Loading...";
constexpr std::string_view kLoadingLine = JoinedText<kMenuTitle, kLoading>::value;
constexpr int kMouseReset = 0;
constexpr int kMouseVerticalRange = 8;

Next MouseMissingStop(Pc& pc) {
  pc.SetTextMode();
  pc.SetColor(0, 7);
  pc.PrintText("This Program Required an EGA Adapter", LineEnd::Yes);
  pc.PrintText("and a Microsoft Mouse or Compatible......", LineEnd::Yes);
  pc.SleepSeconds(15);
  return EndProgram(0);
}

void ReadMenuConfig(RecordFile& configFile, MenuConfig& config) {
  config.autoDate = configFile.Read(cfg::kAutoDate);
  config.memory = configFile.Read(cfg::kMemory);
  config.listColumn = configFile.Read(cfg::kListColumn);
  config.screenSavers = configFile.Read(cfg::kScreenSavers);
  config.passwordConfig = configFile.Read(cfg::kPasswordConfig);
  config.passwordDos = configFile.Read(cfg::kPasswordDos);
}

// Only groups 1..15 have a program file; a damaged value selects nothing.
std::int16_t ValidGroup(std::int16_t group) {
  return group >= 1 && group <= kGroupCount ? group : std::int16_t{0};
}

}  // namespace

Next StartUp(Menu& menu) {
  Pc& pc = menu.pc;
  RunState& state = menu.state;
  pc.SetColor(10, 0);
  pc.PrintText(kLoadingLine, LineEnd::Yes);
  pc.SetColor(7, 0);
  state.selectedGroup = 0;

  if (pc.MouseCall(kMouseReset).bx == 0) return MouseMissingStop(pc);
  pc.MouseCall(kMouseVerticalRange, 0, 349);

  state.groupFile.Open(menu.drives, kGroupFilePath, kGroupSlot);
  state.configFile.Open(menu.drives, kConfigFilePath, kConfigSlot);
  // A batch file write killed before its rename left its scratch file.
  RemoveStaleScratch(menu.drives);
  ReadMenuConfig(state.configFile, state.config);
  if (state.config.memory == "ON") {
    state.selectedGroup = ValidGroup(ReadRememberedGroup(menu.drives));
  }
  return Continue(Point::ReinitScreen);
}

}  // namespace zeb
