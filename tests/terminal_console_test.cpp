// SPDX-License-Identifier: GPL-2.0-or-later
// Host programs on the text page's terminal, driven by the headless script.
#include "dos/console/terminal_console.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dos/console/terminal_screen.h"
#include "dos/shell/host_command.h"
#include "dos/shell/interpreter.h"
#include "pc/power_off.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// A headless PC whose script types to the program; the PC stays on after it.
struct Terminal {
  explicit Terminal(std::string_view script = "") {
    pc.Script(script);
    pc.backend.KeepPowerAfterScript(true);
  }
  int Run(const std::string& line) { return console.Run(ShellCommand(line), pc.CFolder()); }
  bool PageHas(std::string_view text) const {
    const std::vector<std::string> rows = pc.TextRows();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
  }
  std::uint8_t AttributeAt(int row, int column) const {
    return pc.machine.Text().At(row, column).attribute;
  }

  test::TestPc pc;
  TerminalConsole console{pc.machine};
};

TEST(TerminalConsole, TheScriptAnswersAProgramsQuestion) {
  Terminal t("expect \"name?\"\nkey \"Ada\" enter\n");
  EXPECT_EQ(t.Run("printf 'name? '; read x; echo got:$x; exit 5"), 5);
  EXPECT_EQ(t.pc.TextRow(1).substr(0, 9), "name? Ada");  // the terminal echoes what is typed
  EXPECT_EQ(t.pc.TextRow(2).substr(0, 10), "got:Ada   ");
  EXPECT_TRUE(t.pc.machine.Input().keys.empty());
}

// Programs started directly, a pipeline at once on the terminal: Ctrl+C
// reaches them all, and the run ends as the last one did.
TEST(TerminalConsole, APipelineRunsOnTheTerminalAndCtrlCEndsIt) {
  const auto program = [](std::vector<std::string> arguments) {
    return HostProgram{FindHostProgram(arguments.front(), "/").value_or("/none").string(),
                       std::move(arguments)};
  };
  Terminal t;
  EXPECT_EQ(t.console.Run(ProgramRun{{program({"printf", "a b\\nc d\\n"}),
                                      program({"tr", "a-z", "A-Z"}), program({"grep", "C"})}},
                          t.pc.CFolder()),
            0);
  EXPECT_TRUE(t.PageHas("C D"));
  EXPECT_FALSE(t.PageHas("A B"));
  Terminal broken("wait 1\nkey ctrl+c\n");
  EXPECT_EQ(broken.console.Run(ProgramRun{{program({"sleep", "30"}), program({"sleep", "31"})}},
                               broken.pc.CFolder()),
            128 + 2);
}

TEST(TerminalConsole, ItsOutputContinuesWhereTheCursorWasAndLeavesItThere) {
  Terminal t;
  t.pc.machine.PrintText("C:\\>");
  EXPECT_EQ(t.Run("printf 'abc'"), 0);
  EXPECT_EQ(t.pc.TextRow(1).substr(0, 8), "C:\\>abc ");
  EXPECT_EQ(t.pc.machine.CursorRow(), 1);
  EXPECT_EQ(t.pc.machine.CursorColumn(), 8);
  EXPECT_EQ(t.pc.machine.CursorShape(), TextCursor::Shown);
  // At the bottom of the page a new line scrolls it.
  t.pc.machine.Locate(25, 1);
  t.pc.machine.PrintText("bottom");
  EXPECT_EQ(t.Run("echo; echo last"), 0);
  EXPECT_EQ(t.pc.TextRow(23).substr(0, 6), "bottom");
  EXPECT_EQ(t.pc.TextRow(24).substr(0, 5), "last ");
  EXPECT_EQ(t.pc.machine.CursorRow(), 25);
}

