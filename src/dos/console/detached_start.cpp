// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/detached_start.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "dos/console/program_exec.h"
#include "dos/drives/file_descriptor.h"

extern char** environ;

namespace zeb {

namespace {

constexpr int kCannotStart = 127;

[[noreturn]] void ThrowErrno(int error, const char* what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Signals as a freshly started program expects them: the PC's handlers and
// its blocked power signals are not the program's.
void StandardSignals() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal :
       {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGHUP, SIGTERM}) {
    ::sigaction(signal, &standard, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void WriteAll(int fd, const void* data, std::size_t size) {
  while (::write(fd, data, size) < 0 && errno == EINTR) {
  }
}

// The program's process, after the first child has made the session: async-
// signal-safe calls only. Descriptors the PC holds (its drives, a window's
// connection, its lock) close when it executes.
[[noreturn]] void RunProgram(const ProgramExec& exec, int folder, int nothing, int report) {
  if (!EnterProgramFolder(folder)) {
    const int error = errno != 0 ? errno : ENOENT;
    WriteAll(report, &error, sizeof error);
    ::_exit(kCannotStart);
  }
  ::dup2(nothing, STDIN_FILENO);
  ::dup2(nothing, STDOUT_FILENO);
  ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
  exec.Exec(environ, report);
}

// The first child: a session of its own, the program's process forked off,
// its id reported, and gone, so that init adopts the program.
[[noreturn]] void StartSession(const ProgramExec& exec, int folder, int nothing, int report) {
  StandardSignals();
  ::setsid();
  const pid_t program = ::fork();
  if (program < 0) {
    const int error = errno;
    WriteAll(report, &error, sizeof error);
    ::_exit(kCannotStart);
  }
  if (program == 0) RunProgram(exec, folder, nothing, report);
  WriteAll(report, &program, sizeof program);
  ::_exit(0);
}

// Reads up to `size` bytes; fewer only at the pipe's end.
std::size_t ReadFull(int fd, void* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, static_cast<char*>(data) + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

pid_t StartDetached(const ProgramRun& run, const ProgramFolder& folder) {
  // Everything the children need is prepared before fork.
  ProgramRun one = run;
  one.programs.resize(1);
  const ProgramExec exec(one);
  const FileDescriptor nothing(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (nothing.get() < 0) ThrowErrno(errno, "/dev/null");
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC) != 0) ThrowErrno(errno, "pipe");
  const FileDescriptor reading(fds[0]);
  FileDescriptor writing(fds[1]);
  const pid_t session = ::fork();
  if (session < 0) ThrowErrno(errno, "fork");
  if (session == 0) StartSession(exec, folder.Fd(), nothing.get(), writing.get());
  writing = FileDescriptor();
  int status = 0;
  while (::waitpid(session, &status, 0) < 0 && errno == EINTR) {
  }
  // The program's id, then nothing when it was executed, or its errno.
  pid_t program = -1;
  if (ReadFull(reading.get(), &program, sizeof program) != sizeof program) {
    int error = EAGAIN;
    ReadFull(reading.get(), &error, sizeof error);
    ThrowErrno(error, "fork");
  }
  int error = 0;
  if (ReadFull(reading.get(), &error, sizeof error) == sizeof error) {
    ThrowErrno(error, run.programs.front().file.c_str());
  }
  return program;
}

}  // namespace zeb
