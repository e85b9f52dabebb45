// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/zebmenu_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

// Spawns the zebmenu binary and collects its exit status and what it wrote. The constructor starts
// the child with its output going to files in a temporary folder, Wait polls for its end and
// stores the result in status_, and the destructor kills and reaps a child that has no stored
// status yet. A set status_ therefore means that pid_ is already reaped and must not be waited for
// again. RunZebmenu chains these steps for one complete run.
extern char** environ;

namespace zeb::test {

namespace fs = std::filesystem;

fs::path ZebmenuBinary() {
  return fs::path(ZEB_BINARY_DIR) / "zebmenu";
}

ZebmenuProcess::ZebmenuProcess(const std::vector<std::string>& args,
                               const std::vector<std::string>& environment) {
  std::vector<std::string> words = {ZebmenuBinary().string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv holds pointers into the strings of words, so words must neither grow nor be destroyed
  // before posix_spawn has returned; envp depends on settings in the same way.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The extra entries first: the first of a name is the one a program sees.
  std::vector<std::string> settings = environment;
  for (char** entry = environ; *entry != nullptr; ++entry) settings.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : settings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const std::string out = (folder_.path() / "stdout").string();
  const std::string err = (folder_.path() / "stderr").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // Its own process group, so that a test's signal never reaches the tests.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // With no group set in the attributes the child's group id equals its own pid, which is what
  // lets the destructor kill the whole group through -pid_.
  const int error = posix_spawn(&pid_, argv[0], &files, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) throw std::runtime_error("cannot start " + words[0]);
}

ZebmenuProcess::~ZebmenuProcess() {
  // Once reaped, the pid may belong to another process, so nothing is sent.
  if (status_) return;
  ::kill(-pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

void ZebmenuProcess::Signal(int signal) const {
  ::kill(pid_, signal);
}

std::optional<int> ZebmenuProcess::Wait(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!status_) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // Follows the shell's convention: an exit code of 3 gives 3, death by SIGKILL (9) gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    // The deadline is checked after waitpid, so even Wait(0) notices a child that has already
    // ended.
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

ZebmenuRun RunZebmenu(const std::vector<std::string>& args, double seconds,
                      const std::vector<std::string>& environment) {
  ZebmenuProcess process(args, environment);
  const std::optional<int> status = process.Wait(seconds);
  // The files are read before process is destroyed, because its folder goes with it; after a
  // timeout they hold what was written so far.
  return ZebmenuRun{status.value_or(-1), process.Output(), process.Errors()};
}

}  // namespace zeb::test
