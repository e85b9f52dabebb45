// SPDX-License-Identifier: GPL-2.0-or-later
// A program of a batch file that fails keeps the page: one line saying how
// it ended, and a wait for a key of at most ten seconds; one that succeeds,
// and every typed command, go on at once.
#include <gtest/gtest.h>

#include <string>

#include "support/interpreter_machine.h"

namespace zeb {
namespace {

struct PauseCase {
  const char* line;
  const char* shown;  // the last line on the page, or "" for no pause
};

TEST(FailurePause, AFailedProgramOfABatchFileWaitsForAKey) {
  const PauseCase cases[] = {
      {"sh -c \"exit 3\"", "Program ended with exit status 3 - press any key"},
      {"sh -c \"kill -TERM $$\"", "Program ended by signal 15 - press any key"},
      {"zeb_no_such_program", "Press any key to continue . . ."},
      {"true", ""},
  };
  for (const PauseCase& c : cases) {
    test::Machine m;
    m.interpreter.SetFailurePause(CommandInterpreter::FailurePause::On);
    m.pc.Script("wait 30\n");  // time passes, and no key comes
    const double start = m.pc.backend.Uptime();
    m.RunLines(std::string(c.line) + "\r\nECHO next\r\n");
    const double waited = m.pc.backend.Uptime() - start;
    if (*c.shown == '\0') {
      EXPECT_EQ(m.RowShowing("press any key"), 0) << c.line;
      EXPECT_LT(waited, 1) << c.line;
    } else {
      const int row = m.RowShowing(c.shown);
      ASSERT_GT(row, 0) << c.line;
      EXPECT_EQ(m.RowShowing("next"), row + 1) << c.line;  // after the wait, not before
      EXPECT_GE(waited, 10) << c.line;                     // no key came: the longest wait
      EXPECT_LT(waited, 11) << c.line;
    }
  }
}

TEST(FailurePause, AKeyEndsTheWaitAndTypedLinesAndTheSettingOffNeverWait) {
  test::Machine m;
  m.interpreter.SetFailurePause(CommandInterpreter::FailurePause::On);
  m.TypeAhead("x");
  const double start = m.pc.backend.Uptime();
  m.RunLines("sh -c \"exit 1\"\r\n");
  EXPECT_LT(m.pc.backend.Uptime() - start, 1);

  m.interpreter.RunCommand("sh -c \"exit 2\"");  // a line of its own, as typed
  EXPECT_EQ(m.RowShowing("exit status 2"), 0);

  test::Machine off;  // as --no-failure-pause leaves it
  off.RunLines("sh -c \"exit 1\"\r\n");
  EXPECT_EQ(off.RowShowing("press any key"), 0);
}

}  // namespace
}  // namespace zeb
