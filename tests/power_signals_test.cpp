// SPDX-License-Identifier: GPL-2.0-or-later
// SIGTERM, SIGINT and SIGHUP power a running zebmenu off cleanly in every
// state: it ends within a second with status 0, its log closed by "poweroff".
#include "pc/host/power_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// A state of the PC and how a script (and the drive) bring it there; the file
// READY appears on C: once it is reached.
struct State {
  const char* name;
  const char* script;
  const char* autoexec;  // nullptr: boots into the menu
};

constexpr const char* kForever = "wait 10000000\n";

const State kStates[] = {
    {"main screen", "screenshot {C}/READY\n", nullptr},
    {"End of Session dialog", "click 100 35\nwait 1\nscreenshot {C}/READY\n", nullptr},
    {"prompt after Exit to DOS", "click 100 107\nclick 100 51\nwait 3\nscreenshot {C}/READY\n",
     nullptr},
    {"program run by a batch file", "", "ECHO batch\r\ntouch READY\r\nsleep 20\r\nZEBSTART\r\n"},
    {"batch file chaining to itself", "", "IF NOT EXIST READY touch READY\r\nAUTOEXEC\r\n"},
};

std::string WithFolder(std::string text, const fs::path& c) {
  for (std::size_t at; (at = text.find("{C}")) != std::string::npos;) {
    text.replace(at, 3, c.string());
  }
  return text;
}

bool AppearsWithin(const fs::path& file, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!fs::exists(file)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string LastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const std::size_t newline = text.rfind('\n', end);
  const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
  const std::string line = text.substr(start, end + 1 - start);
  return line.substr(line.find(' ') + 1);  // without the time stamp
}

TEST(PowerSignals, PowerOffWithinASecondInEveryState) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    for (const State& state : kStates) {
      const std::string what = std::string(strsignal(signal)) + " in the " + state.name;
      test::TempFolder work;
      const fs::path c = work.path() / "C";
      ASSERT_EQ(test::RunZebmenu({"install", "--drive", "C=" + c.string()}).status, 0);
      if (state.autoexec != nullptr) test::Put(c / "AUTOEXEC.BAT", state.autoexec);
      test::Put(work.path() / "script", WithFolder(state.script, c) + kForever);
      const fs::path log = work.path() / "log";
      test::ZebmenuProcess zebmenu({"--headless", "--script", (work.path() / "script").string(),
                                    "--drive", "C=" + c.string(), "--log", log.string()});
      ASSERT_TRUE(AppearsWithin(c / "READY", 30)) << what << ": " << zebmenu.Errors();
      zebmenu.Signal(signal);
      EXPECT_EQ(zebmenu.Wait(1.0), std::optional<int>(0)) << what;
      EXPECT_EQ(LastLine(test::Bytes(log)), "poweroff") << what;
    }
  }
}

// In-process: a signal taken by the PC is no longer pending once it is gone.
TEST(PowerSignals, ATakenSignalStaysTakenAndLeavesNothingPending) {
  {
    PowerSignals signals;
    EXPECT_FALSE(signals.Received());
    ::raise(SIGHUP);
    ::raise(SIGHUP);
    EXPECT_TRUE(signals.Received());
    EXPECT_TRUE(signals.Received());
  }
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGHUP));
}

}  // namespace
}  // namespace zeb
