// Host programs through /bin/sh: status, and the kill at power-off.
#include "dos/console/pipe_console.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "pc/headless/dumps.h"
#include "pc/power_off.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

TEST(HostProgram, ReturnsTheExitStatus) {
  test::TestPc pc;
  EXPECT_EQ(PipeConsole(pc.machine).Run("true", pc.CFolder()), 0);
  EXPECT_EQ(PipeConsole(pc.machine).Run("exit 3", pc.CFolder()), 3);
  EXPECT_EQ(PipeConsole(pc.machine).Run("zeb_no_such_program", pc.CFolder()), 127);
  EXPECT_EQ(PipeConsole(pc.machine).Run("kill -9 $$", pc.CFolder()), 128 + 9);
}

// A platform whose programs use the terminal zebmenu was started on.
class TerminalBackend : public HeadlessBackend {
 public:
  bool ProgramsUseTerminal() const override { return true; }
};

TEST(HostProgram, OnTheTerminalItsOutputStaysOffThePage) {
  test::TempFolder folder;
  EventLog log;
  TerminalBackend backend;
  Pc machine(backend, log);
  EXPECT_EQ(
      PipeConsole(machine).Run("echo written by the program > out.txt; exit 4", folder.path()), 4);
  EXPECT_TRUE(fs::exists(folder.path() / "out.txt"));  // it ran, in that folder
  EXPECT_EQ(TextDump(machine).at(0), std::string(80, ' '));
  EXPECT_EQ(machine.CursorRow(), 1);
}

// Presses keys in the window at every idle point while the program runs.
class TypingBackend : public TerminalBackend {
 public:
  void IdleWhileProgramRuns(Pc& pc, int outputFd) override {
    HeadlessBackend::IdleWhileProgramRuns(pc, outputFd);
    pc.PressKey(TypedCharacter('x'));
    pc.Keyboard().TypeText("y", 0);
    pc.Keyboard().Paste("z\n");
  }
};

TEST(HostProgram, KeysTypedInTheWindowWhileItRunsAreDropped) {
  // The program reads the host's terminal, so the window's keys are no one's;
  // those typed before it started stay for the next reader.
  test::TempFolder folder;
  EventLog log;
  TypingBackend backend;
  Pc machine(backend, log);
  machine.PressKey(TypedCharacter('a'));
  EXPECT_EQ(PipeConsole(machine).Run("sleep 0.1", folder.path()), 0);
  EXPECT_EQ(machine.ReadKey(), "a");
  EXPECT_EQ(machine.ReadKey(), "");
  machine.PressKey(TypedCharacter('b'));  // the buffer fills again afterwards
  EXPECT_EQ(machine.ReadKey(), "b");
}

// Switches the PC off once the program has said it runs.
class PowerCutBackend : public HeadlessBackend {
 public:
  explicit PowerCutBackend(fs::path signal) : signal_(std::move(signal)) {}
  void IdleWhileProgramRuns(Pc& pc, int outputFd) override {
    HeadlessBackend::IdleWhileProgramRuns(pc, outputFd);
    if (fs::exists(signal_)) throw PowerOff{};
  }

 private:
  fs::path signal_;
};

TEST(HostProgram, PowerOffWhileItRunsKillsIt) {
  test::TempFolder folder;
  EventLog log;
  PowerCutBackend backend(folder.path() / "pid.txt");
  Pc machine(backend, log);
  EXPECT_THROW(PipeConsole(machine).Run("echo $$ > pid.tmp && mv pid.tmp pid.txt && exec sleep 60",
                                        folder.path()),
               PowerOff);
  std::ifstream in(folder.path() / "pid.txt");
  pid_t pid = 0;
  in >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), -1);  // killed and reaped
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace zeb