TEST(TerminalConsole, AnsiColoursLandWithTheirAttributes) {
  Terminal t;
  t.pc.machine.SetColor(14, 1);  // the interpreter's colour stays with its own text
  t.pc.machine.PrintText("$");
  EXPECT_EQ(t.Run("printf '\\033[31mR\\033[1;34mB\\033[0;7mV\\033[0;38;5;46;48;5;21mG"
                  "\\033[0;38;2;255;255;85mY\\033[0;5mK\\033[0mD\\n'"),
            0);
  EXPECT_EQ(t.pc.TextRow(1).substr(0, 8), "$RBVGYKD");
  // Blinking shows as a bright background while the program runs; the page
  // that blinks again after it takes the background's dark half.
  const std::vector<std::uint8_t> expected = {0x1E, 0x04, 0x09, 0x70, 0x1A, 0x0E, 0x07, 0x07};
  for (int column = 1; column <= 8; ++column) {
    EXPECT_EQ(t.AttributeAt(1, column), expected[column - 1]) << column;
  }
}

TEST(TerminalConsole, UnicodeFromTheProgramIsShownInCodePage437) {
  Terminal t;
  EXPECT_EQ(
      t.Run("printf '\\342\\224\\214\\342\\224\\200\\342\\224\\201\\303\\251\\344\\270\\255\\n'"),
      0);  // ┌─━é中
  const TextPage& page = t.pc.machine.Text();
  EXPECT_EQ(page.At(1, 1).character, 0xDA);
  EXPECT_EQ(page.At(1, 2).character, 0xC4);
  EXPECT_EQ(page.At(1, 3).character, 0xC4);
  EXPECT_EQ(page.At(1, 4).character, 0x82);
  EXPECT_EQ(page.At(1, 5).character, '?');  // a wide character: the fallback and an empty half
  EXPECT_EQ(page.At(1, 6).character, ' ');
}

// libvterm 0.1.4 crashed on a 17th parameter; the program's output is
// filtered before it gets there.
TEST(TerminalConsole, AProgramPrintingTooManyParametersLeavesThePcRunning) {
  Terminal t;
  EXPECT_EQ(t.Run("printf '\\033[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1mbold\\033[0m\\n'; "
                  "printf '\\033[' ; for i in $(seq 500); do printf '2;'; done; echo 'Hafter'"),
            0);
  EXPECT_TRUE(t.PageHas("bold"));
  EXPECT_EQ(t.pc.machine.Text().At(1, 1).attribute, 0x0F) << "bold acted";
  EXPECT_TRUE(t.PageHas("after"));
}

TEST(TerminalConsole, AFullScreenProgramLeavesThePageAsItWas) {
  Terminal t("expect \"line 20\"\nexpect \"(END)\"\nkey \"q\"\n");
  std::string lines;
  for (int i = 1; i <= 20; ++i) lines += "line " + std::to_string(i) + "\n";
  test::Put(t.pc.CFolder() / "lines.txt", lines);
  t.pc.machine.SetColor(10);
  t.pc.machine.PrintText("before", LineEnd::Yes);
  t.pc.machine.PrintText("C:\\>less lines.txt");
  const std::vector<std::string> before = t.pc.TextRows();
  // LESS is cleared so the user's options do not change its screen.
  EXPECT_EQ(t.Run("LESS= LESSOPEN= less lines.txt"), 0);
  EXPECT_EQ(t.pc.TextRows(), before);
  EXPECT_EQ(t.AttributeAt(1, 1), 0x0A);
  EXPECT_EQ(t.pc.machine.CursorRow(), 2);
}

TEST(TerminalConsole, AProgramThatEndsOnTheAlternateScreenLeavesItToo) {
  Terminal t;
  t.pc.machine.PrintText("kept");
  EXPECT_EQ(t.Run("printf '\\033[?1049h\\033[2J\\033[Hfull screen'"), 0);
  EXPECT_EQ(t.pc.TextRow(1).substr(0, 5), "kept ");
}

TEST(TerminalConsole, TheBellBeepsOncePerPass) {
  Terminal t;
  EXPECT_EQ(t.Run("printf 'a\\a\\a'; sleep 0.2; printf '\\ab'"), 0);
  EXPECT_EQ(t.pc.TextRow(1).substr(0, 3), "ab ");  // the bell takes no cell
  const auto& lines = t.pc.log.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.ends_with(" beep"); }),
            2);
}

