// SPDX-License-Identifier: GPL-2.0-or-later
// DOS programs at the prompt and in batch files: found as DOS found them
// (NAME.COM, NAME.EXE, NAME.BAT, the current directory, then PATH), run in a
// headless DOSBox, their exit code the ERRORLEVEL and the history's status.
// The programs are a few bytes of machine code written here.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "dos/console/dosbox_session.h"
#include "dos/shell/host_command.h"
#include "pc/power_off.h"
#include "support/com_programs.h"
#include "support/interpreter_machine.h"
#include "support/launch_fixture.h"
#include "support/menu_screen.h"
#include "support/power_cut_backend.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

using test::kWriteAndExit3;
using test::kWriteAndLoop;
using test::kWriteTail;

class History : public ProgramHistory {
 public:
  void Add(const HistoryEntry& entry) noexcept override { entries.push_back(entry); }
  std::vector<HistoryEntry> entries;
};

class DosPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FindHostProgram(kDosboxProgram, "/")) GTEST_SKIP() << "dosbox is not installed";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    m.pc.WriteHostFile("WRITE3.COM", kWriteAndExit3);
    m.pc.WriteHostFile("BIN/TAIL.COM", kWriteTail);
    m.interpreter.KeepHistory(history);
  }
  std::string Host(const char* name) const { return m.pc.ReadHostFile(name); }

  test::Machine m;
  History history;
};

TEST_F(DosPrograms, AProgramRunsOnTheDriveAndItsExitCodeIsTheErrorLevel) {
  m.RunLines("WRITE3\r\nIF ERRORLEVEL 3 ECHO three\r\nIF ERRORLEVEL 4 ECHO four\r\n");
  EXPECT_EQ(Host("OUT.TXT"), "OK");
  EXPECT_EQ(m.interpreter.ErrorLevel(), 3);
  EXPECT_GT(m.RowShowing("three"), 0);
  EXPECT_EQ(m.RowShowing("four"), 0);
  EXPECT_GT(m.RowShowing("Running WRITE3.COM in DOSBox"), 0);
  ASSERT_EQ(history.entries.size(), 1u);
  EXPECT_EQ(history.entries[0].command, "WRITE3");
  EXPECT_EQ(history.entries[0].status, 3);
}

TEST_F(DosPrograms, PathFindsAProgramThatRunsInTheCurrentDirectoryWithItsTail) {
  m.RunLines("PATH C:\\BIN\r\nTAIL one 50% two\r\n");
  EXPECT_EQ(Host("TAIL.TXT"), " one 50% two");
  EXPECT_EQ(m.interpreter.ErrorLevel(), 0);
}

TEST_F(DosPrograms, AComComesBeforeABatchFileOfTheSameName) {
  m.pc.WriteHostFile("WRITE3.BAT", "@ECHO the batch file\r\n");
  m.RunLines("WRITE3\r\n");
  EXPECT_EQ(m.RowShowing("the batch file"), 0);
  EXPECT_EQ(Host("OUT.TXT"), "OK");
  m.RunLines("WRITE3.BAT\r\n");  // named with its extension, as written
  EXPECT_GT(m.RowShowing("the batch file"), 0);
}

TEST_F(DosPrograms, AnExeThatIsNoDosProgramIsNotStarted) {
  m.pc.WriteHostFile("FAKE.EXE", "random bytes, no MZ");
  m.RunLines("FAKE\r\n");
  EXPECT_GT(m.RowShowing("Bad command or file name"), 0);
  EXPECT_TRUE(history.entries.empty() || !history.entries.back().status);
}

TEST_F(DosPrograms, WithoutDosboxOneClearLine) {
  const std::string path = getenv("PATH");
  setenv("PATH", "/nonexistent", 1);
  m.RunLines("WRITE3\r\n");
  setenv("PATH", path.c_str(), 1);
  EXPECT_GT(m.RowShowing("This program needs DOSBox (Debian package dosbox)"), 0);
  EXPECT_EQ(m.interpreter.ErrorLevel(), 1);
  EXPECT_FALSE(fs::exists(m.pc.CFolder() / "OUT.TXT"));
}

