// SPDX-License-Identifier: GPL-2.0-or-later
// zebmenu started with settings a user gets wrong: each is refused with one
// clear line and status 2 before anything is written; script input quoted in
// a message is cut to a short printable excerpt; a script always ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// A work folder with a file, a folder, a script and a C: still to be made.
class CommandLineEdges : public ::testing::Test {
 protected:
  CommandLineEdges() {
    fs::create_directory(Path("folder"));
    test::Put(Path("file"), "x");
    test::Put(Path("script"), "quit\n");
  }
  std::string Path(const std::string& name) const { return (work.path() / name).string(); }
  std::vector<std::string> Args(std::vector<std::string> args) const {
    for (std::string& arg : args) {
      for (std::size_t at; (at = arg.find("{W}")) != std::string::npos;) {
        arg.replace(at, 3, work.path().string());
      }
    }
    return args;
  }

  test::TempFolder work;
};

TEST_F(CommandLineEdges, BadSettingsAreRefusedBeforeAnythingIsWritten) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--headless", "--script", "{W}/script", "--log", "{W}/none/log"},
       "--log {W}/none/log: its folder does not exist"},
      {{"--headless", "--script", "{W}/script", "--log", "{W}/folder"},
       "--log {W}/folder: is a folder"},
      {{"--headless", "--script", "{W}/folder"}, "--script {W}/folder: is a folder"},
      {{"--headless", "--script", "{W}/none"}, "--script {W}/none: no such file"},
      {{"--headless", "--script", "{W}/script", "--drive", "C={W}/file"},
       "--drive C={W}/file: not a folder"},
      {{"install", "--drive", "C={W}/file"}, "--drive C={W}/file: not a folder"},
      {{"--headless", "--script", "{W}/script", "--drive", "C={W}/file/C"},
       "--drive C={W}/file/C: cannot be made inside a file"},
      {{"--headless", "--script", "{W}/script", "--drive", "D={W}/none"},
       "--drive D={W}/none: no such folder"},
      {{"--headless", "--script", "{W}/script", "--drive", "D={W}/file"},
       "--drive D={W}/file: not a folder"},
      {{"--headless", "--script", "{W}/script", "--window-screenshot", "{W}/none/shot.png"},
       "--window-screenshot {W}/none/shot.png: its folder does not exist"},
      {{"--headless", "--script", "{W}/script", "--drive", "C={W}/C", "--drive", "c={W}/data"},
       "--drive C= is given twice"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = Args(c.args);
    if (std::find(args.begin(), args.end(), "--drive") == args.end() ||
        args.back().rfind("D=", 0) == 0) {
      args.push_back("--drive");
      args.push_back("C=" + Path("C"));
    }
    const std::string message = Args({c.message})[0];
    const test::ZebmenuRun run = test::RunZebmenu(args, 30, {"XDG_DATA_HOME=" + Path("data")});
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.errors, "zebmenu: " + message + "\n");
    EXPECT_FALSE(fs::exists(Path("C"))) << message;
    EXPECT_FALSE(fs::exists(Path("data"))) << message;
    EXPECT_FALSE(fs::exists(Path("none"))) << message;
  }
}

TEST_F(CommandLineEdges, ScriptWordsInMessagesAreShortAndPrintable) {
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {std::string(10'000'000, 'w') + "\n",
       "script line 1: unknown command " + std::string(40, 'w') + "..."},
      {"\x1b[2J\x01\xff\n", "script line 1: unknown command \\x1B[2J\\x01\\xFF"},
      {"key \x1b]0;x\x07\n", "script line 1: unknown key \\x1B]0;x\\x07"},
      {"wait " + std::string(100, '9') + "\n",
       "script line 1: bad number: " + std::string(40, '9') + "..."},
  };
  for (const auto& c : cases) {
    test::Put(Path("script"), c.script);
    const test::ZebmenuRun run =
        test::RunZebmenu({"--headless", "--script", Path("script"), "--drive", "C=" + Path("C")});
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.errors, "zebmenu: " + c.message + "\n");
  }
}

// The menu restarts after an error (its group file is a folder) and sleeps in
// its error screen: the click nobody takes is dropped and the script ends.
TEST_F(CommandLineEdges, AClickIntoAnErrorRestartLoopIsDroppedAndTheScriptEnds) {
  ASSERT_EQ(test::RunZebmenu({"install", "--drive", "C=" + Path("C")}).status, 0);
  const fs::path groups = work.path() / "C" / "ZEB" / "MENU" / "ZEBMENU.DAT";
  fs::remove(groups);
  fs::create_directory(groups);
  test::Put(Path("script"), "wait 1\nclick 100 108\nquit\n");
  const test::ZebmenuRun run =
      test::RunZebmenu({"--headless", "--script", Path("script"), "--drive", "C=" + Path("C")}, 20);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "zebmenu: script line 2: click not taken within 60 s, dropped\n");
}

}  // namespace
}  // namespace zeb