TEST(TerminalConsole, TheCursorIsHiddenWhileTheProgramHidesIt) {
  Terminal t;
  std::vector<TextCursor> seen;
  t.pc.backend.SetIdleHook([&](Pc& machine) {
    if (t.PageHas("hidden")) seen.push_back(machine.CursorShape());
  });
  EXPECT_EQ(t.Run("printf '\\033[?25lhidden'; sleep 0.2"), 0);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), TextCursor::Hidden);
  EXPECT_EQ(t.pc.machine.CursorShape(), TextCursor::Shown);  // back for the prompt
}

TEST(TerminalConsole, CtrlCAndCtrlBackslashEndTheProgramThroughTheTerminal) {
  for (const auto& [key, signal] :
       {std::pair{"ctrl+c", SIGINT}, std::pair{"ctrl+backslash", SIGQUIT}}) {
    Terminal t(std::string("expect \"sleeping\"\nkey ") + key + "\n");
    EXPECT_EQ(t.Run("echo sleeping; exec sleep 100"), 128 + signal) << key;
  }
}

TEST(TerminalConsole, CtrlZCannotLeaveTheProgramStopped) {
  // No shell with job control could bring it back: it is continued at once.
  Terminal t("expect \"going\"\nkey ctrl+z\n");
  EXPECT_EQ(t.Run("echo going; sleep 0.3; echo done"), 0);
  EXPECT_TRUE(t.PageHas("done"));
}

// What the program did not read waits in the keyboard buffer for what reads
// next; the terminal's echo of it leaves the page, which shows it once read.
TEST(TerminalConsole, KeysTheProgramDidNotReadAreTypedAheadForThePrompt) {
  Terminal t("expect \"running\"\nkey \"left\" enter \"over\"\nwait 0.2\n");
  EXPECT_EQ(t.Run("echo running; sleep 0.5"), 0);
  std::string typed;
  for (const KeyEvent& key : t.pc.machine.Input().keys) typed += key.ascii;
  EXPECT_EQ(typed, "left\rover");
  EXPECT_FALSE(t.PageHas("left"));
  EXPECT_FALSE(t.PageHas("over"));
  EXPECT_EQ(t.pc.machine.CursorRow(), 2);
  EXPECT_EQ(t.pc.machine.CursorColumn(), 1);
  EXPECT_TRUE(t.pc.machine.Input().programInput.empty());
  EXPECT_EQ(t.pc.machine.Input().route, KeyRoute::Buffer);
}

TEST(TerminalConsole, KeysTypedAheadGoToTheProgram) {
  Terminal t;
  t.pc.machine.TypeKeys({TypedCharacter('o'), TypedCharacter('k'), TypedCharacter('\r')});
  EXPECT_EQ(t.Run("read x; echo got:$x"), 0);
  EXPECT_TRUE(t.PageHas("got:ok"));
}

TEST(TerminalConsole, PastedAndTypedTextReachTheProgramInUtf8) {
  Terminal t;
  t.pc.machine.RouteKeys(KeyRoute::Program);  // as the console does: the input is the program's
  t.pc.machine.Keyboard().TypeText("\xe2\x82\xac ", 0);  // €, which code page 437 lacks
  t.pc.machine.Keyboard().Paste("pasted line\n");
  EXPECT_EQ(t.Run("read x; printf '%s' \"$x\" | od -An -tx1 | tr -d ' \\n'; echo; echo got:$x"), 0);
  EXPECT_TRUE(t.PageHas("e282ac20706173746564206c696e65")) << t.pc.TextRow(1);
  EXPECT_TRUE(t.PageHas("got:? pasted line"));
}

TEST(TerminalConsole, TheProgramSeesATerminalOf80By25) {
  Terminal t;
  EXPECT_EQ(t.Run("test -t 0 && echo \"$TERM $COLUMNS $LINES $(stty size)\" && "
                  "infocmp \"$TERM\" >/dev/null && echo known"),
            0);
  EXPECT_TRUE(t.PageHas("xterm-256color 80 25 25 80")) << t.pc.TextRow(1);
  EXPECT_TRUE(t.PageHas("known"));
}

