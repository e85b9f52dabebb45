// SPDX-License-Identifier: GPL-2.0-or-later
// The interpreter's own commands beside the file and batch commands: built-in
// programs, drive lines, CD, MODE, ECHO, DIR, VER, CLS, REM, EXIT, batch file
// names and host programs.
#include <fcntl.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "dos/console/console.h"
#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/shell/command_line.h"
#include "dos/shell/dir_listing.h"
#include "dos/shell/host_command.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/scoped_value.h"

namespace zeb {

namespace {

constexpr std::string_view kVersion = "ZEB-DOS Version 6.22";
constexpr std::string_view kBatchExtension = ".BAT";
constexpr int kBrokenStatus = 128 + 2;

std::string_view DriveMessage() {
  return "Invalid drive specification";
}

// Characters DOS allows in a file name besides letters and digits.
bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("_-$~!#%&{}^'()`").find(c) != std::string_view::npos;
}

// The files a command word names, in the order DOS tried them: a bare
// "GAME" as GAME.COM, GAME.EXE and GAME.BAT, one with its extension as
// written ("zebmenu.bat" -> "ZEBMENU.BAT"), with its folder as written;
// nothing for other names.
std::vector<std::string> CommandFileNames(std::string_view token) {
  const std::string name = ToUpper(token);
  const std::size_t slash = name.find_last_of("\\/:");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.find('.', start);
  const std::string_view base =
      std::string_view(name).substr(start, (dot == std::string::npos ? name.size() : dot) - start);
  if (base.empty()) return {};
  for (const char c : base) {
    if (!IsNameCharacter(c)) return {};
  }
  if (dot == std::string::npos) {
    return {name + ".COM", name + ".EXE", name + std::string(kBatchExtension)};
  }
  const std::string extension = name.substr(dot);
  if (extension == ".COM" || extension == ".EXE" || extension == kBatchExtension) return {name};
  return {};
}

// The current folder opened beneath its drive, for the program to start in by
// its descriptor: a name swapped for a link afterwards leads it nowhere else.
FileDescriptor OpenProgramFolder(const DosDrives& drives) {
  return drives.Open(drives.CurrentPath(), O_PATH | O_DIRECTORY);
}

}  // namespace

void CommandInterpreter::StartBuiltin(const BuiltinProgram& program) {
  nextLabel_.reset();  // a label the last run of the menu left unused
  DropKeysProgramsLeft();
  pc_.Log().Write("start");
  errorLevel_ = program();
  pc_.Log().Write("end " + std::to_string(errorLevel_));
}

void CommandInterpreter::ChangeDrive(char drive) {
  try {
    drives_.SetCurrentDrive(drive);
  } catch (const DosError&) {
    PrintLine(DriveMessage());
  }
}

