#include "dos/shell/interpreter.h"

#include <iterator>

#include "dos/drives/dos_error.h"
#include "dos/shell/command_line.h"
#include "dos/shell/scoped_value.h"

namespace zeb {

namespace {

constexpr std::string_view kAutoexec = "C:\\AUTOEXEC.BAT";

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
  if (FileExists(kAutoexec)) {
    drives_.SetCurrentDrive('C');
    drives_.ChangeDirectory("C:\\");
    RunBatchFile(std::string(kAutoexec));
  } else if (bootBatch_ && FileExists(bootBatch_->path)) {
    drives_.SetCurrentDrive(bootBatch_->path.front());
    drives_.ChangeDirectory(bootBatch_->directory);
    RunBatchFile(bootBatch_->path);
  } else {
    PrintLine("Neither " + std::string(kAutoexec) + " nor " +
              (bootBatch_ ? bootBatch_->path : std::string("a boot batch file")) +
              " exists: nothing to start.");
    PrintLine("");
  }
  RunPrompt();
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

void CommandInterpreter::RunBatchFile(const std::string& dosPath) {
  StartJob(BatchStart{dosPath, {dosPath}}, nullptr);
}

void CommandInterpreter::StartJob(BatchStart start, LineSource* source) {
  BatchJob job;
  BatchFrame frame;
  if (source == nullptr) {
    frame.owned = std::make_unique<BatchFile>(drives_, start.path);
    source = frame.owned.get();
  }
  frame.source = source;
  frame.parameters = std::move(start.parameters);
  job.frames.push_back(std::move(frame));
  RunJob(job);
}

void CommandInterpreter::RunJob(BatchJob& job) {
  const ScopedValue<BatchJob*> current(job_, &job);
  const ScopedValue<std::optional<ForVariable>> noFor(forVariable_, std::nullopt);
  while (!job.frames.empty()) {
    if (BreakPressed() && AskTerminate()) return;
    IdleIfBusy();
    const std::optional<std::string> line = job.frames.back().source->NextLine();
    if (!line) {
      if (job.frames.back().source->Missing()) {
        PrintLine("Batch file missing");
        return;
      }
      job.frames.pop_back();  // a CALLed batch file comes back to its caller
      continue;
    }
    if (Carry(*line) == Flow::Exit) return;
  }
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
    // So do LH and COMMAND, whose rest is a line of its own.
    const bool ownExpansion = words.word == "IF" || words.word == "FOR" || words.word == "LH" ||
                              words.word == "LOADHIGH" || words.word == "COMMAND";
    const CommandWords writtenWords = SplitCommand(written);
    const std::string_view rest =
        ownExpansion && writtenWords.word == words.word ? writtenWords.rest : words.rest;
    const Flow flow = (this->*command->run)(rest);
    return flow == Flow::Host ? RunHostLine(text, written) : flow;
  }
  return RunOther(text, written);
}

void CommandInterpreter::Print(std::string_view text) {
  pc_.PrintText(text);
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
      {"FIND", &C::Find},
      {"SORT", &C::Sort},
      {"MORE", &C::More},
      {"CHOICE", &C::Choice},
      {"MOVE", &C::Move},
      {"ATTRIB", &C::Attributes},
      {"DELTREE", &C::DeleteTree},
      {"XCOPY", &C::ExtendedCopy},
      {"TREE", &C::Tree},
      {"BREAK", &C::Break},
      {"VERIFY", &C::Verify},
      {"TRUENAME", &C::TrueName},
      {"LH", &C::LoadHigh},
      {"LOADHIGH", &C::LoadHigh},
      {"COMMAND", &C::NewShell},
  };
  static_assert(WordsAreUnique(kCommands), "each internal command has one entry");
  for (const InternalCommand& command : kCommands) {
    if (command.word == word) return &command;
  }
  return nullptr;
}

}  // namespace zeb
