/*
 * Turns lines of DOS text into actions, whether they come from a batch source, a single command or
 * the boot sequence. Each line taken by RunBatch or RunCommand passes through Carry, which logs
 * it, and Execute, which picks the built-in, batch file or host program it names. Execute does not
 * run a batch file itself: it hands the path back in an Outcome, and the caller goes on there. The
 * current drive and directory live in the shared drives object, so a change made by one line holds
 * for the next.
 */
#include "dos/interpreter.h"

#include "dos/command_line.h"
#include "dos/dos_error.h"

namespace zeb {

namespace {

constexpr std::string_view kAutoexec = "C:\\AUTOEXEC.BAT";

}  // namespace

CommandInterpreter::CommandInterpreter(Pc& pc, DosDrives& drives, Console& console)
    : pc_(pc), drives_(drives), console_(console) {}

void CommandInterpreter::AddProgram(std::string word, BuiltinProgram program) {
  programs_[std::move(word)] = std::move(program);
}

void CommandInterpreter::Boot() {
  if (drives_.IsFile(kAutoexec)) {
    drives_.SetCurrentDrive('C');
    drives_.ChangeDirectory("C:\\");
    RunBatchFile(std::string(kAutoexec));
  } else if (bootBatch_ && drives_.IsFile(bootBatch_->path)) {
    // The path's first character is taken as the drive letter, so the path must begin with one:
    // C:\GO.BAT gives C.
    drives_.SetCurrentDrive(bootBatch_->path.front());
    drives_.ChangeDirectory(bootBatch_->directory);
    RunBatchFile(bootBatch_->path);
  } else {
    PrintLine("Neither " + std::string(kAutoexec) + " nor " +
              (bootBatch_ ? bootBatch_->path : std::string("a boot batch file")) +
              " exists: nothing to start.");
    PrintLine("");
  }
  // Reached however the boot batch ended, since an EXIT in it only makes RunBatch return.
  RunPrompt();
}

void CommandInterpreter::RunCommand(std::string_view line) {
  if (line.empty()) {
    RunPrompt();
    return;
  }
  // Only chainTo is looked at, so an EXIT passed as a single line ends nothing here.
  const Outcome outcome = Carry(line);
  if (outcome.chainTo) RunBatchFile(*outcome.chainTo);
}

void CommandInterpreter::RunBatch(LineSource& source) {
  LineSource* current = &source;
  std::unique_ptr<BatchFile> chained;
  while (const std::optional<std::string> line = current->NextLine()) {
    const Outcome outcome = Carry(*line);
    if (outcome.flow == Flow::Exit) return;
    if (outcome.chainTo) {
      // The new file is built before the assignment frees the one chained earlier, and current
      // must be moved to it at once. The loop then reads on from the new file; the one left is
      // never resumed.
      chained = std::make_unique<BatchFile>(drives_, *outcome.chainTo);
      current = chained.get();
    }
  }
  // NextLine gives nothing both at the end of a file and when the file has gone; Missing tells the
  // two apart.
  if (current->Missing()) PrintLine("Batch file missing");
}

void CommandInterpreter::RunBatchFile(const std::string& dosPath) {
  BatchFile batch(drives_, dosPath);
  RunBatch(batch);
}

CommandInterpreter::Outcome CommandInterpreter::Carry(std::string_view line) {
  // Written before the line runs, so a line that never returns is still in the log.
  if (!TrimBlanks(line).empty()) pc_.Log().Write("exec " + std::string(line));
  return Execute(line);
}

// Characters that make an ECHO line a line for the host shell.
constexpr std::string_view kShellSyntax = "<>|;&`$";

// The order of the tests decides which meaning wins: added programs, then built-in words, then
// batch files, then the host. A batch file named DIR is therefore not reached by typing DIR.
CommandInterpreter::Outcome CommandInterpreter::Execute(std::string_view line) {
  const std::string_view text = StripLineStart(line);
  // The blank test comes first because front() needs a character to look at.
  if (TrimBlanks(text).empty() || text.front() == ':') return {};
  if (const std::optional<char> drive = DriveLine(text)) {
    ChangeDrive(*drive);
    return {};
  }
  const CommandWords words = SplitCommand(text);
  const std::string_view rest = words.rest;
  if (const auto program = programs_.find(words.word); program != programs_.end()) {
    StartBuiltin(program->second);
  } else if (words.word == "CD" || words.word == "CHDIR") {
    ChangeDirectory(rest);
  } else if (words.word == "MODE") {
    SetMode(rest);
  } else if (words.word == "CLS") {
    pc_.ClearScreen();
  } else if (words.word == "ECHO" && text.find_first_of(kShellSyntax) != std::string_view::npos) {
    // Redirected, piped or followed by more commands: a program line for the
    // host shell, whose echo writes where the line says.
    RunProgram("echo" + std::string(text.substr(4)));
  } else if (words.word == "ECHO") {
    Echo(rest);
  } else if (words.word == "DIR") {
    ListDirectory();
  } else if (words.word == "VER") {
    ShowVersion();
  } else if (words.word == "REM") {
  } else if (words.word == "EXIT") {
    return {Flow::Exit, std::nullopt};
  } else if (std::optional<std::string> batch = BatchFileNamed(text)) {
    return {Flow::Next, std::move(batch)};
  } else {
    RunHostProgram(text);
  }
  return {};
}

void CommandInterpreter::PrintLine(std::string_view text) {
  pc_.PrintText(text, LineEnd::Yes);
}

}  // namespace zeb
