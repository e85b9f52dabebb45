// SPDX-License-Identifier: GPL-2.0-or-later
// zebmenu: boots the emulated PC, whose command interpreter starts ZEB Menu.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "dos/console/pipe_console.h"
#include "dos/console/releasing_console.h"
#include "dos/console/terminal_console.h"
#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"
#include "dos/drives/drive_lock.h"
#include "dos/history/history_file.h"
#include "dos/shell/interpreter.h"
#include "history/history_command.h"
#include "import/import_command.h"
#include "menu/data/entries.h"
#include "menu/data/install.h"
#include "menu/data/menu_files.h"
#include "menu/spine/program.h"
#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/host/machine_settings.h"
#include "pc/host/power_signals.h"
#include "pc/host/window_module.h"
#include "pc/pc.h"
#include "pc/power_off.h"
#include "pc/probes/fixed_probes.h"
#include "pc/probes/host_info.h"
#include "pc/probes/host_probes.h"
#include "program_version.h"

namespace {

using namespace zeb;

// A folder that cannot be looked at is no missing installation: its failure
// ends the start with the system's message.
bool HasInstallation(const DosDrives& drives) {
  try {
    drives.Resolve(kInstallDirectory, PathUse::Existing);
    return true;
  } catch (const DosError& error) {
    if (error.number() != err::kPathNotFound) throw;
    return false;
  }
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::invalid_argument("cannot read the script " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An installation that lost its batch file would start nothing: it is
// completed, and what was written is said. A repair that fails leaves the
// boot to say what is missing.
void RepairAtStart(DosDrives& drives) {
  try {
    for (const RepairedFile& file : RepairMenu(drives)) {
      std::cerr << "zebmenu: " << RepairLine(file) << "\n";
    }
  } catch (const DosError& error) {
    std::cerr << "zebmenu: cannot repair " << kInstallDirectory << ": " << error.what() << "\n";
  }
}

// A word as the host shell takes it back: quoted when it holds more than
// letters, digits and the punctuation of paths.
std::string ShellWord(const std::string& word) {
  constexpr std::string_view kPlain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+=/.,:@%";
  if (!word.empty() && word.find_first_not_of(kPlain) == std::string::npos) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The host command that repairs the installation of the drives in use.
std::string RepairCommand(const MachineSettings& settings) {
  std::string command = "zebmenu install";
  if (settings.driveC) command += " --drive " + ShellWord("C=" + *settings.driveC);
  return command;
}

// Whether an install was cut short; a failure to look (too many open files)
// is left to the boot, which says what failed and tries again.
bool LooksInterrupted(const DosDrives& drives) {
  try {
    return InstallInterrupted(drives);
  } catch (const DosError&) {
    return false;
  }
}

std::filesystem::path DriveCFolder(const MachineSettings& settings) {
  return settings.driveC ? std::filesystem::path(*settings.driveC) : DefaultCFolder();
}

// Maps the drives; nothing is written.
void MapDrives(const MachineSettings& settings, DosDrives& drives) {
  drives.Map('C', DriveCFolder(settings));
  if (settings.driveD) drives.Map('D', *settings.driveD);
}

// A C: folder that did not exist gets a fresh installation, and so does one
// where an install was interrupted.
void PrepareInstallation(DosDrives& drives, bool fresh) {
  const std::filesystem::path c = *drives.HostFolder('C');
  if (fresh || LooksInterrupted(drives)) {
    InstallMenu(drives);
    std::cout << "ZEB Menu installed in " << (c / "ZEB" / "MENU").string() << "\n";
  } else if (BatchFileLost(drives)) {
    RepairAtStart(drives);
  } else if (!HasInstallation(drives)) {
    // Left as it is, as on a PC whose menu was removed; say how to get one.
    std::cerr << "zebmenu: drive C: (" << c.string() << ") holds no C:\\ZEB\\MENU; "
              << "`zebmenu install --drive C=" << c.string() << "` creates one\n";
  }
}

std::unique_ptr<Backend> MakeBackend(const MachineSettings& settings) {
  if (settings.backend == BackendKind::Headless) {
    auto headless =
        std::make_unique<HeadlessBackend>(settings.clockNow ? HostLocalTime() : settings.clock);
    headless->LoadScript(settings.script ? ReadWholeFile(*settings.script) : "");
    return headless;
  }
#ifdef ZEB_WINDOW
  std::string error;
  WindowOptions options;
  options.scale = settings.scale;  // 0: the largest that fits the display
  options.placement = settings.windowMode == WindowMode::Fullscreen ? WindowPlacement::Fullscreen
                                                                    : WindowPlacement::Windowed;
  if (settings.windowScreenshot) options.screenshotFile = *settings.windowScreenshot;
  auto window = OpenWindow(options, error);
  if (!window) {
    throw std::runtime_error("no display available (" + error +
                             "); run `zebmenu --headless --script FILE` to use it without one");
  }
  return window;
#else
  throw std::runtime_error("this zebmenu was built without the window backend; run it --headless");
#endif
}

// Before the drives: a log that cannot be written stops the boot with nothing
// else written.
void OpenLog(EventLog& log, const std::string& path) {
  try {
    log.OpenFile(path);
  } catch (const std::runtime_error& error) {
    throw std::invalid_argument(error.what());
  }
}

// A C: folder the PC cannot write fails every write of the menu (Error Number
// 70, again and again): it is refused before anything starts. One that is not
// there yet is made by the install.
void CheckDriveCWritable(const MachineSettings& settings) {
  const std::filesystem::path c =
      settings.driveC ? std::filesystem::path(*settings.driveC) : DefaultCFolder();
  for (const std::filesystem::path& folder : {c, c / "ZEB" / "MENU"}) {
    if (::access(folder.c_str(), F_OK) != 0) continue;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
      throw std::invalid_argument("drive C: (" + c.string() + ") cannot be written: " +
                                  std::error_code(errno, std::generic_category()).message());
    }
  }
}

// A fresh installation, or the files an existing one lacks.
int Install(const MachineSettings& settings) {
  DosDrives drives;
  MapDrives(settings, drives);
  const std::string menu = (*drives.HostFolder('C') / "ZEB" / "MENU").string();
  if (InstallMenu(drives) == InstallResult::Installed) {
    std::cout << "ZEB Menu installed in " << menu << "\n";
    return 0;
  }
  const std::vector<RepairedFile> written = RepairMenu(drives);
  for (const RepairedFile& file : written) std::cout << RepairLine(file) << "\n";
  if (written.empty())
    std::cout << "ZEB Menu is already installed and complete in " << menu << "\n";
  return 0;
}

// The PC's hold on its installation, when C:\ZEB\MENU is there.
struct InstallationLock {
  std::optional<DriveLock> lock;
  bool taken = false;  // another PC holds it
};

// A file system that keeps no such locks (or a lock file that cannot be
// made) leaves the PC unguarded, which is said.
InstallationLock LockInstallation(const DosDrives& drives) {
  InstallationLock held;
  if (!HasInstallation(drives)) return held;
  try {
    held.lock.emplace(drives, kLockFilePath);
    held.taken = !held.lock->TryHold(LockRange::Running);
  } catch (const std::exception& error) {
    std::cerr << "zebmenu: " << kLockFilePath << " cannot be locked (" << error.what()
              << "); a second PC on this drive is not kept off\n";
    held.lock.reset();
  }
  return held;
}

// The one line of a start refused, and the running window brought to the front.
int RefuseSecondPc(const MachineSettings& settings, const DosDrives& drives,
                   const DriveLock& lock) {
  std::cerr << "zebmenu: the PC on C: (" << drives.HostFolder('C')->string()
            << ") is already running\n";
  const std::optional<LockHolder> holder = lock.Holder();
  if (settings.backend != BackendKind::Headless && holder) RaiseWindow(holder->window, holder->pid);
  return 1;
}

int Boot(const MachineSettings& settings) {
  CheckDriveCWritable(settings);
  if (settings.install) return Install(settings);
  DosDrives drives;
  const bool fresh = !std::filesystem::exists(DriveCFolder(settings));
  MapDrives(settings, drives);
  // Before a window opens: a second start on the drive only says so.
  InstallationLock installation = LockInstallation(drives);
  if (installation.taken) return RefuseSecondPc(settings, drives, *installation.lock);
  // Before the backend starts threads of its own: they inherit the blocked signals.
  PowerSignals powerSignals;
  // The backend first: a bad script or a missing display stops the boot before
  // the menu's files are written.
  std::unique_ptr<Backend> backend = MakeBackend(settings);
  EventLog log;
  if (settings.log) OpenLog(log, *settings.log);
  PrepareInstallation(drives, fresh);
  // A fresh installation is locked once it is there; one that was not there
  // at all leaves a PC with no menu files to guard.
  if (!installation.lock) installation = LockInstallation(drives);
  if (installation.taken) return RefuseSecondPc(settings, drives, *installation.lock);
  if (installation.lock) installation.lock->NoteHolder({::getpid(), backend->DesktopWindow()});
  log.SetClock([&backend] { return backend->Uptime(); });

  Pc pc(*backend, log, settings.mouseButtons);
  pc.SetPowerSignals(&powerSignals);
  pc.SetPointerKeys(settings.pointerKeys);
  pc.SetParkedPower(settings.turnOff);
  pc.SetFreeMemory(kFreeMemoryBytes);
  SystemHostInfo host;
  HostProbes hostProbes([&drives](char drive) { return drives.HostFolder(drive); }, host);
  FixedProbes fixedProbes;
  HardwareProbes& probes =
      settings.probes == ProbeSet::Fixed ? static_cast<HardwareProbes&>(fixedProbes) : hostProbes;

  PipeConsole pipeConsole(pc, HostTerminalConnection());
  TerminalConsole terminalConsole(pc);
  Console& hostConsole = settings.programs == ProgramConsole::HostTerminal
                             ? static_cast<Console&>(pipeConsole)
                             : static_cast<Console&>(terminalConsole);
  // The menu holds the records from start to end: an import waits for it to
  // start a program (or to be left) and writes while that runs.
  const auto waitForLock = [&pc] {
    pc.IdleWhileProgramRuns(-1);
    return true;
  };
  std::optional<ReleasingConsole> releasingConsole;
  if (installation.lock) releasingConsole.emplace(hostConsole, *installation.lock, waitForLock);
  Console& console = releasingConsole ? static_cast<Console&>(*releasingConsole) : hostConsole;
  CommandInterpreter interpreter(pc, drives, console);
  HistoryFile history(drives, std::cerr);
  if (settings.history == HistorySetting::Kept) interpreter.KeepHistory(history);
  interpreter.AddProgram(std::string(kStartWord), [&] {
    std::optional<LockHold> writing;
    if (installation.lock) writing.emplace(*installation.lock, LockRange::Writing, waitForLock);
    return RunMenuProgram(pc, drives, interpreter, probes);
  });
  interpreter.SetProbes(probes);
  interpreter.SetFailurePause(settings.failurePause == FailurePauseSetting::On
                                  ? CommandInterpreter::FailurePause::On
                                  : CommandInterpreter::FailurePause::Off);
  if (settings.dosboxConfig) {
    interpreter.SetDosboxConfig(std::filesystem::absolute(*settings.dosboxConfig));
  }
  interpreter.SetBootBatch(
      {std::string(kBatchFilePath), std::string(kInstallDirectory),
       "`" + RepairCommand(settings) + "` on the host repairs the installation."});
  try {
    interpreter.Boot();
  } catch (const PowerOff&) {
  }
  log.Write("poweroff", LogLimit::Always);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "import") {
    return RunImport({args.begin() + 1, args.end()}, EnvironmentFromProcess(), std::cout,
                     std::cerr);
  }
  if (!args.empty() && args.front() == "history") {
    // The report of a long history is millions of small insertions: let the
    // streams buffer them rather than pass each to C stdio.
    std::ios::sync_with_stdio(false);
    return RunHistoryCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout,
                             std::cerr);
  }
  try {
    const MachineSettings settings = ParseMachineSettings(args);
    if (settings.help) {
      std::cout << kUsage;
      return 0;
    }
    if (settings.version) {
      std::cout << "zebmenu " << kProgramVersion << " (ZEB Menu " << kMenuVersion << ")\n";
      return 0;
    }
    CheckMachineSettings(settings);
    return Boot(settings);
  } catch (const ScriptError& e) {
    std::cerr << "zebmenu: script line " << e.line() << ": " << e.what() << "\n";
    return 2;
  } catch (const std::invalid_argument& e) {
    std::cerr << "zebmenu: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "zebmenu: " << e.what() << "\n";
    return 1;
  }
}