// Bad input never reaches DOSBox as something else, and nothing hangs: an
// empty .COM ends at once, a name DOS cannot spell is no command, and a
// program behind a link out of the drive is refused by the confined walk.
TEST_F(DosPrograms, BadProgramFilesEndOrAreRefused) {
  m.pc.WriteHostFile("EMPTY.COM", "");
  m.RunLines("EMPTY\r\nECHO after\r\n");
  EXPECT_GT(m.RowShowing("after"), 0);
  ASSERT_EQ(history.entries.size(), 1u);
  EXPECT_EQ(history.entries[0].status, 0);

  m.pc.WriteHostFile("BAD+NAME.COM", kWriteAndExit3);
  m.RunLines("BAD+NAME\r\n");
  EXPECT_GT(m.RowShowing("Bad command or file name"), 0);
  EXPECT_FALSE(fs::exists(m.pc.CFolder() / "OUT.TXT"));

  test::TempFolder outside;
  test::Put(outside.path() / "WRITE3.COM", kWriteAndExit3);
  fs::create_directory_symlink(outside.path(), m.pc.CFolder() / "OUT");
  m.RunLines("C:\\OUT\\WRITE3\r\nCD OUT\r\nWRITE3\r\n");
  EXPECT_FALSE(fs::exists(outside.path() / "OUT.TXT"));
  // The names DOS refused are noted as launches that never started.
  ASSERT_EQ(history.entries.size(), 4u);
  EXPECT_EQ(history.entries[1].command, "BAD+NAME");
  EXPECT_FALSE(history.entries[1].status);
  EXPECT_FALSE(history.entries[2].status);
  EXPECT_EQ(history.entries[3].status, 3);  // the root's WRITE3, after CD failed
  // DOSBox's log stays off the page.
  EXPECT_EQ(m.RowShowing("DOSBox version"), 0);
}

using test::PowerCutBackend;

// Presses Ctrl+C in the window once the looping program has started.
class CtrlCWhenStarted : public HeadlessBackend {
 public:
  explicit CtrlCWhenStarted(fs::path started) : started_(std::move(started)) {}
  void IdleWhileProgramRuns(Pc& pc, int outputFd, int endFd) override {
    HeadlessBackend::IdleWhileProgramRuns(pc, outputFd, endFd);
    if (!pressed_ && fs::exists(started_)) {
      pc.PressKey(KeyEvent{46, 3, mod::kLeftCtrl});
      pressed_ = true;
    }
  }

 private:
  fs::path started_;
  bool pressed_ = false;
};

// A PC whose C: holds a program that never ends (it makes OUT.TXT, then
// loops), on a backend that stops it once OUT.TXT is there.
template <class StoppingBackend>
struct LoopingMachine {
  LoopingMachine()
      : backend(c.path() / "OUT.TXT"),
        machine(backend, log),
        interpreter(machine, drives, console) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::Put(c.path() / "LOOP.COM", kWriteAndLoop);
    drives.Map('C', c.path());
    interpreter.KeepHistory(history);
  }

  test::TempFolder c;
  EventLog log;
  StoppingBackend backend;
  Pc machine;
  DosDrives drives;
  PipeConsole console{machine};
  CommandInterpreter interpreter;
  History history;
};

// A program that never ends: power-off ends DOSBox with it, and the history
// notes the run with no exit status.
TEST(DosProgramLaunch, PowerOffEndsAProgramThatNeverEnds) {
  if (!FindHostProgram(kDosboxProgram, "/")) GTEST_SKIP() << "dosbox is not installed";
  LoopingMachine<PowerCutBackend> m;
  EXPECT_THROW(m.interpreter.RunCommand("LOOP"), PowerOff);
  ASSERT_EQ(m.history.entries.size(), 1u);
  EXPECT_FALSE(m.history.entries[0].status);
}

