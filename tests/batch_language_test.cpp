// SPDX-License-Identifier: GPL-2.0-or-later
// The batch language fed with batch text: GOTO, IF, CALL, SHIFT, FOR, SET and
// %VAR%, PAUSE, Ctrl+C between lines, and batch files that never end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pc/input/key_table.h"
#include "pc/power_off.h"
#include "support/interpreter_machine.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Machine;

// `lines` is the batch text to run. An empty string at the end of `shown` requires the next row to
// be blank, which catches surplus output; without it, later rows are not compared.
struct BatchCase {
  const char* lines;
  std::vector<std::string> shown;  // the first rows of the page
};

// Files every case finds: two batch files calling each other with
// parameters, a text file, and C:\OUT, a link to a folder outside the drive.
struct BatchDrive {
  BatchDrive() {
    m.pc.WriteHostFile("A.BAT", "ECHO a1\r\nCALL b one two\r\nECHO a2 %1\r\n");
    m.pc.WriteHostFile("B.BAT", "ECHO b %1 %2\r\n");
    m.pc.WriteHostFile("P.BAT", "ECHO %0 %1\r\nSHIFT\r\nECHO %0 %1 %2\r\n");
    m.pc.WriteHostFile("TOOLS/HELLO.BAT", "ECHO hello from %0\r\n");
    m.pc.WriteHostFile("README.TXT", "read me\r\n");
    test::Put(outside.path() / "SECRET.TXT", "secret");
    // The tests try to reach SECRET.TXT through this link by IF EXIST, a FOR wildcard and TYPE.
    // None may find it, although the host itself would follow the link.
    fs::create_directory_symlink(outside.path(), m.pc.CFolder() / "OUT");
  }
  test::TempFolder outside;
  Machine m;
};

// Runs each script on a new drive and compares the top of the page. The scripts cover normal use
// as well as malformed lines, which must give their error message and let the next line run.
TEST(BatchLanguage, RunsAsOnDos) {
  // Some expected rows rest on DOS rules. Labels match on eight letters, so LABELLONGER finds
  // :labellon. ERRORLEVEL n means n or higher, so exit code 3 passes the test for 3 and fails the
  // one for 4. A batch file started without CALL does not come back, so "not back" is missing from
  // its rows. SHIFT moves the parameters down by one: P x y first shows "P x", then "x y" with %2
  // empty.
  const std::vector<BatchCase> cases = {
      {"GOTO end\r\nECHO skipped\r\n:end\r\nECHO done", {"done", ""}},
      {"goto :LABELLONGER\r\nECHO skipped\r\n:labellon\r\nECHO eight letters count",
       {"eight letters count"}},
      {"GOTO nowhere\r\nECHO after", {"Label not found", ""}},
      {":top\r\nIF \"%X%\"==\"x\" GOTO out\r\nSET X=x\r\nGOTO top\r\n:out\r\nECHO looped",
       {"looped"}},
      {"sh -c \"exit 3\"\r\nIF ERRORLEVEL 3 ECHO three\r\nIF ERRORLEVEL 4 ECHO four\r\n"
       "IF NOT ERRORLEVEL 4 ECHO below four",
       {"three", "below four", ""}},
      {"IF ERRORLEVEL x ECHO a\r\nIF ERRORLEVEL 1\r\nIF a= ECHO b",
       {"Syntax error", "Syntax error", "Syntax error"}},
      {"IF EXIST readme.txt ECHO yes\r\nIF NOT EXIST nosuch ECHO no file\r\n"
       "IF EXIST OUT\\SECRET.TXT ECHO leak\r\nIF EXIST *.TXT ECHO some",
       {"yes", "no file", "some", ""}},
      {"SET X=abc\r\nIF %X%==abc ECHO same\r\nIF NOT \"%1\"==\"\" ECHO has\r\n"
       "IF \"%1\" == \"\" ECHO empty",
       {"same", "empty", ""}},
      {"CALL A first", {"a1", "b one two", "a2 first", ""}},
      {"A first\r\nECHO not back", {"a1", "b one two", "a2 first", ""}},
      {"CALL P x y", {"P x", "x y", ""}},
      {"HELLO\r\nPATH C:\\TOOLS\r\nCALL hello\r\nPATH\r\nPATH ;\r\nPATH",
       {"Bad command or file name", "hello from hello", "PATH=C:\\TOOLS", "No Path"}},
      {"FOR %%F IN (a b,c) DO ECHO item %%F", {"item a", "item b", "item c", ""}},
      {"FOR %%F IN (*.TXT *.BAT) DO ECHO %%F", {"README.TXT", "A.BAT", "B.BAT", "P.BAT", ""}},
      {"FOR %%F IN (OUT\\*.*) DO ECHO %%F\r\nECHO end", {"end"}},
      {"FOR %F IN (a) DO ECHO %F\r\nFOR %%F IN a DO ECHO x\r\nFOR %%F IN (a) ECHO x",
       {"Syntax error", "Syntax error", "Syntax error"}},
      {"FOR %%F IN (a) DO FOR %%G IN (b) DO ECHO x", {"FOR cannot be nested", ""}},
      {"SET Name=value\r\nECHO %NAME% and %name%, 100%% %UNSET% %1.\r\nSET NAME=\r\nECHO [%NAME%]",
       {"value and value, 100%  .", "[]", ""}},
      {"IF \"%UNSET%\"==\"\" ECHO unset is empty\r\nSET P=%PATH%;C:\\TOOLS\r\nECHO %P%",
       {"unset is empty", ";C:\\TOOLS", ""}},
      {"SET\r\nSET X", {"COMSPEC=C:\\COMMAND.COM", "PROMPT=$P$G", "Syntax error"}},
      {"SET UP=..\\..\\..\r\nTYPE %UP%\\README.TXT\r\nSET OUT=OUT\r\nTYPE %OUT%\\SECRET.TXT",
       {"read me", "File not found - OUT\\SECRET.TXT"}},
      {"ECHO OFF\r\n@ECHO\r\n@ECHO ON\r\nECHO", {"ECHO is off", "ECHO is on"}},
      {"REM ECHO no\r\nECHO. \r\nVER", {"", "", "ZEB-DOS Version 6.22"}},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.lines);
    // A new machine per case, so variables, the path and the error level set by one script cannot
    // affect the next.
    BatchDrive d;
    d.m.RunLines(c.lines);
    const std::vector<std::string> rows = d.m.Rows();
    EXPECT_EQ(
        std::vector<std::string>(rows.begin(), rows.begin() + static_cast<long>(c.shown.size())),
        c.shown);
  }
}

