// SPDX-License-Identifier: GPL-2.0-or-later
// The actions of the main screen's click regions. The commands themselves live
// with their own screens; here is only the choice between them and the
// password check in front of the configuration screen.
#include "menu/spine/commands.h"

#include "menu/configuration/configuration.h"
#include "menu/data/entries.h"
#include "menu/hardware/hardware_screen.h"
#include "menu/launch/launch.h"
#include "menu/maintenance/maintenance.h"
#include "menu/widgets/drawing.h"
#include "menu/widgets/passwords.h"
#include "menu/widgets/prompts.h"

namespace zeb {
namespace {

std::optional<Next> SelectGroup(Menu& menu, int line) {
  RunState& state = menu.state;
  const GroupEntry entry{state.groupFile.Read(line)};
  if (entry.StateValue() == 0 || line == state.selectedGroup) return std::nullopt;
  state.selectedGroup = static_cast<std::int16_t>(line);
  MouseCommand(menu.pc, MouseFunction::Hide);  // RedrawLists expects it hidden
  return Continue(Point::RedrawLists);
}

std::optional<Next> LaunchFromList(Menu& menu, int line) {
  // Without a selected group there is no program file to launch from.
  if (menu.state.selectedGroup == 0) return std::nullopt;
  return LaunchProgram(menu, line);
}

Next ConfigurationCommand(Menu& menu) {
  if (menu.state.config.passwordConfig == "ON") {
    DrawPasswordPrompt(menu.pc);
    if (!CheckConfigPassword(menu)) return Continue(Point::RedrawMainScreen);
  }
  return RunConfigurationScreen(menu);
}

}  // namespace

std::optional<Next> ActOnRegion(Menu& menu, Region region, int y) {
  switch (region) {
    case Region::GroupList:
      return SelectGroup(menu, ListLineAt(y));
    case Region::ProgramList:
      return LaunchFromList(menu, ListLineAt(y));
    case Region::ExitToDos:
      return ExitToDos(menu);
    case Region::EndOfSession:
      return RunTurnOffDialog(menu);
    case Region::DosShell:
      return DosShellCommand(menu);
    case Region::Configuration:
      return ConfigurationCommand(menu);
    case Region::Maintenance:
      return RunMaintenanceScreen(menu);
    case Region::Hardware:
      return RunHardwareScreen(menu);
  }
  return std::nullopt;
}

}  // namespace zeb
