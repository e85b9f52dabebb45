// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/event_log.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace zeb {
namespace {

using test::TestPc;

TEST(EventLog, StampsEachEventWithVirtualSecondsToThreeDecimals) {
  TestPc pc;
  pc.backend.KeepPowerAfterScript(true);
  pc.machine.Sound(440, 9.1);
  pc.machine.Beep();
  pc.backend.Advance(1234.5678);
  pc.machine.Log().Write("poweroff");
  EXPECT_EQ(pc.log.Lines(),
            (std::vector<std::string>{"0.000 tone 440 9.1", "0.500 beep", "1235.318 poweroff"}));
}

TEST(EventLog, WritesEveryByteOfALineToItsFile) {
  test::TempFolder folder;
  const std::string path = (folder.path() / "events.log").string();
  {
    EventLog log;
    log.OpenFile((folder.path() / "first.log").string());
    log.OpenFile(path);  // the second file replaces the first
    log.Write(std::string("exec A\0B", 8));
    log.Write("poweroff");
  }
  EXPECT_EQ(test::Bytes(path), std::string("0.000 exec A\0B\n0.000 poweroff\n", 30));
  EXPECT_EQ(test::Bytes(folder.path() / "first.log"), "");
}

// A batch file looping for ever must not fill the disk: past a burst, lines
// are left out while they come faster than the rate, with notes saying so.
TEST(EventLog, CapsItsGrowthWithANoteAndCountsWhatItLeftOut) {
  EventLog log(LogRate{3, 2, 60});
  log.KeepLines();
  double now = 0;
  log.SetClock([&now] { return now; });
  const auto write = [&](double at, int from, int to) {
    now = at;
    for (int i = from; i <= to; ++i) log.Write("exec " + std::to_string(i));
  };
  const std::string note =
      "log: more than 3 lines in a burst; lines are left out while more than 2 a second come";
  write(0, 1, 6);      // three written, three left out
  write(1, 7, 9);      // two more lines' worth: 7 and 8; no summary within the minute
  write(61, 10, 10);   // the budget is full again: the summary comes first
  write(122, 11, 11);  // a minute without a line left out ends the flood
  write(122, 12, 20);  // a new flood gets its own note
  log.Write("poweroff", LogLimit::Always);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{
                "0.000 exec 1", "0.000 exec 2", "0.000 exec 3", "0.000 " + note, "1.000 exec 7",
                "1.000 exec 8", "61.000 log: 4 line(s) left out", "61.000 exec 10",
                "122.000 exec 11", "122.000 exec 12", "122.000 exec 13", "122.000 " + note,
                "122.000 log: 7 line(s) left out", "122.000 poweroff"}));
}

// A loop logging for ever grows the log by the rate, not by what it does.
TEST(EventLog, AFloodGrowsTheLogByTheRateOnly) {
  EventLog log(LogRate{100, 20, 60});
  log.KeepLines();
  double now = 0;
  log.SetClock([&now] { return now; });
  for (int step = 0; step < 600 * 200; ++step) {  // ten minutes of 200 lines a second
    now = step / 200.0;
    log.Write("exec ZEBMENU");
  }
  EXPECT_LE(log.Lines().size(), 100u + 600u * 20u + 10u + 2u);
  EXPECT_GE(log.Lines().size(), 100u + 599u * 20u);
}

}  // namespace
}  // namespace zeb
