// SPDX-License-Identifier: GPL-2.0-or-later
// The launch history end to end on a headless PC: launches from the menu, a
// command at the DOS Shell prompt and Exit to DOS, the file's lines field by
// field with the virtual clock's times, and `zebmenu history` on the result.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dos/history/history_file.h"
#include "history/history_command.h"
#include "support/launch_fixture.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::ClickGroup;
using test::ClickOn;
using test::ClickProgram;
using test::LaunchPc;

// Runs each program on the host, then lets the virtual clock run on for as
// long as the test says that program takes (the headless clock stands still
// while a host program runs).
class TimedConsole : public Console {
 public:
  TimedConsole(LaunchPc& launch, std::map<std::string, double> seconds)
      : launch_(launch), host_(launch.pc.machine), seconds_(std::move(seconds)) {}
  int Run(const ProgramRun& run, const ProgramFolder& folder) override {
    const int status = host_.Run(run, folder);
    std::string trimmed;  // the words of the line as typed
    for (const std::string& word : run.programs.front().arguments) {
      trimmed += (trimmed.empty() ? "" : " ") + word;
    }
    if (const auto found = seconds_.find(trimmed); found != seconds_.end()) {
      launch_.pc.backend.Advance(found->second);
    }
    return status;
  }

 private:
  LaunchPc& launch_;
  PipeConsole host_;
  std::map<std::string, double> seconds_;
};

// A program during which the PC is switched off.
class PowerOffConsole : public Console {
 public:
  explicit PowerOffConsole(LaunchPc& launch) : launch_(launch) {}
  int Run(const ProgramRun&, const ProgramFolder&) override {
    launch_.pc.backend.Advance(20);
    throw PowerOff{};
  }

 private:
  LaunchPc& launch_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Report {
  int status;
  std::string out, errors;
};

Report HistoryCommand(const LaunchPc& launch, std::vector<std::string> args) {
  args.push_back("--drive");
  args.push_back("C=" + launch.pc.CFolder().string());
  std::ostringstream out, errors;
  const int status = RunHistoryCommand(args, out, errors);
  return {status, out.str(), errors.str()};
}

class HistoryScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(launch.pc.CFolder() / "GAMES");
    // Lines 1 to 5 hold the installation's examples.
    launch.SetProgram(1, 6, NewProgramText("Game", "C:", "GAMES", "true", ""));
    launch.SetProgram(1, 7, NewProgramText("Broken", "C:", "GAMES", "sh -c \"exit 3\"", ""));
    launch.SetProgram(1, 8, NewProgramText("Missing", "C:", "", "zeb_no_such_prog", ""));
  }
  std::string HistoryText() const { return launch.pc.ReadHostFile("ZEB/HISTORY.CSV"); }

  LaunchPc launch;
  std::ostringstream errors;
  HistoryFile history{launch.pc.drives, errors};
};

TEST_F(HistoryScenario, LaunchesAShellCommandAndExitToDosEachLeaveTheirLine) {
  TimedConsole console(launch, {{"true", 90},
                                {"sh -c exit 3", 5},
                                {"true --password=hunter2", 30},
                                {"true at the prompt", 12}});
  launch.Boot("wait 10\n" + ClickGroup(1) + ClickProgram(6) + "wait 10\n" + ClickProgram(7) +
                  "wait 10\n" + ClickProgram(8) + "wait 10\n" + ClickOn(Region::DosShell) +
                  "key \"true --password=hunter2\" enter\n" + "key \"exit\" enter\nwait 10\n" +
                  ClickOn(Region::ExitToDos) + "wait 5\n" +
                  "key \"true at the prompt\" enter\nkey \"exit\" enter\n",
              console, &history);

  // The host has no such program: a Bad command or file name, never started,
  // so its line has no exit status.
  EXPECT_EQ(launch.Count("exec zeb_no_such_prog     "), 1);
  EXPECT_EQ(launch.Count("exit 127"), 0);
  EXPECT_EQ(Lines(HistoryText()),
            (std::vector<std::string>{
                "start,seconds,exit,directory,command,group,line,name",
                "1995-01-01T09:00:10,90,0,C:\\GAMES,true,1,6,Game",
                "1995-01-01T09:01:50,5,3,C:\\GAMES,\"sh -c \"\"exit 3\"\"\",1,7,Broken",
                "1995-01-01T09:02:05,0,,C:\\,zeb_no_such_prog,1,8,Missing",
                "1995-01-01T09:02:15,30,0,C:\\ZEB\\MENU,true --password=***,,,",
                "1995-01-01T09:03:00,12,0,C:\\,true at the prompt,,,",
            }));
  EXPECT_EQ(HistoryText().find("hunter2"), std::string::npos);
  EXPECT_EQ(errors.str(), "");

  const Report report = HistoryCommand(launch, {"--json"});
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.errors, "");
  EXPECT_EQ(report.out, R"({
  "since": null,
  "launches": 5,
  "programs": [
    {"program": "Game", "menu": true, "runs": 1, "seconds": 90, "failures": 0, "lastUse": "1995-01-01T09:00:10"},
    {"program": "true --password=***", "menu": false, "runs": 1, "seconds": 30, "failures": 0, "lastUse": "1995-01-01T09:02:15"},
    {"program": "true at the prompt", "menu": false, "runs": 1, "seconds": 12, "failures": 0, "lastUse": "1995-01-01T09:03:00"},
    {"program": "Broken", "menu": true, "runs": 1, "seconds": 5, "failures": 1, "lastUse": "1995-01-01T09:01:50"},
    {"program": "Missing", "menu": true, "runs": 1, "seconds": 0, "failures": 0, "lastUse": "1995-01-01T09:02:05"}
  ],
  "recent": [
    {"start": "1995-01-01T09:03:00", "seconds": 12, "exit": 0, "directory": "C:\\", "command": "true at the prompt", "group": null, "line": null, "name": null},
    {"start": "1995-01-01T09:02:15", "seconds": 30, "exit": 0, "directory": "C:\\ZEB\\MENU", "command": "true --password=***", "group": null, "line": null, "name": null},
    {"start": "1995-01-01T09:02:05", "seconds": 0, "exit": null, "directory": "C:\\", "command": "zeb_no_such_prog", "group": 1, "line": 8, "name": "Missing"},
    {"start": "1995-01-01T09:01:50", "seconds": 5, "exit": 3, "directory": "C:\\GAMES", "command": "sh -c \"exit 3\"", "group": 1, "line": 7, "name": "Broken"},
    {"start": "1995-01-01T09:00:10", "seconds": 90, "exit": 0, "directory": "C:\\GAMES", "command": "true", "group": 1, "line": 6, "name": "Game"}
  ]
}
)");
}