TEST(BatchLanguage, ASubstitutedValueIsOnlyDataForTheHostProgram) {
  BatchDrive d;
  // The first printf gets four arguments, split at blanks only, and repeats its format for each:
  // "a;touch,", "INJECTED,", "$(touch," and "SUBST),". FOR does split its list at the semicolon,
  // so the second printf runs twice and appends "x" and "touch". Had a host shell read the line,
  // touch would have created the files checked below.
  d.m.RunLines(
      "SET X=a;touch INJECTED $(touch SUBST)\r\nprintf %%s, %X% > OUT.TXT\r\n"
      "FOR %%F IN (x;touch) DO printf %%F >> OUT.TXT\r\n");
  EXPECT_FALSE(fs::exists(d.m.pc.CFolder() / "INJECTED"));
  EXPECT_FALSE(fs::exists(d.m.pc.CFolder() / "SUBST"));
  EXPECT_EQ(d.m.pc.ReadHostFile("OUT.TXT"), "a;touch,INJECTED,$(touch,SUBST),xtouch");
}

// The host shell reads a line only where the line names it; the pipe and
// redirection are the interpreter's own, and the environment commands keep
// the shell's characters as data.
TEST(BatchLanguage, OnlyLinesNamingTheShellAreTheShells) {
  BatchDrive d;
  d.m.RunLines(
      "sh -c \"date > DATE.TXT; echo done >> DATE.TXT\"\r\n"
      "type README.TXT | wc -l > TYPE.TXT\r\n"
      "sh -c \"if [ -f README.TXT ]; then echo yes > IF.TXT; fi\"\r\n"
      "sh -c \"for f in A B; do printf $f >> FOR.TXT; done\"\r\n"
      "sh -c \"set -e; echo set > SET.TXT\"\r\n"
      "IF EXIST README.TXT sh -c \"mkdir -p NEW/DEEP && touch NEW/DEEP/MADE\"\r\n"
      "PATH C:\\TOOLS;C:\\BIN\r\nPROMPT $P$G\r\nSET X=a;b&c$d\r\n"
      "PATH\r\nSET\r\n");
  const std::string date = d.m.pc.ReadHostFile("DATE.TXT");
  // The date's text depends on the host, so only a minimum length and the line written after it
  // are checked.
  EXPECT_TRUE(date.size() > 10 && date.ends_with("done\n")) << date;  // the host's date first
  EXPECT_EQ(d.m.pc.ReadHostFile("TYPE.TXT"), "1\n");
  EXPECT_EQ(d.m.pc.ReadHostFile("IF.TXT"), "yes\n");
  EXPECT_EQ(d.m.pc.ReadHostFile("FOR.TXT"), "AB");
  EXPECT_EQ(d.m.pc.ReadHostFile("SET.TXT"), "set\n");
  EXPECT_TRUE(fs::exists(d.m.pc.CFolder() / "NEW/DEEP/MADE"));
  const std::vector<std::string> rows = d.m.Rows();
  // The earlier lines print nothing on the page, so these rows come from the last two commands:
  // one from PATH, then four from SET. That is why the PATH line appears twice. X keeps its
  // semicolon, ampersand and dollar sign.
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 5),
            (std::vector<std::string>{"PATH=C:\\TOOLS;C:\\BIN", "COMSPEC=C:\\COMMAND.COM",
                                      "PROMPT=$P$G", "PATH=C:\\TOOLS;C:\\BIN", "X=a;b&c$d"}));
}

