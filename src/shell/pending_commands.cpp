// Temporary stand-ins for commands whose screens are not in the tree yet, so
// the menu links; each is removed as soon as the real one lands.
#include "config/configuration.h"
#include "hardware/hardware_screen.h"
#include "launch/launch.h"
#include "maintenance/maintenance.h"
#include "maintenance/passwords.h"
#include "maintenance/prompts.h"

namespace zeb {

Next LaunchProgram(Menu&, int) {
  return Continue(Point::MainLoop);
}
Next ExitToDos(Menu&) {
  return Continue(Point::MainLoop);
}
Next RunTurnOffDialog(Menu&) {
  return Continue(Point::MainLoop);
}
Next DosShellCommand(Menu&) {
  return Continue(Point::MainLoop);
}
void DrawPasswordPrompt(Screen&) {}
bool CheckConfigPassword(Menu&) {
  return true;
}
Next RunConfigurationScreen(Menu&) {
  return Continue(Point::MainLoop);
}
Next RunMaintenanceScreen(Menu&) {
  return Continue(Point::MainLoop);
}
Next RunHardwareScreen(Menu&) {
  return Continue(Point::MainLoop);
}

}  // namespace zeb