TEST(TerminalConsole, ExitStatusesAsTheShellGivesThem) {
  Terminal t;
  EXPECT_EQ(t.Run("exit 3"), 3);
  EXPECT_EQ(t.Run("zeb_no_such_program 2>/dev/null"), 127);
  EXPECT_EQ(t.Run("kill -9 $$"), 128 + 9);
  EXPECT_EQ(t.console.Run(ShellCommand("true"), t.pc.CFolder() / "missing"), 127);
}

// The state of a process from /proc: 0 when it is gone.
char ProcessState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  const std::size_t close = line.rfind(')');
  return close + 2 < line.size() ? line[close + 2] : 0;
}

pid_t PidIn(const fs::path& file) {
  std::ifstream in(file);
  pid_t pid = 0;
  in >> pid;
  return pid;
}

TEST(TerminalConsole, PowerOffHangsUpTheWholeSession) {
  // The script ends while the program runs: the PC powers off.
  test::TestPc pc;
  pc.Script("expect \"ready\"\n");
  TerminalConsole console(pc.machine);
  // A job in a process group of its own, one that ignores SIGHUP, and a
  // shell that notes its hang-up.
  EXPECT_THROW(console.Run(ShellCommand("set -m; sleep 61 & echo $! > job.txt; "
                                        "(trap '' HUP; exec sleep 62) & echo $! > stubborn.txt; "
                                        "trap 'echo hup > hup.txt; exit' HUP; echo ready; wait"),
                           pc.CFolder()),
               PowerOff);
  EXPECT_EQ(test::Bytes(pc.CFolder() / "hup.txt"), "hup\n");
  for (const char* file : {"job.txt", "stubborn.txt"}) {
    const pid_t pid = PidIn(pc.CFolder() / file);
    ASSERT_GT(pid, 0) << file;
    const char state = ProcessState(pid);
    EXPECT_TRUE(state == 0 || state == 'Z') << file << " is " << state;
  }
}

// The session a program on the terminal runs in, as it wrote it to `file`.
pid_t SessionIn(const fs::path& file) {
  return PidIn(file);
}

// The processes of session `sid` not yet ended, from /proc.
std::vector<pid_t> LeftInSession(pid_t sid) {
  std::vector<pid_t> left;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string line;
    if (!std::getline(in, line)) continue;
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    char state = 0;
    long parent = 0, group = 0, session = 0;
    rest >> state >> parent >> group >> session;
    if (session == sid && state != 'Z') left.push_back(std::stoi(name));
  }
  return left;
}

// Writes the session's id to sid.txt: the field after the group in /proc/$$/stat.
constexpr const char* kNoteSession = "cut -d' ' -f6 /proc/$$/stat > sid.txt; ";

// Ctrl+\ sends SIGQUIT to the program's process group; the prompt comes back
// only once the whole group has ended, whatever its members do with it.
TEST(TerminalConsole, CtrlBackslashEndsTheRunOnlyWithItsWholeProcessGroup) {
  const struct {
    const char* what;
    const char* line;
    int status;
    const char* shown;
  } cases[] = {
      {"a program that handles QUIT and carries on",
       "trap 'echo caught' QUIT; echo ready; sleep 5; echo carried on; exit 4", 4, "carried on"},
      {"one killed while a member ignoring QUIT and HUP goes on",
       "(trap '' QUIT HUP; sleep 0.5; echo > done.txt) & echo ready; exec sleep 100", 128 + SIGQUIT,
       nullptr},
  };
  for (const auto& c : cases) {
    Terminal t("expect \"ready\"\nkey ctrl+backslash\n");
    EXPECT_EQ(t.Run(c.line), c.status) << c.what;
    if (c.shown != nullptr) {
      EXPECT_TRUE(t.PageHas("caught")) << c.what;
      EXPECT_TRUE(t.PageHas(c.shown)) << c.what;
    } else {
      EXPECT_TRUE(fs::exists(t.pc.CFolder() / "done.txt")) << c.what << ": returned before it";
    }
  }
}

