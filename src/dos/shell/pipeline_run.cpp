// SPDX-License-Identifier: GPL-2.0-or-later
// A line's pipeline carried out: its redirections opened before any command
// runs, host programs side by side on real pipes, and a pipeline that holds
// an internal command or a batch file one command after the other through
// temporary files, as DOS ran them.
#include <unistd.h>

#include "dos/drives/dos_error.h"
#include "dos/shell/command_line.h"
#include "dos/shell/host_command.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/scoped_value.h"

namespace zeb {

namespace {

// A redirection inside the pipeline takes the place of a pipe: "A > X | B" and "A | B < X" give
// true, "A < X | B > Y" gives false. RunHostPipeline is handed just the first input and the last
// output, so a line with a redirection in between has to go through the one-by-one loop.
bool HasMiddleRedirection(const std::vector<PipedCommand>& commands) {
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i > 0 && commands[i].input) return true;
    if (i + 1 < commands.size() && commands[i].output) return true;
  }
  return false;
}

// -1 stands for "no redirection" and covers both a null stream and CON, whose Stream holds no
// descriptor.
int DescriptorOf(const Stream* stream) {
  return stream != nullptr && stream->kind != StreamKind::Console ? stream->fd.get() : -1;
}

void Rewind(const Stream& stream) {
  ::lseek(stream.fd.get(), 0, SEEK_SET);
}

}  // namespace

// Each stage adds one entry to both vectors, empty where it has no redirection, so index i means
// the same stage in all three. After a failure the message is printed and the caller must run
// nothing, though files opened for earlier stages have already been created or emptied.
bool CommandInterpreter::OpenStreams(const std::vector<Stage>& stages,
                                     std::vector<std::optional<Stream>>& inputs,
                                     std::vector<std::optional<Stream>>& outputs) {
  const Printer printer =
      FindHostProgram("lp", "/").has_value() ? Printer::Available : Printer::Missing;
  for (const Stage& stage : stages) {
    OpenedStream input, output;
    // Input comes before output: when the input is missing, this stage's output file is neither
    // created nor emptied.
    if (stage.command.input) {
      input = OpenInput(drives_, *stage.command.input);
      if (!input.stream) {
        PrintLine(input.message);
        return false;
      }
    }
    if (stage.command.output) {
      output = OpenOutput(drives_, *stage.command.output, printer);
      if (!output.stream) {
        PrintLine(output.message);
        return false;
      }
    }
    inputs.push_back(std::move(input.stream));
    outputs.push_back(std::move(output.stream));
  }
  return true;
}

CommandInterpreter::Flow CommandInterpreter::RunPipeline(const std::vector<Stage>& stages) {
  std::vector<std::optional<Stream>> inputs, outputs;
  if (!OpenStreams(stages, inputs, outputs)) return Flow::Next;
  // These point into the vectors, which must not change from here on. `stages` must not be empty,
  // since front() and back() are read unchecked.
  const Stream* firstInput = inputs.front() ? &*inputs.front() : nullptr;
  const Stream* lastOutput = outputs.back() ? &*outputs.back() : nullptr;
  std::vector<PipedCommand> commands;
  for (const Stage& stage : stages) commands.push_back(stage.command);
  // A single command, even a host program, takes the loop below and RunWith.
  bool allHost = stages.size() > 1 && !HasMiddleRedirection(commands);
  for (const Stage& stage : stages) allHost = allHost && IsHostProgram(stage);
  if (allHost) {
    RunHostPipeline(stages, firstInput, lastOutput);
    if (lastOutput != nullptr && lastOutput->kind == StreamKind::Printer) {
      SendToPrinter(*lastOutput);
    }
    return Flow::Next;
  }
  std::optional<Stream> carried;  // what the last command wrote for the next
  Flow flow = Flow::Next;
  for (std::size_t i = 0; i < stages.size() && flow != Flow::Exit; ++i) {
    std::optional<Stream> piped;
    try {
      // A temporary file is needed only between two commands, and only if the left one has no
      // output of its own. After "A > X | B" nothing is carried, and B gets no redirected input.
      if (i + 1 < stages.size() && !outputs[i]) piped = Stream{StreamKind::File, TemporaryFile()};
    } catch (const DosError&) {
      PrintLine("Intermediate file error during pipe");
      return flow;
    }
    const Stream* input = inputs[i] ? &*inputs[i] : (carried ? &*carried : nullptr);
    const Stream* output = outputs[i] ? &*outputs[i] : (piped ? &*piped : nullptr);
    // The writer left the shared file position at the end; without going back, the next command
    // would read nothing.
    if (!inputs[i] && carried) Rewind(*carried);
    const Flow ran = RunWith(stages[i], input, output);
    // A later Flow::Next does not wipe out what an earlier command asked for; Flow::Exit also ends
    // the loop.
    if (ran != Flow::Next) flow = ran;
    if (outputs[i] && outputs[i]->kind == StreamKind::Printer) SendToPrinter(*outputs[i]);
    carried = std::move(piped);
  }
  return flow;
}

