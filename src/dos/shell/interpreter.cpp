// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/interpreter.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <iterator>
#include <system_error>
#include <utility>

#include "dos/drives/dos_error.h"
#include "dos/shell/command_line.h"
#include "dos/shell/scoped_value.h"

namespace zeb {

namespace {

// Takes lines from the boot files, batch jobs and single commands along one path: Carry logs a
// line, Execute expands it and splits it at pipes, and RunStage chooses between a drive change, a
// built-in program, an internal command and whatever else the word may name. A batch job is a
// stack of frames, and RunFrames reads from the top one until the stack is back at a given depth.
// The Flow a command returns travels back to that loop, where Exit ends the job. job_ and
// forVariable_ decide what a line is expanded with, so nested runs set them for a scope and then
// restore them.
constexpr std::string_view kAutoexec = "C:\\AUTOEXEC.BAT";
constexpr int kBootAttempts = 2;

// Compares each pair of entries once. A doubled word would leave its later entry unreachable, as
// the lookup takes the first match.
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
    : pc_(pc), drives_(drives), console_(console), page_(pc) {
  // PrintLine and Print use this pointer unchecked, so it has to be set before the first command
  // runs.
  streams_.output = &page_;
}

void CommandInterpreter::AddProgram(std::string word, BuiltinProgram program) {
  // Adding a word again replaces its program. RunStage looks here before the internal commands, so
  // a program can take over one of their words.
  programs_[std::move(word)] = std::move(program);
}

void CommandInterpreter::Boot() {
  // A file that could not be read (too many open files, a full or read-only
  // disk for a moment) is no missing file: the boot is tried once more.
  for (int attempt = 1; attempt <= kBootAttempts; ++attempt) {
    // Done also covers finding nothing to start, so only an unreadable file leads to the second
    // try. After that the prompt opens in either case.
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
    // The path has to begin with its drive letter, as its first character is taken for the drive.
    drives_.SetCurrentDrive(bootBatch_->path.front());
    drives_.ChangeDirectory(bootBatch_->directory);
    return RunBatchFile(bootBatch_->path);
  }
  // BootFilePresence has already printed the reason; returning here keeps the text below from
  // calling an unreadable file missing.
  if (autoexec == Presence::Unreadable || batch == Presence::Unreadable) return JobEnd::Unreadable;
  PrintLine("Neither " + std::string(kAutoexec) + " nor " +
            (bootBatch_ ? bootBatch_->path : std::string("a boot batch file")) +
            " exists: nothing to start.");
  if (bootBatch_ && !bootBatch_->repair.empty()) PrintLine(bootBatch_->repair);
  PrintLine("");
  return JobEnd::Done;
}

CommandInterpreter::Presence CommandInterpreter::BootFilePresence(std::string_view dosPath) {
  try {
    // O_PATH only locates the file, so one without read permission still counts as present and its
    // failure shows up when the batch runs.
    const FileDescriptor file = drives_.Open(dosPath, O_PATH);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
      ThrowHostError(std::error_code(errno, std::generic_category()),
                     "Cannot open " + std::string(dosPath));
    }
    // A folder of that name counts as absent.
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
  // Without this a line run from inside a FOR would still have the caller's variable replaced in
  // it.
  const ScopedValue<std::optional<ForVariable>> noFor(forVariable_, std::nullopt);
  Carry(line);
  DropKeysProgramsLeft();  // the caller (the menu) comes back
}

// What a host program did not read goes to the prompt and the host programs
// after it, never to a built-in program or the menu coming back: their keys
// mean other things.
void CommandInterpreter::DropKeysProgramsLeft() {
  // A changed count means keys were handed back since the last look; otherwise whatever was typed
  // ahead is left alone.
  if (pc_.Input().keysHandedBack != keysHandedBackSeen_) pc_.Keyboard().DropKeys();
  keysHandedBackSeen_ = pc_.Input().keysHandedBack;
}

void CommandInterpreter::RunBatch(LineSource& source) {
  // %0 is empty, as these lines come from a source without a file name.
  StartJob(BatchStart{"", {""}}, &source);
}

CommandInterpreter::JobEnd CommandInterpreter::RunBatchFile(const std::string& dosPath) {
  StartJob(BatchStart{dosPath, {dosPath}}, nullptr);
  // StartJob returns Handover however the job went, so this flag carries the failure. Clearing it
  // while reading keeps it from marking the next batch file too.
  return std::exchange(batchUnreadable_, false) ? JobEnd::Unreadable : JobEnd::Done;
}

CommandInterpreter::Flow CommandInterpreter::StartJob(BatchStart start, LineSource* source) {
  BatchJob job;
  BatchFrame frame;
  if (source == nullptr) {
    // The frame owns the file on the heap, so the plain `source` pointer stays valid when the
    // frame is moved into the job.
    frame.owned = std::make_unique<BatchFile>(drives_, start.path);
    source = frame.owned.get();
  }
  frame.source = source;
  frame.parameters = std::move(start.parameters);
  job.frames.push_back(std::move(frame));
  // The job is a local that job_ points to, so it has to run to its end before this returns.
  RunJob(job);
  return Flow::Handover;
}

void CommandInterpreter::RunJob(BatchJob& job) {
  const ScopedValue<BatchJob*> current(job_, &job);
  RunFrames(job, 0);
}

// Depth 0 runs the whole job. With two frames and depth 1, the loop returns once the upper file
// has ended and been popped, leaving its caller's frame in place.
CommandInterpreter::Flow CommandInterpreter::RunFrames(BatchJob& job, std::size_t depth) {
  const ScopedValue<std::optional<ForVariable>> noFor(forVariable_, std::nullopt);
  while (job.frames.size() > depth) {
    // The flag is cleared as it is read, so one broken program asks once, and the other branch
    // cannot ask again in the same pass.
    if (std::exchange(programBroken_, false)) {
      if (AskTerminateAfterProgram()) return Flow::Exit;
    } else if (BreakPressed() && AskTerminate()) {
      return Flow::Exit;
    }
    IdleIfBusy();
    const std::optional<std::string> line = job.frames.back().source->NextLine();
    if (!line) {
      // No line can mean a read failure, a missing file or a plain end. The first two end the job
      // and have to be ruled out before the frame is popped.
      if (const std::optional<std::string> failure = job.frames.back().source->Failure()) {
        PrintLine(*failure);
        batchUnreadable_ = true;  // no missing file: the boot tries again
        return Flow::Exit;
      }
      if (job.frames.back().source->Missing()) {
        PrintLine("Batch file missing");
        return Flow::Exit;
      }
      job.frames.pop_back();  // a CALLed batch file comes back to its caller
      continue;
    }
    if (Carry(*line) == Flow::Exit) return Flow::Exit;
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Carry(std::string_view line) {
  // The log gets the line as written, before expansion; blank lines are left out.
  if (!TrimBlanks(line).empty()) pc_.Log().Write("exec " + std::string(line));
  return Execute(line);
}

ExpansionContext CommandInterpreter::Expansion() const {
  ExpansionContext context;
  // Outside a batch job the context gets neither environment nor parameters, while a FOR variable
  // is passed on in both cases.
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
  // The blank test comes first because front() needs a character. A line starting with a colon is
  // a label and does nothing when reached.
  if (TrimBlanks(text).empty() || text.front() == ':') return Flow::Next;
  std::optional<std::vector<PipedCommand>> commands = ParsePipeline(text);
  if (!commands) return SyntaxError();
  const std::vector<Stage> stages = Stages(line, std::move(*commands));
  const PipedCommand& only = stages.front().command;
  // A lone command without redirection runs on the streams already in place, so it needs none
  // opened.
  if (stages.size() == 1 && !only.input && !only.output) return RunStage(stages.front());
  return RunPipeline(stages);
}

// The written and host forms of each command, where the line splits into as
// many commands in those forms (a value holding "|" splits only once expanded).
std::vector<CommandInterpreter::Stage> CommandInterpreter::Stages(
    std::string_view line, std::vector<PipedCommand> commands) {
  const std::optional<std::vector<PipedCommand>> written = ParsePipeline(StripLineStart(line));
  const std::string forHost = ExpandBatchLine(line, Expansion(), Quoting::KeepUnset);
  const std::optional<std::vector<PipedCommand>> host = ParsePipeline(StripLineStart(forHost));
  std::vector<Stage> stages;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // Both other forms start as the expanded text and are replaced only when the counts agree. In
    // a batch file with X holding a|b, ECHO %X% is one command as written but two once expanded,
    // so `written` keeps the expanded text.
    Stage stage{commands[i], commands[i].text, commands[i].text};
    if (written && written->size() == commands.size()) stage.written = (*written)[i].text;
    if (host && host->size() == commands.size()) stage.host = (*host)[i].text;
    stages.push_back(std::move(stage));
  }
  return stages;
}

CommandInterpreter::Flow CommandInterpreter::RunStage(const Stage& stage) {
  const std::string_view text = StripLineStart(stage.command.text);
  if (TrimBlanks(text).empty()) return Flow::Next;
  if (const std::optional<char> drive = DriveLine(text)) {
    ChangeDrive(*drive);
    return Flow::Next;
  }
  const CommandWords words = SplitCommand(text);
  if (const auto program = programs_.find(words.word); program != programs_.end()) {
    StartBuiltin(program->second);
    return Flow::Next;
  }
  if (const InternalCommand* command = FindInternal(words.word)) {
    // IF and FOR read their command part as written: it is expanded when it runs.
    // So do LH and COMMAND, whose rest is a line of its own.
    const bool ownExpansion = words.word == "IF" || words.word == "FOR" || words.word == "LH" ||
                              words.word == "LOADHIGH" || words.word == "COMMAND";
    const CommandWords writtenWords = SplitCommand(stage.written);
    // START's rest is a host program's line: a %NAME% not set stays in it.
    const CommandWords hostWords = SplitCommand(StripLineStart(stage.host));
    std::string_view rest = words.rest;
    // The words are compared because the command word may itself come from a variable: if %C%
    // gives IF, the written word is still %C%, and the expanded rest is used.
    if (ownExpansion && writtenWords.word == words.word) rest = writtenWords.rest;
    if (words.word == "START" && hostWords.word == words.word) rest = hostWords.rest;
    return (this->*command->run)(rest);
  }
  // The word is neither built in nor internal, so both forms go on: the expanded text and the one
  // that keeps unset names for a host program.
  return RunOther(text, StripLineStart(stage.host));
}

void CommandInterpreter::PrintLine(std::string_view text) {
  streams_.output->Write(text, LineEnd::Yes);
}

void CommandInterpreter::Print(std::string_view text) {
  streams_.output->Write(text, LineEnd::No);
}

std::unique_ptr<LineSource> CommandInterpreter::RedirectedInput() const {
  // A negative descriptor means no redirection, which callers see as a null source.
  if (streams_.input < 0) return nullptr;
  return std::make_unique<DescriptorLines>(streams_.input);
}

const CommandInterpreter::InternalCommand* CommandInterpreter::FindInternal(std::string_view word) {
  using C = CommandInterpreter;
  // Several words may share one method, such as DEL and ERASE. The match is exact, so both the
  // entries and the word looked up have to be upper case.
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
      {"TYPE", &C::Type},
      {"COPY", &C::Copy},
      {"DEL", &C::Delete},
      {"ERASE", &C::Delete},
      {"REN", &C::Rename},
      {"RENAME", &C::Rename},
      {"MD", &C::MakeDirectory},
      {"MKDIR", &C::MakeDirectory},
      {"RD", &C::RemoveDirectory},
      {"RMDIR", &C::RemoveDirectory},
      {"MEM", &C::Memory},
      {"DATE", &C::Date},
      {"TIME", &C::Time},
      {"VOL", &C::Volume},
      {"PAUSE", &C::Pause},
      {"SHIFT", &C::Shift},
      {"SET", &C::SetVariable},
      {"PATH", &C::SetPath},
      {"PROMPT", &C::SetPrompt},
      {"GOTO", &C::GoTo},
      {"IF", &C::If},
      {"CALL", &C::Call},
      {"FOR", &C::For},
      {"DOSKEY", &C::Doskey},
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
      {"START", &C::Start},
  };
  static_assert(WordsAreUnique(kCommands), "each internal command has one entry");
  for (const InternalCommand& command : kCommands) {
    if (command.word == word) return &command;
  }
  // Null is no error here: RunStage then hands the line to RunOther.
  return nullptr;
}

}  // namespace zeb
