// SPDX-License-Identifier: GPL-2.0-or-later
// One transient failure at boot strands nobody at the prompt: zebmenu runs
// under strace, which makes one open after another fail with EMFILE, once.
// Each start then either ends at once with the system's message (the checks
// before the PC boots) or brings the menu up, the boot tried again; never
// does it say that a file it could not open is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "menu/data/install.h"
#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpens = "openat,openat2";

struct TracedRun {
  int status = -1;
  std::string errors, log;
};

// zebmenu booting drive `c` headless for a second, traced with `options`.
TracedRun Traced(const fs::path& work, const fs::path& c, const std::string& options,
                 const std::string& script_text = "wait 1\n") {
  const fs::path script = work / "script", log = work / "log", errors = work / "errors";
  test::Put(script, script_text);
  // LeakSanitizer cannot run under ptrace.
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 strace -f -qq " + options + " '" +
      test::ZebmenuBinary().string() + "' --headless --script '" + script.string() + "' --log '" +
      log.string() + "' --drive 'C=" + c.string() + "' >/dev/null 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  TracedRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = test::Bytes(errors);
  run.log = fs::exists(log) ? test::Bytes(log) : "";
  return run;
}

struct OpenCall {
  std::string call;
  int number = 0;  // among the calls of its name
  std::string line;
};

// The opens of a start up to the boot batch's first read.
std::vector<OpenCall> OpensUpToTheBootRead(const fs::path& work, const fs::path& c) {
  const fs::path trace = work / "trace";
  EXPECT_EQ(Traced(work, c, "-o '" + trace.string() + "' -e trace=" + kOpens).status, 0);
  std::ifstream in(trace);
  std::map<std::string, int> calls;
  std::vector<OpenCall> opens;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string pid, call;
    words >> pid >> call;
    call = call.substr(0, call.find('('));
    opens.push_back({call, ++calls[call], line});
    if (line.find("ZEBMENU.BAT") != line.npos && line.find("O_NONBLOCK") != line.npos) break;
  }
  return opens;
}

TEST(BootRetry, OneFailedOpenNeverLeavesThePcAtThePrompt) {
  ASSERT_EQ(std::system("command -v strace >/dev/null"), 0) << "strace is needed";
  test::TempFolder work;
  const fs::path c = work.path() / "C";
  fs::create_directory(c);
  DosDrives drives;
  drives.Map('C', c);
  InstallMenu(drives);
  // As a PC that ran here before leaves it, so that each start opens the same.
  test::Put(c / "ZEB" / "MENU" / "ZEBMENU.LCK", "");
  const std::vector<OpenCall> opens = OpensUpToTheBootRead(work.path(), c);
  ASSERT_FALSE(opens.empty());
  ASSERT_NE(opens.back().line.find("O_NONBLOCK"), std::string::npos) << "the boot read was traced";

  int booted = 0;
  for (const OpenCall& open : opens) {
    const std::string what = open.call + " #" + std::to_string(open.number);
    const TracedRun run = Traced(work.path(), c,
                                 "-o /dev/null -e trace=" + open.call + " -e inject=" + open.call +
                                     ":error=EMFILE:when=" + std::to_string(open.number));
    const bool menu = run.log.find(" start\n") != std::string::npos;
    booted += menu;
    if (!menu) {
      EXPECT_EQ(run.status, 1) << what;
      EXPECT_NE(run.errors.find("Too many open files"), std::string::npos) << what;
    }
    EXPECT_EQ(run.errors.find("holds no"), std::string::npos) << what;
  }
  EXPECT_GT(booted, 0);
  // The boot batch's own read failed once: the boot is tried again.
  const OpenCall& read = opens.back();
  const TracedRun run = Traced(work.path(), c,
                               "-o /dev/null -e trace=" + read.call + " -e inject=" + read.call +
                                   ":error=EMFILE:when=" + std::to_string(read.number));
  EXPECT_NE(run.log.find(" start\n"), std::string::npos) << run.log;
}

// Every open beneath the drive from the boot's first on fails: each of the
// two tries says what failed, and the PC waits at the prompt without taking
// the boot files for missing.
TEST(BootRetry, AFailureThatLastsIsSaidAtEachTry) {
  ASSERT_EQ(std::system("command -v strace >/dev/null"), 0) << "strace is needed";
  test::TempFolder work;
  const fs::path c = work.path() / "C";
  fs::create_directory(c);
  DosDrives drives;
  drives.Map('C', c);
  InstallMenu(drives);
  // As a PC that ran here before leaves it, so that each start opens the same.
  test::Put(c / "ZEB" / "MENU" / "ZEBMENU.LCK", "");
  // The boot looks for C:\AUTOEXEC.BAT first, the first name it lists a
  // folder for: the opens beneath the drive from there on.
  int boot = 0;
  for (const OpenCall& open : OpensUpToTheBootRead(work.path(), c)) {
    if (open.call == "openat2") boot = open.number;
    if (open.call == "openat" && open.line.find("(AT_FDCWD") == std::string::npos) break;
  }
  ASSERT_GT(boot, 0);
  const fs::path page = work.path() / "page.txt";
  const TracedRun run = Traced(
      work.path(), c,
      "-o /dev/null -e trace=openat2 -e inject=openat2:error=EMFILE:when=" + std::to_string(boot) +
          "+",
      "wait 1\ndump-text " + page.string() + "\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string text = test::Bytes(page);
  const std::string said = "Cannot open C:\\AUTOEXEC.BAT: Too many open files";
  const std::size_t first = text.find(said);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find(said, first + 1), std::string::npos) << "said at both tries:\n" << text;
  EXPECT_EQ(text.find("Neither"), std::string::npos) << text;
  EXPECT_EQ(run.log.find(" start\n"), std::string::npos);
}

}  // namespace
}  // namespace zeb
