// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/pipe_console.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "dos/console/host_processes.h"
#include "dos/console/program_exec.h"
#include "dos/console/program_output.h"
#include "dos/drives/file_descriptor.h"

extern char** environ;

namespace zeb {

namespace {

constexpr int kShellFailed = 127;
constexpr int kSignalBase = 128;

using Descriptor = FileDescriptor;

struct OutputPipe {
  Descriptor read, write;
};

OutputPipe MakePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  return OutputPipe{Descriptor(fds[0]), Descriptor(fds[1])};
}

// True when this process holds the terminal's foreground, so it can hand it on.
bool OwnsTerminal() {
  return ::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

// Gives the terminal's foreground to a process group; SIGTTOU is ignored
// meanwhile because a group asking for it from the background would be stopped.
void GiveTerminal(pid_t group) {
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGTTOU, &ignore, &old);
  ::tcsetpgrp(STDIN_FILENO, group);
  ::sigaction(SIGTTOU, &old, nullptr);
}

// What the child does between fork and exec: async-signal-safe calls only.
[[noreturn]] void StartProgram(const ProgramExec& exec, int folder, Connection console,
                               bool takeTerminal, int outputFd) {
  ::setpgid(0, 0);
  if (takeTerminal) GiveTerminal(::getpid());
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD}) {
    ::sigaction(signal, &standard, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (!EnterProgramFolder(folder)) ::_exit(kShellFailed);
  if (console == Connection::Page) {
    const int empty = ::open("/dev/null", O_RDONLY);
    if (empty < 0) ::_exit(kShellFailed);
    ::dup2(empty, STDIN_FILENO);
    ::dup2(outputFd, STDOUT_FILENO);
    ::dup2(outputFd, STDERR_FILENO);
  }
  exec.Exec(environ);
}

// The running shell: killed with its whole process group and reaped if the
// wait is left early; the terminal comes back to us in any case.
class Child {
 public:
  Child(pid_t pid, bool hasTerminal) : pid_(pid), hasTerminal_(hasTerminal) {
    ::setpgid(pid_, pid_);  // also done by the child; whichever runs first wins
    if (hasTerminal_) GiveTerminal(pid_);
  }
  ~Child() {
    if (!reaped_) {
      ::kill(-pid_, SIGKILL);
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    if (hasTerminal_) GiveTerminal(::getpgrp());
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Ctrl+C or Ctrl+Break on the PC's keyboard: SIGINT to the program's group,
  // as a terminal's line discipline sends it.
  void Interrupt() const { ::kill(-pid_, SIGINT); }

  // The exit status once the program has ended.
  std::optional<int> Ended() {
    int status = 0;
    const pid_t result = ::waitpid(pid_, &status, WNOHANG);
    if (result < 0 && errno != EINTR) {
      // Nothing left to wait for (SIGCHLD ignored by the host): it has ended.
      reaped_ = true;
      return 0;
    }
    if (result != pid_) return std::nullopt;
    reaped_ = true;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return kSignalBase + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  }

 private:
  pid_t pid_;
  bool hasTerminal_;
  bool reaped_ = false;
};

// Moves what the pipe holds now onto the page; false once it is closed.
bool Drain(int fd, ProgramOutput& output) {
  char buffer[4096];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      output.Write(std::string_view(buffer, static_cast<std::size_t>(got)));
    } else if (got == 0) {
      return false;
    } else {
      return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
    }
  }
}

}  // namespace

Connection HostTerminalConnection() {
  return ::isatty(STDIN_FILENO) ? Connection::Terminal : Connection::Page;
}

int PipeConsole::Run(const ProgramRun& run, const ProgramFolder& folder) {
  const Connection console = connection_;
  const bool takeTerminal = console == Connection::Terminal && OwnsTerminal();
  OutputPipe pipe = console == Connection::Page ? MakePipe() : OutputPipe{};

  // Everything the child needs is prepared before fork.
  const ProgramExec exec(run);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (pid == 0) StartProgram(exec, folder.Fd(), console, takeTerminal, pipe.write.get());

  pipe.write.Close();
  const int fd = pipe.read.get();
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  ProgramOutput output(pc_);
  // The program reads no key of the PC's: those typed meanwhile are dropped,
  // but a break interrupts it.
  KeysRouted keys(pc_, KeyRoute::Dropped);
  Child child(pid, takeTerminal);
  const Descriptor ended(OpenProcessDescriptor(pid));
  bool open = fd >= 0;
  while (true) {
    if (open) open = Drain(fd, output);
    if (pc_.TakeDroppedBreak()) child.Interrupt();
    if (const std::optional<int> status = child.Ended()) {
      // Whatever the program wrote before it ended; programs it left running in
      // the background are not waited for.
      if (open) Drain(fd, output);
      return *status;
    }
    pc_.IdleWhileProgramRuns(open ? fd : -1, ended.get());
  }
}

}  // namespace zeb
