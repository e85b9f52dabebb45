// SPDX-License-Identifier: GPL-2.0-or-later
// BREAK, VERIFY, TRUENAME, LH/LOADHIGH, COMMAND and the weekday of $D.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/interpreter_machine.h"

namespace zeb {
namespace {

using test::Machine;

// `lines` holds the commands to run, parted by CR LF, and `shown` the text expected in the first
// screen rows, one string a row.
struct ShellCase {
  const char* lines;
  std::vector<std::string> shown;
};

TEST(ShellCommands, ShowSetAndRunAsCommandComDid) {
  const std::vector<ShellCase> cases = {
      {"BREAK", {"BREAK is off"}},
      {"BREAK ON\r\nbreak", {"BREAK is on"}},
      {"BREAK ON\r\nBREAK off\r\nBREAK", {"BREAK is off"}},
      {"BREAK MAYBE", {"Must specify ON or OFF"}},
      {"VERIFY", {"VERIFY is off"}},
      {"VERIFY ON\r\nVERIFY", {"VERIFY is on"}},
      {"VERIFY 1", {"Must specify ON or OFF"}},
      {"TRUENAME", {"C:\\"}},
      {"CD SUB\r\nTRUENAME ..\\sub\\.\\x.txt", {"C:\\SUB\\X.TXT"}},
      {"TRUENAME \\SUB\\..\\..\\A.TXT", {"C:\\A.TXT"}},
      {"TRUENAME NOSUCH\\X.TXT", {"Path not found"}},
      {"TRUENAME D:X.TXT", {"Invalid drive specification"}},
      {"LH /L:1,16384 /S ECHO hi", {"hi"}},
      {"LOADHIGH ECHO 100%%", {"100%"}},
      {"LH", {"Required parameter missing"}},
      {"COMMAND /C ECHO 100%%", {"100%"}},
      // The shell's variables are its own; a batch file it runs comes back.
      {"COMMAND /C SET X=1\r\nIF \"%X%\"==\"\" ECHO unset", {"unset"}},
      {"COMMAND /C SUB\\INNER\r\nECHO back", {"inner", "back"}},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE(c.lines);
    // Each case gets a new machine, so BREAK ON or CD SUB in one case cannot colour the next.
    Machine m;
    // Written for every case: its path also provides the SUB folder that the CD and TRUENAME cases
    // walk through.
    m.pc.WriteHostFile("SUB/INNER.BAT", "@ECHO inner\r\n");
    m.RunLines(c.lines);
    const std::vector<std::string> rows = m.Rows();
    // Only as many rows as the case lists are compared; whatever stands below them is ignored.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + c.shown.size()), c.shown);
  }
}

TEST(ShellCommands, PromptDateShowsTheWeekday) {
  Machine m;
  // The keys are scripted before the shell runs. The first line changes the prompt, so "exit" is
  // typed behind the new one and shares a row with the date and the >.
  m.pc.Script("key \"PROMPT $D$G\" enter\nkey \"exit\" enter\n");
  m.interpreter.RunCommand("");
  EXPECT_NE(m.RowShowing("Sun 01-01-1995>exit"), 0);
}

}  // namespace
}  // namespace zeb
