// SPDX-License-Identifier: GPL-2.0-or-later
// Programs with a window of their own and terminal applications, end to end
// with `zebmenu --headless --script`: START goes on at once and its program
// outlives the PC; a silent program has its note on the page's last row; an
// imported terminal application runs on the page, in the home folder.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "support/menu_screen.h"
#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

class WindowedPrograms : public ::testing::Test {
 protected:
  WindowedPrograms() {
    fs::create_directories(home());
    EXPECT_EQ(test::RunZebmenu({"install", "--drive", "C=" + c().string()}).status, 0);
  }
  fs::path c() const { return work.path() / "C"; }
  fs::path home() const { return work.path() / "home"; }
  // Runs the PC on `script` to its end.
  test::ZebmenuRun Run(const std::string& script) const {
    test::Put(work.path() / "script", script);
    return test::RunZebmenu({"--headless", "--script", (work.path() / "script").string(), "--drive",
                             "C=" + c().string()},
                            60, {"HOME=" + home().string()});
  }

  test::TempFolder work;
};

TEST_F(WindowedPrograms, StartGoesOnAtOnceAndItsProgramOutlivesThePc) {
  test::Put(c() / "AUTOEXEC.BAT",
            "START sh -c \"echo $$ > PID.TXT; exec sleep 60\"\r\nECHO moved on\r\n");
  const auto began = std::chrono::steady_clock::now();
  const test::ZebmenuRun run = Run("expect \"moved on\" 5\nquit\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
  const std::string pid = test::Bytes(c() / "PID.TXT");
  ASSERT_FALSE(pid.empty());
  const pid_t program = std::stoi(pid);
  EXPECT_EQ(::kill(program, 0), 0);  // running, with the PC switched off
  ::kill(program, SIGKILL);
  EXPECT_NE(test::Bytes(c() / "ZEB" / "HISTORY.CSV")
                .find(",0,started,C:\\,\"sh -c \"\"echo $$ > PID.TXT; exec sleep 60\"\"\",,,\n"),
            std::string::npos);
}

TEST_F(WindowedPrograms, ASilentProgramHasItsNoteUntilItEnds) {
  test::Put(c() / "AUTOEXEC.BAT", "sleep 3\r\nECHO over\r\n");
  const fs::path during = work.path() / "during.txt";
  const fs::path after = work.path() / "after.txt";
  const test::ZebmenuRun run = Run("wait 2\ndump-text " + during.string() +
                                   "\nexpect \"over\" 10\ndump-text " + after.string() + "\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string shown = test::Bytes(during);
  const std::size_t lastRow = shown.rfind("sleep is running - the menu comes back when it ends");
  ASSERT_NE(lastRow, std::string::npos) << shown;
  EXPECT_EQ(std::count(shown.begin() + static_cast<std::ptrdiff_t>(lastRow), shown.end(), '\n'),
            1)
      << shown;  // on the last of the page's rows
  EXPECT_EQ(test::Bytes(after).find("is running"), std::string::npos);
}

TEST_F(WindowedPrograms, AnImportedTerminalApplicationRunsOnThePageInTheHomeFolder) {
  fs::create_directories(work.path() / "apps");
  test::Put(work.path() / "apps" / "tool.desktop",
            "[Desktop Entry]\nType=Application\nName=Tool\nTerminal=true\n"
            "Exec=sh -c \"pwd; echo tool-ran-on-the-page; sleep 3\"\n");
  const test::ZebmenuRun imported =
      test::RunZebmenu({"import", "--drive", "C=" + c().string(), (work.path() / "apps").string()});
  ASSERT_EQ(imported.status, 0) << imported.errors;
  const test::ZebmenuRun run = Run(test::ClickGroup(2) + test::ClickProgram(1) +
                                   "expect \"tool-ran-on-the-page\" 10\n"
                                   "expect \"" +
                                   fs::canonical(home()).string() + "\"\nquit\n");
  EXPECT_EQ(run.status, 0) << run.errors << imported.output;
}

}  // namespace
}  // namespace zeb