CommandInterpreter::Flow CommandInterpreter::RunWith(const Stage& stage, const Stream* input,
                                                     const Stream* output) {
  // Declared before `scoped`, so that streams_ stops pointing at it before it is destroyed.
  std::optional<DescriptorOutput> file;
  if (DescriptorOf(output) >= 0) file.emplace(DescriptorOf(output));
  Streams streams;
  streams.output = file ? static_cast<CommandOutput*>(&*file) : &page_;
  streams.input = DescriptorOf(input);
  streams.outputFd = DescriptorOf(output);
  const ScopedValue<Streams> scoped(streams_, streams);
  try {
    const Flow flow = RunStage(stage);
    // Flushed inside the try, so a write that fails this late still gets its message here.
    streams.output->Flush();
    return flow;
  } catch (const DosError& error) {
    // The redirected file could not take what the command wrote.
    const ScopedValue<Streams> page(streams_, Streams{&page_, -1, -1});
    PrintLine(error.number() == err::kDiskFull ? "Insufficient disk space" : "Write fault");
    return Flow::Next;
  }
}

// What went to PRN, handed to the host's print queue.
void CommandInterpreter::SendToPrinter(const Stream& stream) {
  const std::optional<std::filesystem::path> folder = HostFolder();
  const std::optional<std::filesystem::path> lp = FindHostProgram("lp", "/");
  if (!folder || !lp) return;
  Rewind(stream);
  ProgramRun run{{HostProgram{lp->string(), {"lp"}}}, stream.fd.get(), -1};
  try {
    console_.Run(run, *folder);
  } catch (const std::system_error& error) {
    PrintLine(std::string("Cannot run the program: ") + error.what());
  }
}

// Whatever is not a drive change, one of programs_, an internal command or a batch file counts as
// a host program; the name is not looked up on the host here.
bool CommandInterpreter::IsHostProgram(const Stage& stage) const {
  const std::string_view text = StripLineStart(stage.command.text);
  if (DriveLine(text)) return false;
  const CommandWords words = SplitCommand(text);
  if (programs_.contains(words.word) || FindInternal(words.word) != nullptr) return false;
  return !BatchFileNamed(text);
}

void CommandInterpreter::RunHostPipeline(const std::vector<Stage>& stages, const Stream* input,
                                         const Stream* output) {
  std::vector<std::string> lines;
  std::string whole;
  for (const Stage& stage : stages) {
    lines.emplace_back(TrimBlanks(StripLineStart(stage.host)));
    whole += (whole.empty() ? "" : " | ") + lines.back();
  }
  const ScopedValue<Streams> scoped(streams_,
                                    Streams{&page_, DescriptorOf(input), DescriptorOf(output)});
  // Taking the label also clears it, so it names this run and not the next one. The whole pipeline
  // is one history entry, such as "a | b".
  std::optional<ProgramLabel> label = std::exchange(nextLabel_, std::nullopt);
  HistoryRun run(history_, pc_, drives_.CurrentPath(), whole, std::move(label));
  const std::optional<int> status = RunProgram(lines);
  run.Finish(status);
  PauseAfterFailure(status);
}

}  // namespace zeb
