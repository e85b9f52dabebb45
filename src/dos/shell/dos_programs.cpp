// SPDX-License-Identifier: GPL-2.0-or-later
// DOS programs (.COM, and .EXE files that start with MZ) run in DOSBox with
// the PC's drives, current drive and directory; their exit code becomes the
// ERRORLEVEL and the history's status, as for any program.
#include <fcntl.h>
#include <signal.h>

#include <stdexcept>
#include <system_error>

#include "dos/console/dos_keyboard_code.h"
#include "dos/console/dosbox_session.h"
#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/shell/command_line.h"
#include "dos/shell/host_command.h"
#include "dos/shell/interpreter.h"

namespace zeb {

namespace {

constexpr int kDosboxMissingLevel = 1;

// A program that never got to its end was stopped: Ctrl+C or its window
// closed. DOSBox then ends normally, so its own status 0 must not read as
// the program's success; a stop counts as Ctrl+C's.
int StoppedLevel(int dosboxStatus) {
  return dosboxStatus != 0 ? dosboxStatus : 128 + SIGINT;
}

// What follows the command word: DOS's command tail, without its first blank.
std::string CommandTail(std::string_view line) {
  line = TrimBlanks(line);
  const std::string_view word = FirstToken(line);
  return std::string(TrimBlanks(line.substr(word.size())));
}

}  // namespace

bool CommandInterpreter::IsDosProgramFile(const std::string& dosPath) const {
  try {
    const FileDescriptor file = drives_.Open(dosPath, O_RDONLY | O_NONBLOCK);
    return IsDosProgram(dosPath, file.get()) == DosProgram::Yes;
  } catch (const DosError&) {
    return false;
  }
}

void CommandInterpreter::RunDosProgram(const std::string& dosPath, std::string_view line) {
  std::optional<ProgramLabel> label = std::exchange(nextLabel_, std::nullopt);
  HistoryRun history(history_, pc_, drives_.CurrentPath(), TrimBlanks(line), std::move(label));
  const std::optional<std::filesystem::path> folder = HostFolder();
  if (!folder) return;
  const std::optional<std::filesystem::path> dosbox = FindHostProgram(kDosboxProgram, *folder);
  if (!dosbox) {
    PrintLine("This program needs DOSBox (Debian package dosbox)");
    errorLevel_ = kDosboxMissingLevel;
    history.Finish(errorLevel_);
    return;
  }
  DosboxRun run;
  run.driveC = drives_.HostFolder('C').value_or(*folder);
  run.driveD = drives_.HostFolder('D');
  run.drive = drives_.CurrentDrive();
  run.directory = drives_.CurrentPath().substr(2);
  run.program = dosPath;
  run.tail = CommandTail(line);
  run.extraConfig = dosboxConfig_;
  // DOSBox shows itself as the PC's window is shown, and reads its keys as the PC does.
  run.screen =
      pc_.Screen() == ScreenUse::FullScreen ? DosboxRun::Screen::Full : DosboxRun::Screen::Window;
  run.keyboard = DosKeyboardCode(pc_.KeyboardLayoutInUse());
  try {
    const DosboxSession session(run);
    PrintLine("Running " + std::string(SplitLastName(dosPath).name) +
              " in DOSBox: the menu comes back when its window closes.");
    // DOSBox's standard output is its log, not the program's: the program
    // shows in DOSBox's window. Errors still reach the page.
    const FileDescriptor log(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    ProgramRun programs{
        {HostProgram{dosbox->string(), session.Arguments()}}, streams_.input, log.get()};
    streams_.output->Flush();
    const int status = console_.Run(
        programs, ProgramFolder(drives_.Open(drives_.CurrentPath(), O_PATH | O_DIRECTORY)));
    errorLevel_ = session.ExitLevel().value_or(StoppedLevel(status));
    pc_.Log().Write("exit " + std::to_string(errorLevel_));
    history.Finish(errorLevel_);
    PauseAfterFailure(errorLevel_);
  } catch (const DosError&) {
    PrintLine("Invalid directory");
  } catch (const std::invalid_argument& error) {
    PrintLine(std::string("Cannot run the program: ") + error.what());
  } catch (const std::system_error& error) {
    PrintLine(std::string("Cannot run the program: ") + error.what());
  }
}

}  // namespace zeb
