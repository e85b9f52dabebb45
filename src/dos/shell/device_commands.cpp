// SPDX-License-Identifier: GPL-2.0-or-later
// The devices in the file commands: TYPE CON, COPY CON FILE, COPY FILE NUL,
// COPY FILE PRN; and the commands that refuse a device's name, so that no
// file called NUL or CON is ever made, changed or removed.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "dos/drives/dos_error.h"
#include "dos/shell/command_line.h"
#include "dos/shell/console_lines.h"
#include "dos/shell/host_command.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/scoped_value.h"

namespace zeb {

namespace {

// Carries out file commands in which a name is a device. A copy runs in two halves: the source is
// gathered into a temporary file, and only then is the target opened and filled from it. Read and
// write errors travel up as DosError to CopyDevice, which turns them into one message and a count
// of 0.
constexpr std::string_view kOneCopied = "        1 file(s) copied";
constexpr std::string_view kNoneCopied = "        0 file(s) copied";

// A write may take only part of the bytes, so what is left is offered again until nothing remains;
// one interrupted by a signal is simply repeated.
void WriteBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowHostError(std::error_code(errno, std::generic_category()), "copy");
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

// Copies from where `from` stands now up to its end, and does not rewind first: the caller has to
// set the position.
void CopyAll(int from, int to) {
  std::vector<char> buffer(65536);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowHostError(std::error_code(errno, std::generic_category()), "copy");
    if (got == 0) return;
    WriteBytes(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
}

}  // namespace

// One device among the names refuses the whole line, and the message is printed once however many
// there are.
bool CommandInterpreter::RefusesDevice(const std::vector<std::string>& names,
                                       std::string_view message) {
  const bool device = std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return DeviceNamed(name).has_value();
  });
  if (device) PrintLine(message);
  return device;
}

CommandInterpreter::Flow CommandInterpreter::TypeDevice(DosDevice device, const std::string& name) {
  if (const std::string problem = DeviceFolderProblem(drives_, name); !problem.empty()) {
    PrintLine(problem);
    return Flow::Next;
  }
  if (device == DosDevice::Con) {
    // At the prompt a line shows twice: once as it is typed, and again as output when Enter ends
    // it.
    ConsoleLines typed(pc_);
    while (const std::optional<std::string> line = typed.NextLine()) PrintLine(*line);
    return Flow::Next;
  }
  const OpenedStream input = OpenInput(drives_, name);
  if (!input.stream) PrintLine(input.message);
  return Flow::Next;  // NUL and CLOCK$ read empty
}

// Gives the source as a temporary file, rewound to its start. Nothing means the copy is over and
// the caller prints no more: either the messages are already out, or Ctrl+C dropped the typed
// lines.
std::optional<FileDescriptor> CommandInterpreter::CopySource(const std::string& source) {
  FileDescriptor held = TemporaryFile();
  if (DeviceNamed(source) == DosDevice::Con) {
    ConsoleLines typed(pc_);
    while (const std::optional<std::string> line = typed.NextLine()) {
      WriteBytes(held.get(), *line + "\r\n");
    }
    if (typed.Broken()) return std::nullopt;
  } else {
    const OpenedStream input = OpenInput(drives_, source);
    if (!input.stream) {
      PrintLine(input.message == "File not found" ? "File not found - " + source : input.message);
      PrintLine(kNoneCopied);
      return std::nullopt;
    }
    // A source of another kind is not read; the temporary file stays empty and the target gets no
    // bytes.
    if (input.stream->kind == StreamKind::File) CopyAll(input.stream->fd.get(), held.get());
  }
  ::lseek(held.get(), 0, SEEK_SET);
  return held;
}

// COPY with a device on one side: the source is read whole first (typed
// lines until ^Z), then written, so a Ctrl+C while typing leaves no file.
CommandInterpreter::Flow CommandInterpreter::CopyDevice(const std::string& source,
                                                        const std::string& target) {
  const std::optional<DosDevice> targetDevice = DeviceNamed(target);
  // With no device as target the source is one, and a copy inside the folder would bear the
  // device's name, so it is refused before any typing starts.
  if (!targetDevice && IsFolder(target)) {
    PrintLine("File cannot be copied onto itself");
    PrintLine(kNoneCopied);
    return Flow::Next;
  }
  try {
    std::optional<FileDescriptor> content = CopySource(source);
    if (!content) return Flow::Next;
    if (!targetDevice) {
      const FileDescriptor to = drives_.Open(target, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      CopyAll(content->get(), to.get());
      PrintLine(kOneCopied);
      return Flow::Next;
    }
    const Printer printer =
        FindHostProgram("lp", "/").has_value() ? Printer::Available : Printer::Missing;
    OpenedStream output = OpenOutput(drives_, OutputRedirection{target}, printer);
    if (!output.stream) {
      PrintLine(output.message);
      PrintLine(kNoneCopied);
      return Flow::Next;
    }
    if (output.stream->kind == StreamKind::Console) {
      // The content goes to the page even when the command's own output is redirected. The former
      // streams are back when this block ends, so the count line below follows the redirection
      // again.
      const ScopedValue<Streams> page(streams_, Streams{&page_, -1, -1});
      DescriptorLines lines(content->get());
      while (const std::optional<std::string> line = lines.NextLine()) PrintLine(*line);
    } else {
      CopyAll(content->get(), output.stream->fd.get());
      // Only now is the whole content in the stream, ready to be handed on.
      if (output.stream->kind == StreamKind::Printer) SendToPrinter(*output.stream);
    }
    PrintLine(kOneCopied);
  } catch (const DosError& error) {
    // Only a full disk is told apart; other errors share one message.
    PrintLine(error.number() == err::kDiskFull ? "Insufficient disk space" : "Access denied");
    PrintLine(kNoneCopied);
  }
  return Flow::Next;
}

}  // namespace zeb