// After Ctrl+\ a member that ignores QUIT and HUP holds the prompt back; the
// power-off ends it with everything else the run started, also a process
// that left the session, and one that ignores TERM.
TEST(TerminalConsole, PowerOffLeavesNoProcessOfTheRun) {
  test::TestPc pc;
  pc.Script("expect \"ready\"\nkey ctrl+backslash\nwait 0.3\n");
  TerminalConsole console(pc.machine);
  EXPECT_THROW(console.Run(ShellCommand(std::string(kNoteSession) +
                                        "(trap '' QUIT HUP TERM; exec sleep 63) & "
                                        "echo $! > stubborn.txt; "
                                        "setsid sh -c 'trap \"\" HUP; echo $$ > away.txt; "
                                        "exec sleep 64' & "
                                        "sleep 0.2; echo ready; exec sleep 100"),
                           pc.CFolder()),
               PowerOff);
  const pid_t sid = SessionIn(pc.CFolder() / "sid.txt");
  ASSERT_GT(sid, 0);
  EXPECT_EQ(LeftInSession(sid), std::vector<pid_t>{});
  for (const char* file : {"stubborn.txt", "away.txt"}) {
    const pid_t pid = PidIn(pc.CFolder() / file);
    ASSERT_GT(pid, 0) << file;
    const char state = ProcessState(pid);
    EXPECT_TRUE(state == 0 || state == 'Z') << file << " is " << state;
  }
}

// A run that ended leaving a process behind (a background job ignoring the
// hang-up): the prompt came back; the console ends it when the PC goes off.
TEST(TerminalConsole, WhatAFinishedRunLeftEndsWithTheConsole) {
  test::TestPc pc;
  pc.backend.KeepPowerAfterScript(true);
  pid_t sid = 0;
  {
    TerminalConsole console(pc.machine);
    EXPECT_EQ(console.Run(ShellCommand(std::string(kNoteSession) +
                                       "set -m; (trap '' HUP; exec sleep 65) & echo $! > left.txt"),
                          pc.CFolder()),
              0);
    sid = SessionIn(pc.CFolder() / "sid.txt");
    ASSERT_GT(sid, 0);
    EXPECT_NE(ProcessState(PidIn(pc.CFolder() / "left.txt")), 0);
  }
  EXPECT_EQ(LeftInSession(sid), std::vector<pid_t>{});
}

// A program flooding the terminal with queries it never reads the answers
// of: the answers beyond a cap are dropped, and Ctrl+C goes first.
TEST(TerminalConsole, AnswersToAFloodOfQueriesHoldNoKeyBack) {
  Terminal t("wait 0.5\nkey ctrl+c\n");
  EXPECT_EQ(t.Run("yes \"$(printf '\\033[c')\""), 128 + SIGINT);
}

TEST(TerminalConsole, AnExpectNotMetIsAnErrorOfItsLineWithThePage) {
  Terminal t("\nexpect \"never\" 0.3\n");
  try {
    t.Run("echo shown; sleep 5");
    ADD_FAILURE() << "no error";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line(), 2);
    EXPECT_NE(std::string(error.what()).find("\"never\" is not on the page:\nshown\n"),
              std::string::npos)
        << error.what();
  }
}

TEST(TerminalConsole, AWaitLetsRealTimePassAndTheClockFollows) {
  Terminal t("wait 0.3\nkey \"x\" enter\n");
  const double before = t.pc.backend.Uptime();
  EXPECT_EQ(t.Run("read x; echo got:$x"), 0);
  EXPECT_TRUE(t.PageHas("got:x"));
  EXPECT_DOUBLE_EQ(t.pc.backend.Uptime() - before, 0.3);
}

