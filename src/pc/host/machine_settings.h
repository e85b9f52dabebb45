// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine settings of `zebmenu`: they configure the emulated hardware,
// never the menu (whose options live in its configuration file).
#include <optional>
#include <string>
#include <vector>

#include "pc/clock.h"
#include "pc/pc.h"

namespace zeb {

enum class BackendKind { Window, Headless };
enum class WindowMode { Windowed, Fullscreen };
enum class ProbeSet { Host, Fixed };
enum class HistorySetting { Kept, Off };
// Whether a failed program of a batch file keeps the page until a key.
enum class FailurePauseSetting { On, Off };
// Where host programs run: on the PC's text page, or on the terminal zebmenu
// was started from (when it has one; their output otherwise on the page).
enum class ProgramConsole { TextPage, HostTerminal };

struct MachineSettings {
  BackendKind backend = BackendKind::Window;
  std::optional<std::string> script;
  std::optional<std::string> log;
  std::optional<std::string> driveC;
  std::optional<std::string> driveD;
  LocalTime clock{1995, 1, 1, 9, 0, 0};
  bool clockNow = false;
  int mouseButtons = 2;
  PointerKeys pointerKeys = PointerKeys::On;
  double scale = 0;  // 0: the backend's default
  WindowMode windowMode = WindowMode::Windowed;
  ProbeSet probes = ProbeSet::Host;
  HistorySetting history = HistorySetting::Kept;  // C:\ZEB\HISTORY.CSV
  ProgramConsole programs = ProgramConsole::TextPage;
  std::optional<std::string> windowScreenshot;
  std::optional<std::string> dosboxConfig;  // DOSBox options after the PC's own
  FailurePauseSetting failurePause = FailurePauseSetting::On;
  ParkedPower turnOff = ParkedPower::Stays;  // what the menu's "Turn OFF" leaves
  bool install = false;                      // `zebmenu install`
  bool help = false;
  bool version = false;
};

// Parses the command line; throws std::invalid_argument with a message.
MachineSettings ParseMachineSettings(const std::vector<std::string>& args);
// Checks the paths the settings name before anything is written: drive
// folders (C: may be missing, it is then made), the script, the files to be
// written. Throws std::invalid_argument with one line naming the setting.
void CheckMachineSettings(const MachineSettings& settings);
// The value of --drive, "C=DIR" or "D=DIR"; throws std::invalid_argument.
struct DriveMapping {
  char letter;  // 'C' or 'D'
  std::string folder;
};
DriveMapping ParseDriveMapping(const std::string& value);
// Puts a drive's folder in its setting; a drive mapped twice is refused
// (std::invalid_argument), as which of the two was meant cannot be known.
void SetDriveFolder(std::optional<std::string>& setting, DriveMapping drive);
// "MM-DD-YYYY HH:MM:SS"; throws std::invalid_argument.
LocalTime ParseClock(const std::string& text);
LocalTime HostLocalTime();

extern const char* const kUsage;

}  // namespace zeb
