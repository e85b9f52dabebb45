// SPDX-License-Identifier: GPL-2.0-or-later
// START, as later DOS versions had it: a host program started on its own
// (a window of its own, most often), noted in the history as started, while
// the batch file goes on at once. /D names the folder it starts in, "~" the
// user's home folder on the host (the one folder outside the drives a
// program may start in, as a desktop launcher starts it there); /WAIT waits
// for it as for any program line, on the page.
#include <fcntl.h>

#include <system_error>

#include "dos/console/detached_start.h"
#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/shell/command_line.h"
#include "dos/shell/host_command.h"
#include "dos/shell/interpreter.h"

namespace zeb {

namespace {

constexpr int kRefusedLevel = 1;
constexpr std::string_view kHomeFolder = "~";

enum class StartWait { No, Yes };

struct StartLine {
  std::optional<std::string> folder;  // /D
  StartWait wait = StartWait::No;
  std::string program;      // the program line after the switches
  std::string wrongSwitch;  // the first switch START does not know
};

// The next word of `text` (double quotes group blanks), and `text` after it.
std::string_view TakeWord(std::string_view& text) {
  std::size_t end = 0;
  bool quoted = false;
  while (end < text.size() && (quoted || (text[end] != ' ' && text[end] != '\t'))) {
    if (text[end] == '"') quoted = !quoted;
    ++end;
  }
  const std::string_view word = text.substr(0, end);
  text = TrimBlanks(text.substr(end));
  return word;
}

// Switches come first. A word that starts with a slash and holds another is
// a host path, the program itself ("START /usr/bin/xclock").
StartLine ReadStartLine(std::string_view rest) {
  StartLine line;
  std::string_view text = TrimBlanks(rest);
  while (!text.empty() && text.front() == '/') {
    std::string_view after = text;
    const std::string_view word = TakeWord(after);
    if (word.find('/', 1) != std::string_view::npos) break;
    const std::string upper = ToUpper(word);
    if (upper == "/WAIT" || upper == "/W") {
      line.wait = StartWait::Yes;
    } else if (upper.starts_with("/D")) {
      std::string_view folder = word.substr(2);
      if (folder.empty() && !after.empty() && after.front() != '/') folder = TakeWord(after);
      line.folder = WithoutQuotes(folder);
      if (line.folder->empty()) line.wrongSwitch = std::string(word);
    } else {
      line.wrongSwitch = std::string(word);
    }
    if (!line.wrongSwitch.empty()) return line;
    text = after;
  }
  line.program = std::string(text);
  return line;
}

}  // namespace

CommandInterpreter::Flow CommandInterpreter::Start(std::string_view rest) {
  const StartLine line = ReadStartLine(rest);
  if (!line.wrongSwitch.empty()) {
    PrintLine("Invalid switch - " + line.wrongSwitch);
    return Flow::Next;
  }
  if (line.program.empty()) {
    PrintLine("Required parameter missing");
    return Flow::Next;
  }
  // DOSBox and the interpreter itself are the PC's: only a host program can
  // leave it to run on its own.
  if (const std::optional<CommandFile> file = CommandFileNamed(line.program)) {
    PrintLine("START runs host programs only: type " + std::string(SplitLastName(file->path).name) +
              " without START");
    errorLevel_ = kRefusedLevel;
    return Flow::Next;
  }
  std::optional<ProgramLabel> label = std::exchange(nextLabel_, std::nullopt);
  HistoryRun history(history_, pc_, FolderNoted(line.folder), line.program, std::move(label));
  std::optional<StartFolder> folder = StartFolderNamed(line.folder);
  if (!folder) {
    history.Finish(std::nullopt);
    PauseAfterFailure(std::nullopt);
    return Flow::Next;
  }
  if (line.wait == StartWait::Yes) {
    const std::optional<int> status = RunProgramIn({line.program}, std::move(*folder));
    history.Finish(status);
    PauseAfterFailure(status);
    return Flow::Next;
  }
  StartOnItsOwn(line.program, std::move(*folder), history);
  return Flow::Next;
}

// The folder as the history notes it: the DOS path, or "~".
std::string CommandInterpreter::FolderNoted(const std::optional<std::string>& named) const {
  if (!named) return drives_.CurrentPath();
  if (*named == kHomeFolder) return *named;
  try {
    return ToUpper(AbsoluteDosPath(drives_, *named));
  } catch (const DosError&) {
    return ToUpper(*named);
  }
}

std::optional<CommandInterpreter::StartFolder> CommandInterpreter::StartFolderNamed(
    const std::optional<std::string>& named) {
  if (!named) return CurrentFolder();
  if (*named == kHomeFolder) {
    // Opened by its host path: the home folder is on no drive.
    const std::optional<std::filesystem::path> home = HostHomeFolder();
    FileDescriptor fd(home ? ::open(home->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1);
    if (!fd.valid()) {
      PrintLine("Invalid directory");
      return std::nullopt;
    }
    return StartFolder{*home, std::move(fd)};
  }
  try {
    std::filesystem::path host = drives_.Resolve(*named, PathUse::Existing);
    return StartFolder{std::move(host), drives_.Open(*named, O_PATH | O_DIRECTORY)};
  } catch (const DosError&) {
    PrintLine("Invalid directory");
    return std::nullopt;
  }
}

void CommandInterpreter::StartOnItsOwn(std::string_view line, StartFolder folder,
                                       HistoryRun& history) {
  const std::optional<HostProgram> program = ProgramFor(line, folder.host);
  if (!program) {
    PrintLine("Bad command or file name");
    history.Finish(std::nullopt);
    PauseAfterFailure(std::nullopt);
    return;
  }
  try {
    streams_.output->Flush();
    const pid_t pid = StartDetached(ProgramRun{{*program}, streams_.input, streams_.outputFd},
                                    ProgramFolder(std::move(folder.fd)));
    pc_.Log().Write("started " + std::to_string(pid));
  } catch (const std::system_error& error) {
    PrintLine(std::string("Cannot run the program: ") + error.what());
    history.Finish(std::nullopt);
    PauseAfterFailure(std::nullopt);
    return;
  }
  errorLevel_ = 0;
  history.Started();
}

}  // namespace zeb
