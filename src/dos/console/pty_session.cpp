// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/pty_session.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "dos/console/host_processes.h"
#include "dos/console/program_exec.h"
#include "dos/console/terminal_screen.h"

// Runs programs as a session behind a pseudo-terminal. The constructor prepares arguments and
// environment, opens the pty and forks; the child resets its signals, enters the folder and hands
// over to ExecOnTerminal, while the parent keeps both pty ends. The owner then moves bytes with
// Read and Send and polls Ended, which reaps the leader and sets reaped_. The destructor goes by
// that flag: the session is ended only while the leader is unreaped, since a reaped pid may belong
// to another process.
extern char** environ;

namespace zeb {
namespace {

constexpr int kShellFailed = 127;
constexpr int kSignalBase = 128;

// The environment of the program: this one, with the terminal's type and size.
std::vector<std::string> ShellEnvironment() {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    // An inherited entry is left out, as a name listed twice would leave it to the program which
    // value counts.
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
  // Ignored signals stay ignored across execve, and the leader's waitpid would get no statuses
  // while SIGCHLD is ignored.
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
  exec.ExecOnTerminal(envp);
}

}  // namespace

PtySession::PtySession(const ProgramRun& run, const ProgramFolder& folder) {
  // Everything the child needs is prepared before fork.
  const ProgramExec exec(run);
  std::vector<std::string> env = ShellEnvironment();
  std::vector<char*> envp;
  // These pointers refer to the strings in `env`, which must not change before the fork copies
  // them to the child.
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  winsize size{};
  size.ws_row = kTerminalRows;
  size.ws_col = kTerminalColumns;

  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    throw std::system_error(errno, std::generic_category(), "openpty");
  }
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave, F_SETFD, FD_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid < 0) {
    // Kept at once, since the closes below may overwrite errno.
    const int error = errno;
    ::close(master);
    ::close(slave);
    throw std::system_error(error, std::generic_category(), "fork");
  }
  if (pid == 0) {
    ::close(master);
    // login_tty starts a new session with the slave as its controlling terminal and standard
    // streams, so the child's pid is also the session's and its group's number.
    if (::login_tty(slave) != 0) ::_exit(kShellFailed);
    StartProgram(exec, envp.data(), folder.Fd());
  }
  pid_ = pid;
  master_ = master;
  slave_ = slave;
  ended_ = OpenProcessDescriptor(pid_);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  if (!reaped_) {
    // The callback reaps the leader without blocking, and at most once.
    EndSession(pid_, pid_, [this] {
      int status = 0;
      if (!reaped_ && ::waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
    });
    if (!reaped_) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  if (ended_ >= 0) ::close(ended_);
  ::close(slave_);
  ::close(master_);  // what is left on the terminal gets its hang-up
}

bool PtySession::LeavesProcesses() const {
  return !SessionProcesses(pid_, -1).empty();
}

std::string PtySession::TakeUnread() {
  termios modes{};
  if (::tcgetattr(slave_, &modes) != 0) return {};
  // Out of canonical mode even a line not yet ended can be read; reads
  // return at once with what there is.
  termios reading = modes;
  reading.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  reading.c_cc[VMIN] = 0;
  reading.c_cc[VTIME] = 0;
  // TCSANOW keeps the typed input queued; TCSAFLUSH would discard what is to be read here.
  if (::tcsetattr(slave_, TCSANOW, &reading) != 0) return {};
  std::string unread;
  char buffer[4096];
  for (ssize_t got; (got = ::read(slave_, buffer, sizeof buffer)) > 0;) {
    unread.append(buffer, static_cast<std::size_t>(got));
  }
  ::tcsetattr(slave_, TCSANOW, &modes);
  return unread;
}

// An open pty with nothing to read gives EAGAIN and counts as true. Bytes got before a failing
// read stay in `out`, so false can come with new output.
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

// A full queue and an error both give 0; after a partial write the caller still holds the bytes
// past the count.
std::size_t PtySession::Send(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const ssize_t sent = ::write(master_, bytes.data(), bytes.size());
  return sent > 0 ? static_cast<std::size_t>(sent) : 0;
}

// The status is handed out once; later calls give nullopt. Exit code 3 comes back as 3, an end by
// SIGKILL (9) as 128 + 9 = 137.
std::optional<int> PtySession::Ended() {
  if (reaped_) return std::nullopt;
  int status = 0;
  const pid_t result = ::waitpid(pid_, &status, WNOHANG | WUNTRACED);
  if (result < 0 && errno != EINTR) {
    reaped_ = true;  // nothing left to wait for (SIGCHLD ignored by the host)
    return 0;
  }
  if (result != pid_) return std::nullopt;
  // WUNTRACED makes waitpid report stops too; a stopped leader is not reaped, so reaped_ stays
  // false.
  if (WIFSTOPPED(status)) {
    ::kill(-pid_, SIGCONT);
    return std::nullopt;
  }
  reaped_ = true;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return kSignalBase + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace zeb
