// The interpreter's own commands: built-in programs, drive lines, CD, MODE,
// ECHO, DIR, VER, batch file names and host programs.
#include <system_error>
#include <utility>

#include "dos/command_line.h"
#include "dos/dir_listing.h"
#include "dos/dos_error.h"
#include "dos/interpreter.h"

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

// "ZEBMENU" or "zebmenu.bat" -> "ZEBMENU.BAT"; nothing for other names.
std::optional<std::string> BatchName(std::string_view token) {
  std::string name = ToUpper(token);
  // The first dot counts: "A.B.BAT" has the tail ".B.BAT", which is not the extension, so it names
  // no batch file.
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) {
    name += kBatchExtension;
  } else if (name.substr(dot) != kBatchExtension) {
    return std::nullopt;
  }
  // Both ways here leave a name that ends in the four characters of ".BAT", so the subtraction
  // cannot wrap. ".BAT" alone gives an empty base and is refused.
  const std::string_view base = std::string_view(name).substr(0, name.size() - 4);
  if (base.empty()) return std::nullopt;
  // Colons and backslashes fail this test, so a token with a drive or a folder in it never counts
  // as a batch name.
  for (const char c : base) {
    if (!IsNameCharacter(c)) return std::nullopt;
  }
  return name;
}

}  // namespace

void CommandInterpreter::StartBuiltin(const BuiltinProgram& program) {
  nextLabel_.reset();  // a label the last run of the menu left unused
  pc_.Log().Write("start");
  // The level changes only when the program returns. If it throws, the old level stays and the log
  // gets no "end" line.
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

void CommandInterpreter::ChangeDirectory(std::string_view rest) {
  const std::string_view path = TrimBlanks(rest);
  try {
    // Three forms: nothing prints the current path, a bare drive prints that drive's directory,
    // and the rest changes directory.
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
    // The number tells a missing drive from a bad path, and the throw for an unmapped drive above
    // relies on it to get the drive message.
    PrintLine(error.number() == err::kDeviceUnavailable ? DriveMessage() : "Invalid directory");
  }
}

void CommandInterpreter::SetMode(std::string_view rest) {
  const std::string mode = ToUpper(TrimBlanks(rest));
  if (mode != "CO80") {
    PrintLine(mode.empty() ? std::string("Required parameter missing")
                           : "Invalid parameter - " + mode);
    return;
  }
  // 80 x 25 colour text, cleared, cursor home, in the colour already chosen.
  const int foreground = pc_.CurrentForeground();
  // The colour was read before the mode change and is set again after it, so it survives whatever
  // the change does to it.
  pc_.SetTextMode();
  pc_.SetColor(foreground);
  pc_.Locate(1, 1);
}

void CommandInterpreter::Echo(std::string_view rest) {
  const std::string_view state = TrimBlanks(rest);
  // `rest` still holds the separator. For "ECHO.ON" it is ".ON", which has no blank in front, so
  // "ON" is printed and echo stays as it was. An empty `rest` counts as blank and is answered by
  // the first branch, so the last one has a character to drop.
  const bool blankAfterWord = rest.empty() || rest.front() == ' ' || rest.front() == '\t';
  if (blankAfterWord && state.empty()) {
    PrintLine(echo_ ? "ECHO is on" : "ECHO is off");
  } else if (blankAfterWord && (ToUpper(state) == "ON" || ToUpper(state) == "OFF")) {
    echo_ = ToUpper(state) == "ON";
  } else {
    // The one character after ECHO only separates: "ECHO." prints an empty line.
    PrintLine(rest.substr(1));
  }
}

void CommandInterpreter::ListDirectory() {
  try {
    const std::string dosPath = drives_.CurrentPath();
    for (const std::string& line : DirListing(drives_, dosPath)) {
      PrintLine(line);
    }
  } catch (const DosError&) {
    PrintLine("Invalid directory");
  }
}

void CommandInterpreter::ShowVersion() {
  PrintLine("");
  PrintLine(kVersion);
}

std::optional<std::string> CommandInterpreter::BatchFileNamed(std::string_view line) const {
  const std::optional<std::string> name = BatchName(FirstToken(line));
  if (!name) return std::nullopt;
  // The bare name is looked up as it stands; the full path is put together only for a file that
  // exists.
  if (!drives_.IsFile(*name)) return std::nullopt;
  std::string path = drives_.CurrentPath();
  // A root such as "C:\" already ends in a backslash, while "C:\GAMES" needs one before the name.
  if (path.back() != '\\') path += '\\';
  return path + *name;
}

void CommandInterpreter::RunHostProgram(std::string_view line) {
  // Taking the label out of the member makes it serve one run only, even if that run fails, so the
  // next program cannot inherit it.
  std::optional<ProgramLabel> label = std::exchange(nextLabel_, std::nullopt);
  HistoryRun run(history_, pc_.Platform(), drives_.CurrentPath(), line, std::move(label));
  // RunProgram gives no value when the program could not be run, and the history entry is finished
  // with that too.
  run.Finish(RunProgram(line));
}

std::optional<int> CommandInterpreter::RunProgram(std::string_view line) {
  std::filesystem::path folder;
  try {
    folder = drives_.Resolve(drives_.CurrentPath(), PathUse::Existing);
  } catch (const DosError&) {
    PrintLine("Invalid directory");
    return std::nullopt;
  }
  try {
    // The assignment comes after Run returns, so a program that cannot be started leaves the
    // previous error level in place.
    errorLevel_ = console_.Run(std::string(line), folder);
    pc_.Log().Write("exit " + std::to_string(errorLevel_));
    return errorLevel_;
  } catch (const std::system_error& error) {
    PrintLine(std::string("Cannot run the program: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace zeb
