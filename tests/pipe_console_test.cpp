// SPDX-License-Identifier: GPL-2.0-or-later
// Host programs started directly or through /bin/sh when asked: status,
// pipelines, Ctrl+C from the window, and the kill at power-off.
#include "dos/console/pipe_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "dos/shell/host_command.h"
#include "pc/headless/dumps.h"
#include "pc/power_off.h"
#include "support/power_cut_backend.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

TEST(HostProgram, ReturnsTheExitStatus) {
  test::TestPc pc;
  EXPECT_EQ(PipeConsole(pc.machine).Run(ShellCommand("true"), pc.CFolder()), 0);
  EXPECT_EQ(PipeConsole(pc.machine).Run(ShellCommand("exit 3"), pc.CFolder()), 3);
  EXPECT_EQ(PipeConsole(pc.machine).Run(ShellCommand("zeb_no_such_program"), pc.CFolder()), 127);
  EXPECT_EQ(PipeConsole(pc.machine).Run(ShellCommand("kill -9 $$"), pc.CFolder()), 128 + 9);
}

TEST(HostProgram, OnTheTerminalItsOutputStaysOffThePage) {
  test::TempFolder folder;
  EventLog log;
  HeadlessBackend backend;
  Pc machine(backend, log);
  EXPECT_EQ(PipeConsole(machine, Connection::Terminal)
                .Run(ShellCommand("echo written by the program > out.txt; exit 4"), folder.path()),
            4);
  EXPECT_TRUE(fs::exists(folder.path() / "out.txt"));  // it ran, in that folder
  EXPECT_EQ(TextDump(machine).at(0), std::string(80, ' '));
  EXPECT_EQ(machine.CursorRow(), 1);
}

// Presses keys in the window at every idle point while the program runs.
class TypingBackend : public HeadlessBackend {
 public:
  void IdleWhileProgramRuns(Pc& pc, int outputFd, int endFd) override {
    HeadlessBackend::IdleWhileProgramRuns(pc, outputFd, endFd);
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
  EXPECT_EQ(
      PipeConsole(machine, Connection::Terminal).Run(ShellCommand("sleep 0.1"), folder.path()), 0);
  EXPECT_EQ(machine.ReadKey(), "a");
  EXPECT_EQ(machine.ReadKey(), "");
  machine.PressKey(TypedCharacter('b'));  // the buffer fills again afterwards
  EXPECT_EQ(machine.ReadKey(), "b");
}

using test::PowerCutBackend;

TEST(HostProgram, PowerOffWhileItRunsKillsIt) {
  test::TempFolder folder;
  EventLog log;
  PowerCutBackend backend(folder.path() / "pid.txt");
  Pc machine(backend, log);
  EXPECT_THROW(
      PipeConsole(machine).Run(
          ShellCommand("echo $$ > pid.tmp && mv pid.tmp pid.txt && exec sleep 60"), folder.path()),
      PowerOff);
  std::ifstream in(folder.path() / "pid.txt");
  pid_t pid = 0;
  in >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), -1);  // killed and reaped
  EXPECT_EQ(errno, ESRCH);
}

HostProgram Program(std::vector<std::string> arguments) {
  const std::optional<fs::path> file = FindHostProgram(arguments.front(), "/");
  EXPECT_TRUE(file.has_value()) << arguments.front();
  return HostProgram{file.value_or("/nonexistent").string(), std::move(arguments)};
}

// Presses a key in the window at every idle point while the program runs.
class BreakingBackend : public HeadlessBackend {
 public:
  explicit BreakingBackend(KeyEvent key) : key_(key) {}
  void IdleWhileProgramRuns(Pc& pc, int outputFd, int endFd) override {
    HeadlessBackend::IdleWhileProgramRuns(pc, outputFd, endFd);
    pc.PressKey(key_);
  }

 private:
  KeyEvent key_;
};

TEST(HostProgram, CtrlCOrCtrlBreakInTheWindowInterruptsIt) {
  const KeyEvent ctrlC{46, 3, mod::kLeftCtrl}, ctrlBreak{0, 0, mod::kLeftCtrl};
  for (const KeyEvent& key : {ctrlC, ctrlBreak}) {
    test::TempFolder folder;
    EventLog log;
    BreakingBackend backend(key);
    Pc machine(backend, log);
    // Started directly: the signal is the program's own, no shell's.
    EXPECT_EQ(PipeConsole(machine).Run(ProgramRun{{Program({"sleep", "30"})}}, folder.path()),
              128 + SIGINT);
  }
}

TEST(HostProgram, APipelineRunsAtOnceFromItsInputToItsOutput) {
  test::TempFolder folder;
  test::Put(folder.path() / "in.txt", "b\na\nb\n");
  const FileDescriptor input(::open((folder.path() / "in.txt").c_str(), O_RDONLY | O_CLOEXEC));
  const FileDescriptor output(
      ::open((folder.path() / "out.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  test::TestPc pc;
  ProgramRun run{
      {Program({"sort"}), Program({"uniq", "-c"}), Program({"sh", "-c", "tr -d ' '; exit 5"})},
      input.get(),
      output.get()};
  EXPECT_EQ(PipeConsole(pc.machine).Run(run, folder.path()), 5);  // the last one's status
  EXPECT_EQ(test::Bytes(folder.path() / "out.txt"), "1a\n2b\n");
}

}  // namespace
}  // namespace zeb
