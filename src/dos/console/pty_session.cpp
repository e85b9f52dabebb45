// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/pty_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "dos/console/program_exec.h"
#include "dos/console/terminal_screen.h"

extern char** environ;

namespace zeb {
namespace {

constexpr int kShellFailed = 127;
constexpr int kSignalBase = 128;
constexpr auto kHangUpGrace = std::chrono::milliseconds(500);
constexpr auto kKillGrace = std::chrono::milliseconds(200);
constexpr auto kGracePoll = std::chrono::milliseconds(10);

// The environment of the program: this one, with the terminal's type and size.
std::vector<std::string> ShellEnvironment() {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (text.starts_with("TERM=") || text.starts_with("COLUMNS=") || text.starts_with("LINES=")) {
      continue;
    }
    env.emplace_back(text);
  }
  env.push_back(std::string("TERM=") + kTerminalType);
  env.push_back("COLUMNS=" + std::to_string(kTerminalColumns));
  env.push_back("LINES=" + std::to_string(kTerminalRows));
  return env;
}

// What the child does between fork and exec: async-signal-safe calls only.
[[noreturn]] void StartProgram(const ProgramExec& exec, char* const envp[], int folder) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGHUP}) {
    ::sigaction(signal, &standard, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Backspace over a UTF-8 character takes the whole character.
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag |= IUTF8;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  if (!EnterProgramFolder(folder)) ::_exit(kShellFailed);
  exec.Exec(envp);
}

// The processes of session `sid` that have not ended, from /proc.
std::vector<pid_t> SessionMembers(pid_t sid) {
  std::vector<pid_t> members;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return members;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) continue;
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    // "pid (name) state ppid pgrp session ...": the name may hold anything but
    // ends at the last ')'.
    const char* after = read ? std::strrchr(line, ')') : nullptr;
    char state = 0;
    long ppid = 0, group = 0, session = 0;
    if (after != nullptr &&
        std::sscanf(after + 1, " %c %ld %ld %ld", &state, &ppid, &group, &session) == 4 &&
        session == sid && state != 'Z' && state != 'X') {
      members.push_back(static_cast<pid_t>(pid));
    }
  }
  ::closedir(proc);
  return members;
}

void SignalSession(pid_t sid, int signal) {
  for (const pid_t pid : SessionMembers(sid)) ::kill(pid, signal);
}

}  // namespace

PtySession::PtySession(const ProgramRun& run, const ProgramFolder& folder) {
  // Everything the child needs is prepared before fork.
  const ProgramExec exec(run);
  std::vector<std::string> env = ShellEnvironment();
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  winsize size{};
  size.ws_row = kTerminalRows;
  size.ws_col = kTerminalColumns;

  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
  if (pid == 0) StartProgram(exec, envp.data(), folder.Fd());
  pid_ = pid;
  master_ = master;
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  if (reaped_) {
    ::close(master_);  // what is left on the terminal gets its hang-up
    return;
  }
  SignalSession(pid_, SIGHUP);
  SignalSession(pid_, SIGCONT);  // a stopped program gets its hang-up too
  ::close(master_);
  WaitForSessionEnd(kHangUpGrace);
  SignalSession(pid_, SIGKILL);
  WaitForSessionEnd(kKillGrace);
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

// Until no process of the session is left or `grace` has passed; reaps the
// shell when it ends meanwhile.
void PtySession::WaitForSessionEnd(std::chrono::milliseconds grace) {
  const auto deadline = std::chrono::steady_clock::now() + grace;
  while (!SessionMembers(pid_).empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kGracePoll);
    int status = 0;
    if (!reaped_ && ::waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
  }
}

bool PtySession::Read(std::string& out, std::size_t limit) {
  char buffer[16384];
  std::size_t taken = 0;
  while (taken < limit) {
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got > 0) {
      out.append(buffer, static_cast<std::size_t>(got));
      taken += static_cast<std::size_t>(got);
    } else if (got == 0) {
      return false;
    } else {
      // EIO: no process has the terminal open any more.
      return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
    }
  }
  return true;
}

std::size_t PtySession::Send(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const ssize_t sent = ::write(master_, bytes.data(), bytes.size());
  return sent > 0 ? static_cast<std::size_t>(sent) : 0;
}

std::optional<int> PtySession::Ended() {
  if (reaped_) return std::nullopt;
  int status = 0;
  const pid_t result = ::waitpid(pid_, &status, WNOHANG | WUNTRACED);
  if (result < 0 && errno != EINTR) {
    reaped_ = true;  // nothing left to wait for (SIGCHLD ignored by the host)
    return 0;
  }
  if (result != pid_) return std::nullopt;
  if (WIFSTOPPED(status)) {
    ::kill(-pid_, SIGCONT);
    return std::nullopt;
  }
  reaped_ = true;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return kSignalBase + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace zeb