// Ctrl+C ends DOSBox with the program that never ends, and the batch goes on.
TEST(DosProgramLaunch, CtrlCEndsAProgramThatNeverEnds) {
  if (!FindHostProgram(kDosboxProgram, "/")) GTEST_SKIP() << "dosbox is not installed";
  LoopingMachine<CtrlCWhenStarted> m;
  TextLines lines("LOOP\r\nECHO after > AFTER.TXT\r\n");
  m.interpreter.RunBatch(lines);
  EXPECT_TRUE(fs::exists(m.c.path() / "OUT.TXT"));
  EXPECT_TRUE(fs::exists(m.c.path() / "AFTER.TXT"));
  ASSERT_EQ(m.history.entries.size(), 1u);
  EXPECT_EQ(m.history.entries[0].status, 128 + SIGINT);
}

// What the PC's platform says of its screen and keyboard.
class ShownBackend : public HeadlessBackend {
 public:
  ShownBackend(ScreenUse screen, KeyboardLayout keyboard)
      : screen_(screen), keyboard_(std::move(keyboard)) {}
  ScreenUse Screen() const override { return screen_; }
  KeyboardLayout KeyboardLayoutInUse() const override { return keyboard_; }

 private:
  ScreenUse screen_;
  KeyboardLayout keyboard_;
};

// DOSBox shows itself as the PC's window is shown and reads the PC's
// keyboard layout: a stand-in "dosbox" on the PATH keeps the configuration
// the interpreter gave it.
TEST(DosProgramLaunch, DosboxIsToldThePcsScreenAndKeyboard) {
  test::TempFolder c, bin;
  test::Put(c.path() / "WRITE3.COM", kWriteAndExit3);
  test::Put(bin.path() / "dosbox", "#!/bin/sh\ncat \"$2\" > DOSBOX.CNF\n");
  fs::permissions(bin.path() / "dosbox", fs::perms::owner_all);
  const std::string path = getenv("PATH");
  setenv("PATH", (bin.path().string() + ":" + path).c_str(), 1);
  const struct {
    ScreenUse screen;
    KeyboardLayout keyboard;
    const char* fullscreen;
    const char* layout;
  } cases[] = {
      {ScreenUse::Window, {"us", ""}, "fullscreen=false\n", "keyboardlayout=us\n"},
      {ScreenUse::FullScreen, {"de", ""}, "fullscreen=true\n", "keyboardlayout=gr\n"},
      {ScreenUse::Window, {"ch", "fr"}, "fullscreen=false\n", "keyboardlayout=sf\n"},
  };
  for (const auto& k : cases) {
    EventLog log;
    ShownBackend backend(k.screen, k.keyboard);
    Pc machine(backend, log);
    DosDrives drives;
    drives.Map('C', c.path());
    PipeConsole console(machine);
    CommandInterpreter interpreter(machine, drives, console);
    interpreter.RunCommand("WRITE3");
    const std::string conf = test::Bytes(c.path() / "DOSBOX.CNF");
    EXPECT_NE(conf.find(k.fullscreen), std::string::npos) << conf;
    EXPECT_NE(conf.find(k.layout), std::string::npos) << conf;
  }
  setenv("PATH", path.c_str(), 1);
}

// A program of the menu whose command is a DOS program: the launch runs it
// in DOSBox and the menu comes back, the launch counted in the record.
TEST(DosProgramLaunch, TheMenuRunsADosProgramAndComesBack) {
  if (!FindHostProgram(kDosboxProgram, "/")) GTEST_SKIP() << "dosbox is not installed";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::LaunchPc launch;
  launch.pc.WriteHostFile("GAMES/WRITE3.COM", kWriteAndExit3);
  launch.SetProgram(1, 6, NewProgramText("Old game", "C:", "GAMES", "WRITE3", ""));
  launch.Boot("wait 10\n" + test::ClickGroup(1) + test::ClickProgram(6) + "wait 10\n");
  EXPECT_EQ(launch.pc.ReadHostFile("GAMES/OUT.TXT"), "OK");
  EXPECT_EQ(launch.Count("exit 3"), 1);
  EXPECT_EQ(launch.Count("start"), 2);                           // the menu, then the menu again
  EXPECT_EQ(launch.Program(1, 6).substr(66, 10), "01-01-1995");  // the launch counted
}

}  // namespace
}  // namespace zeb