TEST(TerminalConsole, ThePromptAndTheProgramShareThePage) {
  test::TestPc pc;
  pc.Script(
      "key \"echo one\" enter\n"
      "expect \"one\"\n"
      "key \"sleep 100\" enter\n"
      "expect \"sleep 100\"\n"
      "wait 0.3\n"
      "key ctrl+c\n"
      "wait 0.5\n"
      "key \"exit\" enter\n");
  TerminalConsole console(pc.machine);
  CommandInterpreter interpreter(pc.machine, pc.drives, console);
  EXPECT_NO_THROW(interpreter.RunCommand(""));  // the prompt, until EXIT
  EXPECT_EQ(interpreter.ErrorLevel(), 130);
  const std::vector<std::string> rows = pc.TextRows();
  EXPECT_EQ(rows[0].substr(0, 13), "C:\\>echo one ");
  EXPECT_EQ(rows[1].substr(0, 4), "one ");
  EXPECT_EQ(rows[3].substr(0, 14), "C:\\>sleep 100 ");
  EXPECT_EQ(rows[4].substr(0, 3), "^C ");  // the terminal's echo of the interrupt
  EXPECT_EQ(rows[6].substr(0, 9), "C:\\>exit ");
}

// A program that writes nothing gets the run's note on the page's last row,
// in the page's colours, after a moment; the row is as it was again as soon as
// the program writes. One that writes at once never shows it.
TEST(TerminalConsole, ASilentProgramHasItsNoteOnTheLastRowUntilItWrites) {
  const std::string note = "sh is running - the menu comes back when it ends";
  struct NoteCase {
    const char* line;
    bool noted;  // on the last row while the script looked
  };
  const NoteCase cases[] = {
      {"read x; echo got:$x", true},
      {"echo at once; read x; echo got:$x", false},
  };
  for (const NoteCase& c : cases) {
    test::TempFolder dumps;
    const fs::path during = dumps.path() / "during.txt";
    Terminal t("wait 2\ndump-text " + during.string() + "\nkey \"x\" enter\n");
    t.pc.machine.Locate(25, 1);
    t.pc.machine.PrintText("bottom row");
    t.pc.machine.Locate(1, 1);
    ProgramRun run = ShellCommand(c.line);
    run.note = note;
    EXPECT_EQ(t.console.Run(run, t.pc.CFolder()), 0) << c.line;
    const std::string shown = test::Bytes(during);
    EXPECT_EQ(shown.find(note) != std::string::npos, c.noted) << c.line << "\n" << shown;
    EXPECT_EQ(shown.find("bottom row") == std::string::npos, c.noted) << c.line;
    EXPECT_TRUE(t.PageHas("got:x")) << c.line;
    EXPECT_FALSE(t.PageHas("is running")) << c.line;
    EXPECT_EQ(t.pc.TextRow(25).substr(0, 10), "bottom row") << c.line;
    EXPECT_EQ(t.AttributeAt(25, 1), 0x07) << c.line;
  }
}

// A line typed while a program runs and does not read it is the prompt's next
// line, shown once: at the prompt, not where the terminal echoed it.
TEST(TerminalConsole, ALineTypedAheadReachesThePrompt) {
  test::TestPc pc;
  pc.Script(
      "key \"sleep 0.6\" enter\n"
      "expect \"sleep 0.6\"\n"
      "wait 0.2\n"
      "key \"echo typed ahead\" enter\n"
      "wait 1\n"
      "key \"exit\" enter\n");
  TerminalConsole console(pc.machine);
  CommandInterpreter interpreter(pc.machine, pc.drives, console);
  EXPECT_NO_THROW(interpreter.RunCommand(""));
  const std::vector<std::string> rows = pc.TextRows();
  const auto count = [&rows](std::string_view text) {
    return std::count_if(rows.begin(), rows.end(), [&](const std::string& row) {
      return row.find(text) != std::string::npos;
    });
  };
  EXPECT_EQ(count("echo typed ahead"), 1);
  EXPECT_EQ(count("C:\\>echo typed ahead"), 1);
  EXPECT_EQ(count("typed ahead"), 2);  // the line and its output
  EXPECT_EQ(count("C:\\>exit"), 1);
}

}  // namespace
}  // namespace zeb
