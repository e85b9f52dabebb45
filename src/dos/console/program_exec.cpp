// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/program_exec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace zeb {

namespace {

constexpr int kCannotStart = 127;
constexpr int kSignalBase = 128;

void DefaultSignals() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTOU, SIGTTIN}) {
    ::sigaction(signal, &standard, nullptr);
  }
}

void IgnoreBreak() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int signal : {SIGINT, SIGQUIT}) ::sigaction(signal, &ignore, nullptr);
}

void Take(int fd, int standard) {
  if (fd >= 0 && fd != standard) ::dup2(fd, standard);
}

}  // namespace

ProgramRun ShellCommand(const std::string& line) {
  return ProgramRun{{HostProgram{"/bin/sh", {"sh", "-c", line}}}};
}

ProgramExec::ProgramExec(const ProgramRun& run)
    : programs_(run.programs.size()), input_(run.input), output_(run.output) {
  for (std::size_t i = 0; i < run.programs.size(); ++i) {
    Program& program = programs_[i];
    program.file = run.programs[i].file;
    program.arguments = run.programs[i].arguments;
    for (std::string& argument : program.arguments) program.argv.push_back(argument.data());
    program.argv.push_back(nullptr);
  }
}

void ProgramExec::Exec(char* const envp[], int failure) const {
  Take(input_, STDIN_FILENO);
  Take(output_, STDOUT_FILENO);
  if (programs_.size() != 1) Supervise(envp);
  ::execve(programs_[0].file.c_str(), programs_[0].argv.data(), envp);
  const int error = errno;
  if (failure >= 0 && ::write(failure, &error, sizeof error) < 0) ::_exit(kCannotStart);
  ::_exit(kCannotStart);
}

// The pipeline's programs run at once, wired by pipes; Ctrl+C reaches them
// all (they share this child's process group) but not this child, which
// waits for every one and then ends as the last did.
void ProgramExec::Supervise(char* const envp[]) const {
  if (programs_.empty()) ::_exit(0);
  IgnoreBreak();
  pid_t group = -1;
  const pid_t last = StartAll(envp, group, -1);
  int lastStatus = 0;
  for (;;) {
    int status = 0;
    const pid_t ended = ::wait(&status);
    if (ended < 0 && errno == EINTR) continue;
    if (ended < 0) break;
    if (ended == last) lastStatus = status;
  }
  if (WIFSIGNALED(lastStatus)) {
    const int signal = WTERMSIG(lastStatus);
    DefaultSignals();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(signal, &standard, nullptr);
    ::kill(::getpid(), signal);
    ::_exit(kSignalBase + signal);
  }
  ::_exit(WIFEXITED(lastStatus) ? WEXITSTATUS(lastStatus) : kCannotStart);
}

// `group` < 0: this process's group; 0: a new one, the first program's, made
// the foreground of `terminal` and left in `group`. Both sides set the group and the foreground,
// so neither depends on which runs first.
pid_t ProgramExec::StartAll(char* const envp[], pid_t& group, int terminal) const {
  int previous = -1;
  pid_t last = -1;
  for (std::size_t i = 0; i < programs_.size(); ++i) {
    int fds[2] = {-1, -1};
    const bool piped = i + 1 < programs_.size();
    if (piped && ::pipe2(fds, O_CLOEXEC) != 0) ::_exit(kCannotStart);
    const pid_t pid = ::fork();
    if (pid < 0) ::_exit(kCannotStart);
    if (pid == 0) {
      if (group >= 0) ::setpgid(0, group);
      if (group == 0) ::tcsetpgrp(terminal, ::getpid());
      DefaultSignals();
      if (previous >= 0) ::dup2(previous, STDIN_FILENO);
      if (piped) ::dup2(fds[1], STDOUT_FILENO);
      ::execve(programs_[i].file.c_str(), programs_[i].argv.data(), envp);
      ::_exit(kCannotStart);
    }
    if (group >= 0) ::setpgid(pid, group == 0 ? pid : group);
    if (group == 0) {
      ::tcsetpgrp(terminal, pid);
      group = pid;
    }
    if (previous >= 0) ::close(previous);
    if (piped) ::close(fds[1]);
    previous = fds[0];
    last = pid;
  }
  return last;
}

void ProgramExec::ExecOnTerminal(char* const envp[]) const {
  if (programs_.empty()) ::_exit(0);
  const int terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  Take(input_, STDIN_FILENO);
  Take(output_, STDOUT_FILENO);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  // The terminal's signals are the programs'; SIGTTOU would stop the
  // programs' first tcsetpgrp from the background.
  IgnoreBreak();
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int signal : {SIGTSTP, SIGTTOU, SIGTTIN}) ::sigaction(signal, &ignore, nullptr);
  pid_t group = 0;
  const pid_t last = StartAll(envp, group, terminal);
  int lastStatus = 0;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, WUNTRACED);
    if (ended < 0 && errno == EINTR) continue;
    if (ended < 0) break;  // no child left
    if (WIFSTOPPED(status)) {
      // No job control could bring a stopped program back.
      ::kill(-group, SIGCONT);
      continue;
    }
    if (ended == last) lastStatus = status;
    if (::kill(-group, 0) < 0 && errno == ESRCH) break;
  }
  // A signal's end is told by the status a shell gives it: raising it here
  // could leave a core file in the program's folder.
  if (WIFSIGNALED(lastStatus)) ::_exit(kSignalBase + WTERMSIG(lastStatus));
  ::_exit(WIFEXITED(lastStatus) ? WEXITSTATUS(lastStatus) : kCannotStart);
}

}  // namespace zeb
