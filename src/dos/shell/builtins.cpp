// The interpreter's own commands beside the file and batch commands: built-in
// programs, drive lines, CD, MODE, ECHO, DIR, VER, CLS, REM, EXIT, batch file
// names and host programs.
#include <fcntl.h>

#include <algorithm>
#include <system_error>
#include <utility>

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

std::string_view DriveMessage() {
  return "Invalid drive specification";
}

// Characters DOS allows in a file name besides letters and digits.
bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("_-$~!#%&{}^'()`").find(c) != std::string_view::npos;
}

// "ZEBMENU", "sub\run" or "zebmenu.bat" -> "ZEBMENU.BAT" with its folder as
// written; nothing for other names.
std::optional<std::string> BatchName(std::string_view token) {
  std::string name = ToUpper(token);
  const std::size_t slash = name.find_last_of("\\/:");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.find('.', start);
  if (dot == std::string::npos) {
    name += kBatchExtension;
  } else if (name.substr(dot) != kBatchExtension) {
    return std::nullopt;
  }
  const std::string_view base = std::string_view(name).substr(start, name.size() - 4 - start);
  if (base.empty()) return std::nullopt;
  for (const char c : base) {
    if (!IsNameCharacter(c)) return std::nullopt;
  }
  return name;
}

// The current folder opened beneath its drive, for the program to start in by
// its descriptor: a name swapped for a link afterwards leads it nowhere else.
FileDescriptor OpenProgramFolder(const DosDrives& drives) {
  return drives.Open(drives.CurrentPath(), O_PATH | O_DIRECTORY);
}

}  // namespace

void CommandInterpreter::StartBuiltin(const BuiltinProgram& program) {
  nextLabel_.reset();  // a label the last run of the menu left unused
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
  const std::string_view path = TrimBlanks(rest);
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
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 0, 1, {"W", "P"})) return Flow::Next;
  const std::string named = arguments.names.empty() ? "" : arguments.names.front();
  std::vector<std::string> lines;
  std::string dosPath;
  try {
    // A folder named on its own is listed whole; else its last name is the pattern.
    FolderAndName parts{named, "*.*"};
    if (!named.empty() && (HasWildcards(named) || !IsFolder(named))) parts = SplitLastName(named);
    dosPath = ToUpper(parts.folder.empty() ? drives_.CurrentPath()
                                           : AbsoluteDosPath(drives_, parts.folder));
    lines = DirListing(drives_, dosPath, parts.name.empty() ? "*.*" : parts.name,
                       arguments.Has("W") ? DirStyle::Wide : DirStyle::Long);
  } catch (const DosError& error) {
    PrintLine(error.number() == err::kDeviceUnavailable ? DriveMessage() : "File not found");
    return Flow::Next;
  }
  int printed = 0;
  for (const std::string& line : lines) {
    if (arguments.Has("P") && printed == kLinesPerPage) {
      pc_.PrintText("Press any key to continue . . .");
      while (!pc_.TakeKey()) pc_.Idle();
      PrintLine("");
      PrintLine("(continuing " + dosPath + ")");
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

std::optional<CommandInterpreter::BatchStart> CommandInterpreter::BatchFileNamed(
    std::string_view line) const {
  const std::string_view token = FirstToken(line);
  const std::optional<std::string> name = BatchName(token);
  if (!name) return std::nullopt;
  std::vector<std::string> folders = {""};
  // PATH is searched for a bare name only, as DOS does.
  if (name->find_first_of("\\/:") == std::string::npos) {
    const std::string path = environment_.Get("PATH").value_or("");
    for (std::size_t at = 0; at <= path.size();) {
      const std::size_t end = std::min(path.find(';', at), path.size());
      if (end > at) folders.push_back(path.substr(at, end - at));
      at = end + 1;
    }
  }
  for (const std::string& folder : folders) {
    std::string candidate = folder.empty() ? *name : folder + "\\" + *name;
    if (!FileExists(candidate)) continue;
    try {
      // Absolute, so that directory changes made by the batch do not move it.
      const std::string absolute = AbsoluteDosPath(drives_, candidate);
      std::vector<std::string> parameters = SplitParameters(line);
      return BatchStart{absolute, std::move(parameters)};
    } catch (const DosError&) {
    }
  }
  return std::nullopt;
}

CommandInterpreter::Flow CommandInterpreter::RunOther(std::string_view text,
                                                      std::string_view written) {
  if (std::optional<BatchStart> batch = BatchFileNamed(text)) {
    if (job_ == nullptr) {
      StartJob(std::move(*batch), nullptr);
    } else {
      // Goes on in that file and does not come back.
      BatchFrame& frame = job_->frames.back();
      frame.owned = std::make_unique<BatchFile>(drives_, batch->path);
      frame.source = frame.owned.get();
      frame.parameters = std::move(batch->parameters);
      frame.shift = 0;
    }
    return Flow::Next;
  }
  return RunHostLine(text, written);
}

CommandInterpreter::Flow CommandInterpreter::RunHostLine(std::string_view text,
                                                         std::string_view written) {
  RunHostProgram(HostLine(text, written));
  return Flow::Next;
}

std::string CommandInterpreter::HostLine(std::string_view text, std::string_view written) const {
  return job_ != nullptr || forVariable_ ? ExpandBatchLine(written, Expansion(), Quoting::ForShell)
                                         : std::string(text);
}

void CommandInterpreter::RunHostProgram(std::string_view line) {
  std::optional<ProgramLabel> label = std::exchange(nextLabel_, std::nullopt);
  HistoryRun run(history_, pc_.Platform(), drives_.CurrentPath(), line, std::move(label));
  run.Finish(RunProgram(line));
}

std::optional<int> CommandInterpreter::RunProgram(std::string_view line) {
  std::filesystem::path folder;
  FileDescriptor opened;  // what the program starts in: the folder the check saw or none
  try {
    folder = drives_.Resolve(drives_.CurrentPath(), PathUse::Existing);
    opened = OpenProgramFolder(drives_);
  } catch (const DosError&) {
    PrintLine("Invalid directory");
    return std::nullopt;
  }
  if (!HostHasCommand(line, folder)) {
    PrintLine("Bad command or file name");
    return std::nullopt;
  }
  try {
    errorLevel_ = console_.Run(std::string(line), ProgramFolder(std::move(opened)));
    pc_.Log().Write("exit " + std::to_string(errorLevel_));
    return errorLevel_;
  } catch (const std::system_error& error) {
    PrintLine(std::string("Cannot run the program: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace zeb