TEST(BatchLanguage, HostCommandsKeepTheirPercentSigns) {
  BatchDrive d;
  // Doubled signs become single ones, so printf gets the format %d%s with 5 and %H%M as arguments.
  // H is not set, yet %H% stays as typed, unlike in the ECHO cases above, where an unset name
  // becomes empty.
  d.m.RunLines("printf %%d%%s 5 %H%M > OUT.TXT\r\n");
  EXPECT_EQ(d.m.pc.ReadHostFile("OUT.TXT"), "5%H%M");
}

TEST(BatchLanguage, BatchFilesCallingEachOtherStopAtTheDepthLimit) {
  BatchDrive d;
  d.m.pc.WriteHostFile("X.BAT", "CALL Y\r\n");
  d.m.pc.WriteHostFile("Y.BAT", "CALL X\r\n");
  d.m.pc.backend.KeepPowerAfterScript(true);
  d.m.RunLines("X");
  // Neither file echoes anything, so the message must be on the very first row.
  EXPECT_EQ(d.m.Rows().at(0),
            "Batch files nested too deeply: more than 32 CALLs; the batch job ends");
}

// Reaching the limit ends the whole job, not just the innermost file: neither the line after the
// inner CALL nor the one after the outer CALL may run. RowShowing gives 0 for text that is not on
// the page.
TEST(BatchLanguage, ASelfCallingBatchFileStopsAtTheDepthLimit) {
  BatchDrive d;
  d.m.pc.WriteHostFile("SELF.BAT", "ECHO deeper\r\nCALL SELF\r\nECHO never back\r\n");
  d.m.pc.backend.KeepPowerAfterScript(true);  // it is busy long enough to reach idle points
  d.m.RunLines("CALL SELF\r\nECHO the job ended");
  EXPECT_NE(d.m.RowShowing("Batch files nested too deeply: more than 32 CALLs"), 0);
  EXPECT_EQ(d.m.RowShowing("never back"), 0);
  EXPECT_EQ(d.m.RowShowing("the job ended"), 0);
  int calls = 0;
  // Each comparison adds 0 or 1, so this counts the logged CALL lines; the limit must be hit at
  // exactly kMaxCallDepth of them.
  for (const std::string& event : d.m.Events()) calls += event == "exec CALL SELF";
  EXPECT_EQ(calls, static_cast<int>(kMaxCallDepth));
}

TEST(BatchLanguage, PauseWaitsForAKeyAndCtrlCThereAsksToEndTheBatch) {
  struct PauseCase {
    std::string script;
    std::vector<std::string> shown;
  };
  // An ordinary key goes on with the next line. After Ctrl+C, Y ends the batch, and the blank last
  // row proves that "after" was not printed; N carries on behind the PAUSE.
  const std::vector<PauseCase> cases = {
      {"key \"x\"\n", {"Press any key to continue . . .", "after"}},
      {"key ctrl+c y\n",
       {"Press any key to continue . . .", "^C", "Terminate batch job (Y/N)?Y", ""}},
      {"key ctrl+c n\n",
       {"Press any key to continue . . .", "^C", "Terminate batch job (Y/N)?N", "after"}},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.script);
    Machine m;
    m.pc.Script(c.script);
    m.pc.backend.KeepPowerAfterScript(true);
    m.RunLines("PAUSE\r\nECHO after\r\n");
    const std::vector<std::string> rows = m.Rows();
    EXPECT_EQ(
        std::vector<std::string>(rows.begin(), rows.begin() + static_cast<long>(c.shown.size())),
        c.shown);
  }
}