CommandInterpreter::Flow CommandInterpreter::ChangeDirectory(std::string_view rest) {
  const std::string path = WithoutQuotes(TrimBlanks(rest));  // CD "Long Name"
  try {
    if (path.empty()) {
      PrintLine(drives_.CurrentPath());
    } else if (const std::optional<char> drive = DriveLine(path)) {
      // "CD D:" names the current directory of that drive.
      if (!drives_.IsMapped(*drive)) throw DosError(err::kDeviceUnavailable, "unmapped drive");
      PrintLine(std::string(1, *drive) + ":" + drives_.CurrentDirectory(*drive));
    } else {
      drives_.ChangeDirectory(path);
    }
  } catch (const DosError& error) {
    PrintLine(error.number() == err::kDeviceUnavailable ? DriveMessage() : "Invalid directory");
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::SetMode(std::string_view rest) {
  const std::string mode = ToUpper(TrimBlanks(rest));
  if (mode != "CO80") {
    PrintLine(mode.empty() ? std::string("Required parameter missing")
                           : "Invalid parameter - " + mode);
    return Flow::Next;
  }
  // 80 x 25 colour text, cleared, cursor home, in the colour already chosen.
  const int foreground = pc_.CurrentForeground();
  pc_.SetTextMode();
  pc_.SetColor(foreground);
  pc_.Locate(1, 1);
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Echo(std::string_view rest) {
  const std::string_view state = TrimBlanks(rest);
  const bool blankAfterWord = rest.empty() || rest.front() == ' ' || rest.front() == '\t';
  if (blankAfterWord && state.empty()) {
    PrintLine(echo_ ? "ECHO is on" : "ECHO is off");
  } else if (blankAfterWord && (ToUpper(state) == "ON" || ToUpper(state) == "OFF")) {
    echo_ = ToUpper(state) == "ON";
  } else {
    // The one character after ECHO only separates: "ECHO." prints an empty line.
    PrintLine(rest.substr(1));
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::ListDirectory(std::string_view rest) {
  constexpr int kLinesPerPage = 23;
  Arguments arguments = SplitArguments(rest);
  // DIRCMD's switches first, so that the line's own (and their "-" forms) win.
  DirFormat format;
  std::optional<std::string> wrong =
      ApplyDirSwitches(SplitArguments(environment_.Get("DIRCMD").value_or("")).switches, format);
  if (!wrong) wrong = ApplyDirSwitches(arguments.switches, format);
  if (wrong) {
    PrintLine(*wrong);
    return Flow::Next;
  }
  arguments.switches.clear();  // all read above
  if (!ArgumentsFit(arguments, 0, 1, {})) return Flow::Next;
  const std::string named = arguments.names.empty() ? "" : arguments.names.front();
  if (RefusesDevice(arguments.names, "File not found")) return Flow::Next;
  std::vector<std::string> lines;
  std::string dosPath;
  try {
    // A folder named on its own is listed whole; else its last name is the pattern.
    FolderAndName parts{named, "*.*"};
    if (!named.empty() && (HasWildcards(named) || !IsFolder(named))) parts = SplitLastName(named);
    // As written: in capitals it could mean a twin of the folder.
    dosPath = parts.folder.empty() ? drives_.CurrentPath() : AbsoluteDosPath(drives_, parts.folder);
    lines = DirListing(drives_, dosPath, parts.name.empty() ? "*.*" : parts.name, format);
  } catch (const DosError& error) {
    PrintLine(error.number() == err::kDeviceUnavailable ? DriveMessage() : "File not found");
    return Flow::Next;
  }
  int printed = 0;
  for (const std::string& line : lines) {
    if (format.pause == DirPause::EachPage && printed == kLinesPerPage) {
      Print("Press any key to continue . . .");
      while (!pc_.TakeKey()) pc_.Idle();
      PrintLine("");
      PrintLine("(continuing " + ToUpper(dosPath) + ")");
      printed = 1;
    }
    PrintLine(line);
    ++printed;
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::ShowVersion(std::string_view) {
  PrintLine("");
  PrintLine(kVersion);
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::ClearScreen(std::string_view) {
  pc_.ClearScreen();
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Remark(std::string_view) {
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Exit(std::string_view) {
  return Flow::Exit;
}

bool CommandInterpreter::FileExists(std::string_view dosPath) const {
  return drives_.IsFile(dosPath);
}

bool CommandInterpreter::IsFolder(std::string_view dosPath) const {
  try {
    drives_.Open(dosPath, O_RDONLY | O_DIRECTORY);
    return true;
  } catch (const DosError&) {
    return false;
  }
}

std::optional<CommandInterpreter::CommandFile> CommandInterpreter::CommandFileNamed(
    std::string_view line) const {
  const std::vector<std::string> names = CommandFileNames(FirstToken(line));
  if (names.empty()) return std::nullopt;
  std::vector<std::string> folders = {""};
  // PATH is searched for a bare name only, as DOS does.
  if (names.front().find_first_of("\\/:") == std::string::npos) {
    const std::string path = environment_.Get("PATH").value_or("");
    for (std::size_t at = 0; at <= path.size();) {
      const std::size_t end = std::min(path.find(';', at), path.size());
      if (end > at) folders.push_back(path.substr(at, end - at));
      at = end + 1;
    }
  }
  for (const std::string& folder : folders) {
    for (const std::string& name : names) {
      const std::string candidate = folder.empty() ? name : folder + "\\" + name;
      if (!FileExists(candidate)) continue;
      try {
        // Absolute, so that directory changes made by the batch do not move it.
        const std::string absolute = AbsoluteDosPath(drives_, candidate);
        if (name.ends_with(kBatchExtension)) return CommandFile{absolute, CommandFile::Kind::Batch};
        if (IsDosProgramFile(absolute)) return CommandFile{absolute, CommandFile::Kind::Program};
        // An .EXE that is no DOS program: DOS would not start it either.
      } catch (const DosError&) {
      }
    }
  }
  return std::nullopt;
}

std::optional<CommandInterpreter::BatchStart> CommandInterpreter::BatchFileNamed(
    std::string_view line) const {
  const std::optional<CommandFile> file = CommandFileNamed(line);
  if (!file || file->kind != CommandFile::Kind::Batch) return std::nullopt;
  return BatchStart{file->path, SplitParameters(line)};
}

bool CommandInterpreter::Redirected() const {
  return streams_.output != &page_ || streams_.input >= 0;
}

CommandInterpreter::Flow CommandInterpreter::RunOther(std::string_view text,
                                                      std::string_view host) {
  // One look for the file, as DOS made it: a program, a batch file or neither.
  const std::optional<CommandFile> file = CommandFileNamed(text);
  if (file && file->kind == CommandFile::Kind::Program) {
    RunDosProgram(file->path, text);
    return Flow::Next;
  }
  if (!file) {
    RunHostProgram(TrimBlanks(host));
    return Flow::Next;
  }
  BatchStart batch{file->path, SplitParameters(text)};
  if (job_ == nullptr) return StartJob(std::move(batch), nullptr);
  // Goes on in that file and does not come back.
  BatchFrame& frame = job_->frames.back();
  frame.owned = std::make_unique<BatchFile>(drives_, batch.path);
  frame.source = frame.owned.get();
  frame.parameters = std::move(batch.parameters);
  frame.shift = 0;
  // A redirected one runs to its end here, while its streams are open.
  if (Redirected() && RunFrames(*job_, job_->frames.size() - 1) == Flow::Exit) return Flow::Exit;
  return Flow::Handover;
}

void CommandInterpreter::RunHostProgram(std::string_view line) {
  std::optional<ProgramLabel> label = std::exchange(nextLabel_, std::nullopt);
  HistoryRun run(history_, pc_, drives_.CurrentPath(), line, std::move(label));
  const std::optional<int> status = RunProgram({std::string(line)});
  run.Finish(status);
  PauseAfterFailure(status);
}

std::optional<std::filesystem::path> CommandInterpreter::HostFolder() {
  try {
    return drives_.Resolve(drives_.CurrentPath(), PathUse::Existing);
  } catch (const DosError&) {
    PrintLine("Invalid directory");
    return std::nullopt;
  }
}

std::optional<HostProgram> CommandInterpreter::ProgramFor(std::string_view line,
                                                          const std::filesystem::path& folder) {
  std::vector<std::string> arguments = HostArguments(line);
  if (arguments.empty()) return std::nullopt;
  const std::optional<std::filesystem::path> file = FindHostProgram(arguments.front(), folder);
  if (!file) return std::nullopt;
  return HostProgram{file->string(), std::move(arguments)};
}

std::optional<CommandInterpreter::StartFolder> CommandInterpreter::CurrentFolder() {
  std::optional<std::filesystem::path> folder = HostFolder();
  if (!folder) return std::nullopt;
  // What the program starts in: the folder the check saw, held open.
  try {
    return StartFolder{std::move(*folder), OpenProgramFolder(drives_)};
  } catch (const DosError&) {
    PrintLine("Invalid directory");
    return std::nullopt;
  }
}

// "xclock is running - the menu comes back when it ends": the program by its
// file's name, in characters the page shows as they are.
std::string CommandInterpreter::RunningNote(const HostProgram& program) const {
  std::string name = std::filesystem::path(program.file).filename().string();
  for (char& c : name) {
    if (c < ' ' || c > '~') c = '?';
  }
  const std::string_view after = job_ != nullptr ? "menu" : "prompt";
  return name + " is running - the " + std::string(after) + " comes back when it ends";
}

std::optional<int> CommandInterpreter::RunProgram(const std::vector<std::string>& lines) {
  std::optional<StartFolder> folder = CurrentFolder();
  if (!folder) return std::nullopt;
  return RunProgramIn(lines, std::move(*folder));
}

std::optional<int> CommandInterpreter::RunProgramIn(const std::vector<std::string>& lines,
                                                    StartFolder folder) {
  ProgramRun run{{}, streams_.input, streams_.outputFd};
  for (const std::string& line : lines) {
    std::optional<HostProgram> program = ProgramFor(line, folder.host);
    if (!program) {
      PrintLine("Bad command or file name");
      return std::nullopt;
    }
    run.programs.push_back(std::move(*program));
  }
  try {
    run.note = RunningNote(run.programs.front());
    streams_.output->Flush();  // what a batch file wrote there before comes first
    errorLevel_ = console_.Run(run, ProgramFolder(std::move(folder.fd)));
    pc_.Log().Write("exit " + std::to_string(errorLevel_));
  } catch (const std::system_error& error) {
    PrintLine(std::string("Cannot run the program: ") + error.what());
    return std::nullopt;
  }
  // Ended by Ctrl+C (SIGINT, or the 130 a shell exits with then).
  if (job_ != nullptr && errorLevel_ == kBrokenStatus) programBroken_ = true;
  return errorLevel_;
}

}  // namespace zeb
