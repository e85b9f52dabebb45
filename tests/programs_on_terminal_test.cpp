// SPDX-License-Identifier: GPL-2.0-or-later
// --programs-on-terminal in a headless run: zebmenu started on a terminal
// hands that terminal to the programs it runs, as the window does; without
// the setting they run on the page with empty input.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

struct TerminalRun {
  int status = -1;
  std::string terminal;  // the name of the terminal it ran on
};

// Runs zebmenu with its standard input, output and error on a new
// pseudo-terminal, reading what it writes there until it ends.
TerminalRun RunOnTerminal(std::vector<std::string> args) {
  std::vector<std::string> words = {test::ZebmenuBinary().string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int terminal = -1;
  char name[256] = {};
  const pid_t pid = ::forkpty(&terminal, name, nullptr, nullptr);
  if (pid < 0) return {};
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  char buffer[4096];
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    // Drained so that the program never blocks on a full terminal.
    while (::read(terminal, buffer, sizeof buffer) > 0) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(terminal);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), name};
}

// The program names its terminal: zebmenu's own with the setting, the text
// page's (another pseudo-terminal) without it.
TEST(ProgramsOnTerminal, AHeadlessRunHandsTheTerminalToItsPrograms) {
  for (const bool onTerminal : {true, false}) {
    test::TempFolder c;
    test::Put(c.path() / "AUTOEXEC.BAT", "sh -c \"tty > TTY.TXT\"\r\n");
    // The script waits for the program: its end would power the PC off.
    test::Put(c.path() / "script", "wait 2\n");
    std::vector<std::string> args = {"--headless", "--script", (c.path() / "script").string(),
                                     "--drive", "C=" + c.path().string()};
    if (onTerminal) args.push_back("--programs-on-terminal");
    const TerminalRun run = RunOnTerminal(args);
    EXPECT_EQ(run.status, 0);
    const std::string shown = test::Bytes(c.path() / "TTY.TXT");
    ASSERT_TRUE(shown.starts_with("/dev/pts/")) << shown;
    EXPECT_EQ(shown == run.terminal + "\n", onTerminal) << shown << " on " << run.terminal;
  }
}

}  // namespace
}  // namespace zeb