TEST(BatchLanguage, CtrlCBetweenLinesAsksAndTakesTheKeysTypedBeforeIt) {
  Machine m;
  // "a" and "b" come before the break and are dropped, \x03 is Ctrl+C, "y" answers the question
  // and "c" must stay in the buffer. The escape ends before the "y" because that is no hexadecimal
  // digit; a letter from a to f there would become part of it.
  m.TypeAhead("ab\x03yc");
  m.RunLines("ECHO one\r\nECHO two\r\n");
  EXPECT_EQ(m.Rows().at(0), "^C");
  EXPECT_EQ(m.Rows().at(1), "Terminate batch job (Y/N)?Y");
  // The break is noticed before the first line runs, so not even "one" is shown.
  EXPECT_EQ(m.RowShowing("one"), 0);
  ASSERT_EQ(m.pc.machine.Input().keys.size(), 1u);  // typed after the break
  EXPECT_EQ(m.pc.machine.Input().keys.front().ascii, 'c');
}

// The menu's batch lines (ZEBSTART, the launch and exit contents) never pass
// an idle point of the interpreter's own, so headless runs stay as they were.
TEST(BatchLanguage, ABatchThatWaitsSomewhereNeverIdlesBetweenItsLines) {
  Machine m([] { return 0; });
  m.pc.backend.KeepPowerAfterScript(true);
  int idles = 0;
  // Counts each idle call the backend gets, so it has to be in place before the lines run.
  m.pc.backend.SetIdleHook([&](Pc&) { ++idles; });
  m.RunLines(
      "ZEBSTART\r\nC:\r\nCD\\                     \r\ntrue\r\nC:\r\nCD\\ZEB\\MENU\r\nREM\r\n");
  EXPECT_EQ(idles, 0);
}

// A batch file that chains to itself (ZEBMENU.BAT holding only ZEBMENU), or
// A going on in B going on in A, runs until the PC is switched off or Ctrl+C
// ends it. (A CALLing B CALLing A ends at the depth limit.)
struct LoopCase {
  // `name` labels failures in the trace; `files` maps a path on the host side of drive C to the
  // file's content.
  const char* name;
  std::map<std::string, std::string> files;
};

// Both loops start at ZEBMENU.BAT when the machine boots. They go on without CALL, so no nesting
// builds up and the depth limit cannot end them.
const std::vector<LoopCase> kLoops = {
    {"self-chaining", {{"ZEB/MENU/ZEBMENU.BAT", "ZEBMENU\r\n"}}},
    {"A chains to B, B to A",
     {{"ZEB/MENU/ZEBMENU.BAT", "A\r\n"}, {"ZEB/MENU/A.BAT", "B\r\n"}, {"ZEB/MENU/B.BAT", "A\r\n"}}},
};

TEST(BatchLoop, EndsWhenThePowerGoesOff) {
  for (const LoopCase& loop : kLoops) {
    SCOPED_TRACE(loop.name);
    Machine m;
    for (const auto& [name, content] : loop.files) m.pc.WriteHostFile(name, content);
    // Power is not kept on after the script here, so the end of the two-second wait switches the
    // PC off and Boot leaves by PowerOff.
    m.pc.Script("wait 2\n");
    EXPECT_THROW(m.interpreter.Boot(), PowerOff);
    // Shows that the loop was still running when the script ended and had not stopped by itself
    // earlier.
    EXPECT_GE(m.pc.backend.Uptime(), 2.0);
    EXPECT_EQ(m.pc.ReadHostFile("ZEB/MENU/ZEBMENU.BAT"), loop.files.at("ZEB/MENU/ZEBMENU.BAT"));
  }
}

TEST(BatchLoop, CtrlCAsksAndYEndsItAtThePrompt) {
  for (const LoopCase& loop : kLoops) {
    SCOPED_TRACE(loop.name);
    Machine m;
    for (const auto& [name, content] : loop.files) m.pc.WriteHostFile(name, content);
    // The first break is answered with N and the loop must go on, which the second break proves by
    // finding it still running. Ctrl+Pause has to act like Ctrl+C. After Y the prompt appears, and
    // the typed "exit" lets Boot return.
    m.pc.Script(
        "wait 1\nkey ctrl+c\nwait 1\nkey n\nwait 1\nkey ctrl+pause\nkey y\nkey \"exit\" enter\n");
    // Without this the power would go off at the end of the script and Boot would throw instead of
    // returning.
    m.pc.backend.KeepPowerAfterScript(true);
    m.interpreter.Boot();  // the prompt's EXIT ends the boot
    const std::vector<std::string> rows = m.Rows();
    // The answers are typed in small letters and shown as capitals. The blank sixth row checks
    // that nothing follows the exit.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6),
              (std::vector<std::string>{"^C", "Terminate batch job (Y/N)?N", "^C",
                                        "Terminate batch job (Y/N)?Y", "C:\\ZEB\\MENU>exit", ""}));
  }
}

}  // namespace
}  // namespace zeb
