#include "dos/shell/interpreter.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <iterator>
#include <system_error>

#include "dos/drives/dos_error.h"
#include "dos/shell/command_line.h"
#include "dos/shell/scoped_value.h"

namespace zeb {

namespace {

constexpr std::string_view kAutoexec = "C:\\AUTOEXEC.BAT";
constexpr int kBootAttempts = 2;

template <typename Table>
constexpr bool WordsAreUnique(const Table& table) {
  for (std::size_t i = 0; i < std::size(table); ++i) {
    for (std::size_t j = i + 1; j < std::size(table); ++j) {
      if (table[i].word == table[j].word) return false;
    }
  }
  return true;
}

}  // namespace

CommandInterpreter::CommandInterpreter(Pc& pc, DosDrives& drives, Console& console)
    : pc_(pc), drives_(drives), console_(console) {}

void CommandInterpreter::AddProgram(std::string word, BuiltinProgram program) {
  programs_[std::move(word)] = std::move(program);
}

void CommandInterpreter::Boot() {
  // A file that could not be read (too many open files, a full or read-only
  // disk for a moment) is no missing file: the boot is tried once more.
  for (int attempt = 1; attempt <= kBootAttempts; ++attempt) {
    if (BootOnce() == JobEnd::Done) break;
  }
  RunPrompt();
}

CommandInterpreter::JobEnd CommandInterpreter::BootOnce() {
  try {
    return BootFromFiles();
  } catch (const DosError& error) {
    PrintLine(error.what());  // its folder could not be made current
    return JobEnd::Unreadable;
  }
}

CommandInterpreter::JobEnd CommandInterpreter::BootFromFiles() {
  const Presence autoexec = BootFilePresence(kAutoexec);
  if (autoexec == Presence::File) {
    drives_.SetCurrentDrive('C');
    drives_.ChangeDirectory("C:\\");
    return RunBatchFile(std::string(kAutoexec));
  }
  // The boot batch runs only where C:\AUTOEXEC.BAT is known to be absent.
  const Presence batch = autoexec == Presence::Absent && bootBatch_
                             ? BootFilePresence(bootBatch_->path)
                             : Presence::Absent;
  if (batch == Presence::File) {
    drives_.SetCurrentDrive(bootBatch_->path.front());
    drives_.ChangeDirectory(bootBatch_->directory);
    return RunBatchFile(bootBatch_->path);
  }
  if (autoexec == Presence::Unreadable || batch == Presence::Unreadable) return JobEnd::Unreadable;
  PrintLine("Neither " + std::string(kAutoexec) + " nor " +
            (bootBatch_ ? bootBatch_->path : std::string("a boot batch file")) +
            " exists: nothing to start.");
  PrintLine("");
  return JobEnd::Done;
}

CommandInterpreter::Presence CommandInterpreter::BootFilePresence(std::string_view dosPath) {
  try {
    const FileDescriptor file = drives_.Open(dosPath, O_PATH);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
      ThrowHostError(std::error_code(errno, std::generic_category()),
                     "Cannot open " + std::string(dosPath));
    }
    return S_ISREG(info.st_mode) ? Presence::File : Presence::Absent;
  } catch (const DosError& error) {
    if (error.number() == err::kPathNotFound) return Presence::Absent;
    PrintLine(error.what());
    return Presence::Unreadable;
  }
}

void CommandInterpreter::RunCommand(std::string_view line) {
  if (line.empty()) {
    RunPrompt();
    return;
  }
  // A line of its own: not part of a batch job that may be running.
  const ScopedValue<BatchJob*> outside(job_, nullptr);
  const ScopedValue<std::optional<ForVariable>> noFor(forVariable_, std::nullopt);
  Carry(line);
}

void CommandInterpreter::RunBatch(LineSource& source) {
  StartJob(BatchStart{"", {""}}, &source);
}

CommandInterpreter::JobEnd CommandInterpreter::RunBatchFile(const std::string& dosPath) {
  return StartJob(BatchStart{dosPath, {dosPath}}, nullptr);
}

CommandInterpreter::JobEnd CommandInterpreter::StartJob(BatchStart start, LineSource* source) {
  BatchJob job;
  BatchFrame frame;
  if (source == nullptr) {
    frame.owned = std::make_unique<BatchFile>(drives_, start.path);
    source = frame.owned.get();
  }
  frame.source = source;
  frame.parameters = std::move(start.parameters);
  job.frames.push_back(std::move(frame));
  return RunJob(job);
}

