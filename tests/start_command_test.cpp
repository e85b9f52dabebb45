// SPDX-License-Identifier: GPL-2.0-or-later
// START: a host program left to run on its own while the batch file goes on,
// in a session of its own and away from the page; the folders it starts in,
// what it refuses, and the history's note of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "dos/history/program_history.h"
#include "support/interpreter_machine.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

class History : public ProgramHistory {
 public:
  void Add(const HistoryEntry& entry) noexcept override { entries.push_back(entry); }
  std::vector<HistoryEntry> entries;
};

// The text of a file a started program writes, once it is there (at most 5 s).
std::string Awaited(const fs::path& file) {
  for (int tries = 0; tries < 500; ++tries) {
    const std::string text = test::Bytes(file);
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return test::Bytes(file);
}

class StartCommand : public ::testing::Test {
 protected:
  StartCommand() {
    m.interpreter.KeepHistory(history);
    fs::create_directories(m.pc.CFolder() / "WORK");
    // The home folder a program started with /D~ finds itself in.
    const char* home = std::getenv("HOME");
    if (home != nullptr) savedHome_ = home;
    ::setenv("HOME", this->home.path().c_str(), 1);
  }
  ~StartCommand() override {
    if (savedHome_) {
      ::setenv("HOME", savedHome_->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
  }

  test::Machine m;
  History history;
  test::TempFolder home;

 private:
  std::optional<std::string> savedHome_;
};

TEST_F(StartCommand, TheBatchGoesOnWhileTheProgramRunsInASessionOfItsOwn) {
  const double start = m.pc.backend.Uptime();
  const auto real = std::chrono::steady_clock::now();
  m.RunLines(
      "START sh -c \"echo $$ > PID.TXT; echo shown; exec sleep 30\"\r\n"
      "ECHO next\r\n");
  EXPECT_LT(std::chrono::steady_clock::now() - real, std::chrono::seconds(2));
  EXPECT_LT(m.pc.backend.Uptime() - start, 1);
  EXPECT_GT(m.RowShowing("next"), 0);
  const pid_t pid = std::stoi(Awaited(m.pc.CFolder() / "PID.TXT"));
  ASSERT_GT(pid, 0);
  // Still running, in a session that is not the PC's, and not the PC's child.
  EXPECT_EQ(::kill(pid, 0), 0);
  EXPECT_NE(::getsid(pid), ::getsid(0));
  EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(m.RowShowing("shown"), 0);  // its output is not the page's
  ::kill(pid, SIGKILL);
  EXPECT_EQ(m.interpreter.ErrorLevel(), 0);
  const std::vector<std::string> events = m.Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "started " + std::to_string(pid)),
            events.end());
  ASSERT_EQ(history.entries.size(), 1u);
  EXPECT_EQ(history.entries[0].kind, RunKind::Started);
  EXPECT_EQ(history.entries[0].status, std::nullopt);
  EXPECT_EQ(history.entries[0].directory, "C:\\");
  EXPECT_EQ(history.entries[0].command, "sh -c \"echo $$ > PID.TXT; echo shown; exec sleep 30\"");
}

TEST_F(StartCommand, StartsInTheFolderItIsGiven) {
  const std::string pwd = "sh -c \"pwd > WHERE.TXT\"";
  const fs::path c = fs::canonical(m.pc.CFolder());
  struct FolderCase {
    std::string line;
    fs::path written;  // where WHERE.TXT appears, naming the folder
    const char* noted;
  };
  const FolderCase cases[] = {
      {"START " + pwd, c, "C:\\"},
      {"START /D~ " + pwd, fs::canonical(home.path()), "~"},
      {"START /DWORK " + pwd, c / "WORK", "C:\\WORK"},
      {"START /D C:\\WORK " + pwd, c / "WORK", "C:\\WORK"},
      {"start /d\"C:\\WORK\" " + pwd, c / "WORK", "C:\\WORK"},
  };
  for (const FolderCase& f : cases) {
    history.entries.clear();
    m.RunLines(f.line + "\r\n");
    EXPECT_EQ(Awaited(f.written / "WHERE.TXT"), f.written.string() + "\n") << f.line;
    fs::remove(f.written / "WHERE.TXT");
    ASSERT_EQ(history.entries.size(), 1u) << f.line;
    EXPECT_EQ(history.entries[0].directory, f.noted) << f.line;
  }
}

TEST_F(StartCommand, WaitRunsItOnThePageAsAProgramLine) {
  m.RunLines("START /WAIT /DWORK sh -c \"pwd; exit 4\"\r\nIF ERRORLEVEL 4 ECHO level 4\r\n");
  EXPECT_GT(m.RowShowing((fs::canonical(m.pc.CFolder()) / "WORK").string()), 0);
  EXPECT_GT(m.RowShowing("level 4"), 0);
  ASSERT_EQ(history.entries.size(), 1u);
  EXPECT_EQ(history.entries[0].kind, RunKind::Waited);
  EXPECT_EQ(history.entries[0].status, 4);
}

TEST_F(StartCommand, ARedirectionIsTheProgramsOutputAndUnsetNamesStay) {
  m.RunLines("START sh -c \"echo %NOT_SET% out\" > OUT.TXT\r\n");
  EXPECT_EQ(Awaited(m.pc.CFolder() / "OUT.TXT"), "%NOT_SET% out\n");
}

TEST_F(StartCommand, RefusesWhatItCannotStartWithDossMessages) {
  m.pc.WriteHostFile("GAME.COM", "");
  m.pc.WriteHostFile("RUN.BAT", "ECHO ran\r\n");
  fs::create_symlink("/", m.pc.CFolder() / "OUT");
  struct RefusedCase {
    const char* line;
    const char* message;
    std::size_t noted;  // history entries: tried and not started
  };
  const RefusedCase cases[] = {
      {"START", "Required parameter missing", 0},
      {"START /WAIT", "Required parameter missing", 0},
      {"START /X true", "Invalid switch - /X", 0},
      {"START /D", "Invalid switch - /D", 0},
      {"START GAME", "START runs host programs only: type GAME.COM without START", 0},
      {"START run.bat", "START runs host programs only: type RUN.BAT without START", 0},
      {"START /DNOWHERE true", "Invalid directory", 1},
      {"START /DOUT true", "Invalid directory", 1},  // a link out of the drive leads nowhere
      {"START zeb_no_such_program", "Bad command or file name", 1},
  };
  for (const RefusedCase& c : cases) {
    history.entries.clear();
    m.pc.machine.ClearScreen();
    m.RunLines(std::string(c.line) + "\r\n");
    EXPECT_GT(m.RowShowing(c.message), 0) << c.line;
    EXPECT_EQ(m.RowShowing("ran"), 0) << c.line;
    ASSERT_EQ(history.entries.size(), c.noted) << c.line;
    if (c.noted > 0) {
      EXPECT_EQ(history.entries[0].status, std::nullopt) << c.line;
    }
  }
  m.RunLines("START GAME\r\n");
  EXPECT_EQ(m.interpreter.ErrorLevel(), 1);
}

}  // namespace
}  // namespace zeb
