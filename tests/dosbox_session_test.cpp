// SPDX-License-Identifier: GPL-2.0-or-later
// DOS programs in DOSBox: which files are DOS programs, what the session
// tells DOSBox, and small .COM programs written here as bytes run in a
// headless DOSBox (SDL's dummy drivers), their exit code read back.
#include "dos/console/dosbox_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/shell/host_command.h"
#include "support/com_programs.h"
#include "support/test_pc.h"

// The tests follow a DosboxRun from settings to exit code: DosboxBatch and DosboxConfiguration
// turn it into text, DosboxSession keeps a folder for it and offers the arguments, and RunDosbox
// starts the real program with them. Telling DOS programs from other files is tested apart from
// that. The last test needs an installed DOSBox and is skipped without one. A session has to
// outlive both the DOSBox run and the call of ExitLevel, because its folder is removed with it.
extern char** environ;

namespace zeb {
namespace {

namespace fs = std::filesystem;

using test::kWriteAndExit3;
using test::kWriteTail;

struct FileCase {
  const char* name;
  // Filled from a plain literal it stops at the first zero byte, so game.exe is written with three
  // bytes.
  std::string bytes;
  DosProgram expected;
};

TEST(DosboxSession, ComFilesAndMzExesAreDosPrograms) {
  const FileCase cases[] = {
      {"WRITE3.COM", kWriteAndExit3, DosProgram::Yes},
      {"EMPTY.COM", "", DosProgram::Yes},  // DOS ran it: it returned at once
      {"game.exe", "MZ\x90\x00", DosProgram::Yes},
      {"FAKE.EXE",
       "\x7f"
       "ELF random bytes",
       DosProgram::No},
      {"SHORT.EXE", "M", DosProgram::No},
      {"README.TXT", "MZ", DosProgram::No},
      {"RUN.BAT", "@echo off", DosProgram::No},
  };
  test::TempFolder folder;
  for (const FileCase& c : cases) {
    test::Put(folder.path() / c.name, c.bytes);
    const int fd = ::open((folder.path() / c.name).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(IsDosProgram(c.name, fd), c.expected) << c.name;
    ::close(fd);
  }
}

TEST(DosboxSession, TheBatchMountsTheDrivesAndKeepsTheTailLiteral) {
  DosboxRun run;
  run.driveC = "/host/c folder";
  run.driveD = "/host/d";
  run.drive = 'D';
  run.directory = "\\GAMES\\OLD";
  run.program = "GAME.EXE";
  run.tail = "/level 100% fast";
  const std::string batch = DosboxBatch(run);
  // Everything before the first exit code test is compared whole. In a batch file %% stands for
  // one percent sign, so 100% has to be written as 100%%.
  EXPECT_EQ(batch.substr(0, batch.find("if errorlevel")),
            "@echo off\r\n"
            "mount c \"/host/c folder\" > nul\r\n"
            "mount d \"/host/d\" > nul\r\n"
            "cls\r\n"
            "D:\r\n"
            "cd \\GAMES\\OLD\r\n"
            "GAME.EXE /level 100%% fast\r\n");
  // IF ERRORLEVEL n holds for n and above, so an exact code needs a jump for each value. The label
  // reached writes its number to LEVEL.TXT on Y:, which the configuration mounts on the private
  // folder.
  EXPECT_NE(batch.find("if errorlevel 255 goto l255\r\n"), std::string::npos);
  EXPECT_NE(batch.find(":l0\r\necho 0>Y:\\LEVEL.TXT\r\n"), std::string::npos);
  EXPECT_TRUE(batch.ends_with(":done\r\nexit\r\n"));

  run.screen = DosboxRun::Screen::Full;
  const std::string conf = DosboxConfiguration(run, "/tmp/private");
  EXPECT_NE(conf.find("fullscreen=true\n"), std::string::npos);
  EXPECT_NE(conf.find("cycles=auto\n"), std::string::npos);
  EXPECT_TRUE(conf.ends_with("[autoexec]\nmount Y \"/tmp/private\" > nul\nY:\\RUN.BAT\n"));

  // The path stands between quotes in the mount line, where a quote of its own would end it early.
  run.driveC = "/host/\"quoted\"";
  EXPECT_THROW(DosboxBatch(run), std::invalid_argument);
  // With the path good again, only the tail can cause the second throw: its line break would start
  // another command in the batch.
  run.driveC = "/host/c";
  run.tail = "one\r\ntwo";
  EXPECT_THROW(DosboxBatch(run), std::invalid_argument);
}

// The PC's screen and keyboard as DOSBox is told them; the settings before
// [autoexec], every one on its line.
TEST(DosboxSession, TheConfigurationTellsThePcsScreenAndKeyboard) {
  const struct {
    DosboxRun::Screen screen;
    const char* keyboard;
    const char* settings;
  } cases[] = {
      {DosboxRun::Screen::Window, "us",
       "[sdl]\nfullscreen=false\nfulldouble=false\n[cpu]\ncycles=auto\n[dos]\nkeyboardlayout=us\n"},
      {DosboxRun::Screen::Full, "gr",
       "[sdl]\nfullscreen=true\nfulldouble=false\n[cpu]\ncycles=auto\n[dos]\nkeyboardlayout=gr\n"},
  };
  for (const auto& c : cases) {
    DosboxRun run;
    run.driveC = "/host/c";
    run.program = "A.COM";
    run.screen = c.screen;
    run.keyboard = c.keyboard;
    const std::string conf = DosboxConfiguration(run, "/tmp/private");
    // Comparing the whole text before [autoexec] also catches a setting added, dropped or moved.
    EXPECT_EQ(conf.substr(0, conf.find("[autoexec]")), c.settings);
  }
}

TEST(DosboxSession, ItsFolderIsPrivateAndGoesWithIt) {
  DosboxRun run;
  run.driveC = "/host/c";
  run.program = "A.COM";
  run.extraConfig = "/home/user/mine.conf";
  // Declared outside the block so that the path can still be checked once the session is gone.
  fs::path folder;
  {
    const DosboxSession session(run);
    const std::vector<std::string>& args = session.Arguments();
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0], "dosbox");
    folder = fs::path(args[2]).parent_path();
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(args[4], "/home/user/mine.conf");  // after ours, so that it wins
    EXPECT_EQ(args[5], "-exit");
    // DOSBox has not run, so there is no level yet, which differs from a level of 0.
    EXPECT_FALSE(session.ExitLevel());
  }
  EXPECT_FALSE(fs::exists(folder));
}

// DOSBox to its end, headless; its exit status.
int RunDosbox(const std::vector<std::string>& args) {
  std::vector<std::string> words = args;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> settings = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  // The dummy drivers stand ahead of the inherited variables because getenv takes the first match.
  // Pointers are collected only once the list is full, since growing it could move the strings.
  for (char** entry = environ; *entry != nullptr; ++entry) settings.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : settings) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawnp returns its error instead of setting errno; -1 then tells a failed start from any
  // exit status.
  const int error = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A death by signal gives 128 plus its number, 137 for SIGKILL, so it cannot pass for the
  // expected 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(DosboxSession, AProgramRunsOnTheDriveAndItsExitCodeComesBack) {
  if (!FindHostProgram(kDosboxProgram, "/")) GTEST_SKIP() << "dosbox is not installed";
  test::TempFolder c;
  fs::create_directory(c.path() / "BIN");
  test::Put(c.path() / "BIN" / "WRITE3.COM", kWriteAndExit3);
  test::Put(c.path() / "BIN" / "TAIL.COM", kWriteTail);

  DosboxRun run;
  run.driveC = c.path();
  run.directory = "\\BIN";
  run.program = "WRITE3.COM";
  {
    const DosboxSession session(run);
    EXPECT_EQ(RunDosbox(session.Arguments()), 0);
    // DOSBox itself ends with 0 while the program's 3 comes back through the session.
    EXPECT_EQ(session.ExitLevel(), 3);
  }
  EXPECT_EQ(test::Bytes(c.path() / "BIN" / "OUT.TXT"), "OK");

  run.program = "TAIL.COM";
  run.tail = "one 50% two";
  {
    const DosboxSession session(run);
    EXPECT_EQ(RunDosbox(session.Arguments()), 0);
    EXPECT_EQ(session.ExitLevel(), 0);
  }
  // The tail keeps the space after the program's name, and 50% arrives with its single percent
  // sign after the doubling in the batch.
  EXPECT_EQ(test::Bytes(c.path() / "BIN" / "TAIL.TXT"), " one 50% two");
}

}  // namespace
}  // namespace zeb