CommandInterpreter::JobEnd CommandInterpreter::RunJob(BatchJob& job) {
  const ScopedValue<BatchJob*> current(job_, &job);
  const ScopedValue<std::optional<ForVariable>> noFor(forVariable_, std::nullopt);
  while (!job.frames.empty()) {
    if (BreakPressed() && AskTerminate()) return JobEnd::Done;
    IdleIfBusy();
    const std::optional<std::string> line = job.frames.back().source->NextLine();
    if (!line) {
      if (const std::optional<std::string> failure = job.frames.back().source->Failure()) {
        PrintLine(*failure);
        return JobEnd::Unreadable;
      }
      if (job.frames.back().source->Missing()) {
        PrintLine("Batch file missing");
        return JobEnd::Done;
      }
      job.frames.pop_back();  // a CALLed batch file comes back to its caller
      continue;
    }
    if (Carry(*line) == Flow::Exit) return JobEnd::Done;
  }
  return JobEnd::Done;
}

CommandInterpreter::Flow CommandInterpreter::Carry(std::string_view line) {
  if (!TrimBlanks(line).empty()) pc_.Log().Write("exec " + std::string(line));
  return Execute(line);
}

ExpansionContext CommandInterpreter::Expansion() const {
  ExpansionContext context;
  if (job_ != nullptr) {
    context.environment = &environment_;
    context.parameters = Parameters();
  }
  context.forVariable = forVariable_;
  return context;
}

CommandInterpreter::Flow CommandInterpreter::Execute(std::string_view line) {
  const std::string expanded = ExpandBatchLine(line, Expansion(), Quoting::AsWritten);
  const std::string_view text = StripLineStart(expanded);
  if (TrimBlanks(text).empty() || text.front() == ':') return Flow::Next;
  if (const std::optional<char> drive = DriveLine(text)) {
    ChangeDrive(*drive);
    return Flow::Next;
  }
  const CommandWords words = SplitCommand(text);
  if (const auto program = programs_.find(words.word); program != programs_.end()) {
    StartBuiltin(program->second);
    return Flow::Next;
  }
  const std::string_view written = StripLineStart(line);
  if (words.word == "ECHO" && HasShellSyntax(written)) {
    // Redirected, piped or followed by more commands: a program line for the
    // host shell, whose echo writes where the line says.
    const std::string hostLine = ToUpper(written.substr(0, 4)) == "ECHO"
                                     ? "echo" + std::string(written.substr(4))
                                     : std::string(written);
    // Still the internal ECHO to the user: not noted in the history.
    RunProgram(HostLine("echo" + std::string(text.substr(4)), hostLine));
    return Flow::Next;
  }
  if (const InternalCommand* command = FindInternal(words.word)) {
    if (command->shellLines == ShellLines::Host && HasShellSyntax(written)) {
      return RunHostLine(text, written);
    }
    // IF and FOR read their command part as written: it is expanded when it runs.
    const bool ownExpansion = words.word == "IF" || words.word == "FOR";
    const CommandWords writtenWords = SplitCommand(written);
    const std::string_view rest =
        ownExpansion && writtenWords.word == words.word ? writtenWords.rest : words.rest;
    const Flow flow = (this->*command->run)(rest);
    return flow == Flow::Host ? RunHostLine(text, written) : flow;
  }
  return RunOther(text, written);
}

void CommandInterpreter::PrintLine(std::string_view text) {
  pc_.PrintText(text, LineEnd::Yes);
}

const CommandInterpreter::InternalCommand* CommandInterpreter::FindInternal(std::string_view word) {
  using C = CommandInterpreter;
  constexpr ShellLines kHost = ShellLines::Host;
  static constexpr InternalCommand kCommands[] = {
      {"CD", &C::ChangeDirectory},
      {"CHDIR", &C::ChangeDirectory},
      {"MODE", &C::SetMode},
      {"CLS", &C::ClearScreen},
      {"ECHO", &C::Echo},
      {"DIR", &C::ListDirectory},
      {"VER", &C::ShowVersion},
      {"REM", &C::Remark},
      {"EXIT", &C::Exit},
      {"TYPE", &C::Type, kHost},
      {"COPY", &C::Copy, kHost},
      {"DEL", &C::Delete, kHost},
      {"ERASE", &C::Delete, kHost},
      {"REN", &C::Rename, kHost},
      {"RENAME", &C::Rename, kHost},
      {"MD", &C::MakeDirectory, kHost},
      {"MKDIR", &C::MakeDirectory, kHost},
      {"RD", &C::RemoveDirectory, kHost},
      {"RMDIR", &C::RemoveDirectory, kHost},
      {"MEM", &C::Memory, kHost},
      {"DATE", &C::Date, kHost},
      {"TIME", &C::Time, kHost},
      {"VOL", &C::Volume, kHost},
      {"PAUSE", &C::Pause, kHost},
      {"SHIFT", &C::Shift, kHost},
      {"SET", &C::SetVariable},
      {"PATH", &C::SetPath},
      {"PROMPT", &C::SetPrompt},
      {"GOTO", &C::GoTo},
      {"IF", &C::If},
      {"CALL", &C::Call},
      {"FOR", &C::For},
  };
  static_assert(WordsAreUnique(kCommands), "each internal command has one entry");
  for (const InternalCommand& command : kCommands) {
    if (command.word == word) return &command;
  }
  return nullptr;
}

}  // namespace zeb