TEST_F(HistoryScenario, APowerOffWhileAProgramRunsLeavesAReadableFile) {
  launch.pc.WriteHostFile("ZEB/HISTORY.CSV",
                          std::string(kHistoryHeader) + "\n" +
                              "1995-01-01T08:00:00,60,0,C:\\,ls,,,\n" + "not,a,history,line\n" +
                              "1995-01-01T08:30:00,1");  // torn by a power cut
  PowerOffConsole console(launch);
  launch.Boot("wait 10\n" + ClickGroup(1) + ClickProgram(6) + "wait 60\n", console, &history);

  // The torn line is closed off, so the new entry stands on a line of its own.
  EXPECT_EQ(Lines(HistoryText()).back(), "1995-01-01T09:00:10,20,,C:\\GAMES,true,1,6,Game");
  const Report report = HistoryCommand(launch, {"--csv"});
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.errors, "zebmenu: skipped 2 bad lines of " +
                               (launch.pc.CFolder() / "ZEB" / "HISTORY.CSV").string() +
                               " (the first is line 3)\n");
  EXPECT_EQ(report.out,
            "program,menu,runs,seconds,failures,last_use\n"
            "ls,no,1,60,0,1995-01-01T08:00:00\n"
            "Game,yes,1,20,0,1995-01-01T09:00:10\n"
            "\n"
            "start,seconds,exit,directory,command,group,line,name\n"
            "1995-01-01T09:00:10,20,,C:\\GAMES,true,1,6,Game\n"
            "1995-01-01T08:00:00,60,0,C:\\,ls,,,\n");
}

TEST_F(HistoryScenario, AProgramsPasswordStaysOutOfTheHistory) {
  launch.SetProgram(1, 9, NewProgramText("Locked", "C:", "GAMES", "true locked", "PIRATE"));
  TimedConsole console(launch, {});
  launch.Boot("wait 10\n" + ClickGroup(1) + ClickProgram(9) + "key \"pirate\" enter\nwait 10\n",
              console, &history);
  EXPECT_EQ(Lines(HistoryText()).back(),
            "1995-01-01T09:00:10,0,0,C:\\GAMES,true locked,1,9,Locked");
  EXPECT_EQ(HistoryText().find("PIRATE"), std::string::npos);
  EXPECT_EQ(HistoryText().find("pirate"), std::string::npos);
}

// The history reads the PC's clock: a date set by DOS stamps the launches
// after it, while the time of day runs on.
TEST_F(HistoryScenario, ALaunchAfterDateIsStampedWithTheNewDate) {
  TimedConsole console(launch, {});
  launch.Boot("wait 10\n" + ClickOn(Region::DosShell) + "key \"date 12-24-26\" enter\n" +
                  "key \"exit\" enter\nwait 10\n" + ClickGroup(1) + ClickProgram(6) + "wait 10\n",
              console, &history);
  const std::vector<std::string> lines = Lines(HistoryText());
  ASSERT_EQ(lines.size(), 2u) << HistoryText();
  EXPECT_EQ(lines.back().substr(0, 14), "2026-12-24T09:") << lines.back();
  EXPECT_EQ(lines.back().substr(19), ",0,0,C:\\GAMES,true,1,6,Game");
}

// The menu's label belongs to the launch's own program line only.
TEST_F(HistoryScenario, ALabelLeftUnusedIsNotTakenByALaterProgram) {
  launch.SetProgram(1, 9, NewProgramText("Listing", "C:", "", "DIR", ""));
  TimedConsole console(launch, {});
  launch.Boot("wait 10\n" + ClickGroup(1) + ClickProgram(9) + "wait 10\n" +
                  ClickOn(Region::DosShell) + "key \"true\" enter\nkey \"exit\" enter\nwait 1\n",
              console, &history);
  EXPECT_EQ(Lines(HistoryText()),
            (std::vector<std::string>{std::string(kHistoryHeader),
                                      "1995-01-01T09:00:20,0,0,C:\\ZEB\\MENU,true,,,"}));
}

TEST_F(HistoryScenario, WithoutAHistoryNothingIsWritten) {
  TimedConsole console(launch, {});
  launch.Boot("wait 10\n" + ClickGroup(1) + ClickProgram(6) + "wait 10\n", console, nullptr);
  EXPECT_EQ(launch.Count("exit 0"), 1);
  EXPECT_FALSE(fs::exists(launch.pc.CFolder() / "ZEB" / "HISTORY.CSV"));
}

}  // namespace
}  // namespace zeb
