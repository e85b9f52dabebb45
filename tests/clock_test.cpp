// SPDX-License-Identifier: GPL-2.0-or-later
// The title-bar clock and date, the refresh rule and the tone sweep.
#include "menu/widgets/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/widgets/drawing.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

TEST(MonthText, TableAndRefusals) {
  const char* names[] = {"   January ", "  February ", "     March ", "     April ",
                         "       May ", "      June ", "      July ", "    August ",
                         " September ", "   October ", "  November ", "  December "};
  for (int month = 1; month <= 12; ++month) {
    const std::string digits = (month < 10 ? "0" : "") + std::to_string(month);
    EXPECT_EQ(MonthText(digits), names[month - 1]) << digits;
    EXPECT_EQ(MonthText(digits).size(), 11u);
  }
  for (const char* bad : {"00", "13", "1", "1 ", "ab", "", "001", "-1"}) {
    EXPECT_EQ(MonthText(bad), "") << bad;
  }
}

std::vector<std::string> Tones(const test::TestPc& pc) {
  std::vector<std::string> tones;
  for (const std::string& line : pc.log.Lines()) {
    const auto at = line.find(" tone ");
    if (at != std::string::npos) tones.push_back(line.substr(at + 1));
  }
  return tones;
}

class ClockTest : public ::testing::Test {
 protected:
  explicit ClockTest(LocalTime start = {1995, 3, 7, 9, 5, 3}) : pc({start, 2}) {
    pc.backend.KeepPowerAfterScript(true);
    pc.machine.SetGraphicsMode();
    DrawSunkenPanel(pc.machine, 8, 3, 631, 19);
  }
  std::string Cells(int row, int first, int last) const {
    return pc.TextRow(row).substr(first - 1, last - first + 1);
  }
  test::TestPc pc;
};

TEST_F(ClockTest, ShowClockDrawsTimeDateAndYearButNeverColumn74) {
  pc.machine.FillBox(8 * 73, 8, 8 * 74 - 1, 15, 9);  // mark the cell of column 74
  std::string last;
  ShowClock(pc.machine, last);
  EXPECT_EQ(last, "09:05:03");
  EXPECT_EQ(Cells(2, 37, 44), "09:05:03");
  EXPECT_EQ(Cells(2, 60, 73), "     March 07,");
  EXPECT_EQ(Cells(2, 75, 78), "1995");
  for (int y = 8; y <= 15; ++y) {
    for (int x = 8 * 73; x < 8 * 74; ++x) ASSERT_EQ(pc.Pixel(x, y), 9) << x << "," << y;
  }
  EXPECT_EQ(pc.machine.CurrentForeground(), 4);
  EXPECT_EQ(pc.machine.CursorRow(), 3);
  EXPECT_EQ(pc.machine.CursorColumn(), 1);
}

TEST_F(ClockTest, RefreshRedrawsOnlyWhenTheTimeTextChanged) {
  std::string last = "09:05:03";
  const auto changes = pc.machine.Changes();
  RefreshClock(pc.machine, last);
  EXPECT_EQ(pc.machine.Changes(), changes);
  EXPECT_EQ(Cells(2, 37, 44), "        ");
  pc.backend.Advance(1);
  RefreshClock(pc.machine, last);
  EXPECT_EQ(last, "09:05:04");
  EXPECT_EQ(Cells(2, 37, 44), "09:05:04");
}

class MidnightClockTest : public ClockTest {
 protected:
  MidnightClockTest() : ClockTest({1995, 12, 31, 23, 59, 59}) {}
};

TEST_F(MidnightClockTest, DateTurnsWithTheTime) {
  std::string last;
  ShowClock(pc.machine, last);
  const std::string gap(15, ' ');  // columns 45 to 59
  EXPECT_EQ(Cells(2, 37, 78), "23:59:59" + gap + "  December 31, 1995");
  pc.backend.Advance(1);
  RefreshClock(pc.machine, last);
  EXPECT_EQ(Cells(2, 37, 78), "00:00:00" + gap + "   January 01, 1996");
}

TEST_F(ClockTest, SweepPlays36RisingTonesAfterDrawingAnEmptyClock) {
  std::string clockAtFirstTone;
  pc.backend.SetIdleHook([&](Pc&) {
    if (clockAtFirstTone.empty()) clockAtFirstTone = Cells(2, 37, 44);
  });
  std::string last;
  PlaySweep(pc.machine, last);
  EXPECT_EQ(clockAtFirstTone, "09:05:03");
  const std::vector<std::string> tones = Tones(pc);
  ASSERT_EQ(tones.size(), 36u);
  for (int i = 0; i < 36; ++i) {
    const int hertz = 600 + 40 * i;
    char expected[64];
    std::snprintf(expected, sizeof expected, "tone %d %g", hertz, hertz / 7000.0);
    EXPECT_EQ(tones[i], expected);
  }
  // 6.69 ticks of 1/18.2 s.
  EXPECT_NEAR(pc.backend.Uptime(), 6.6857 / 18.2, 0.001);
}

TEST_F(ClockTest, SweepKeepsTheClockRunning) {
  pc.backend.Advance(0.9);  // the second turns during the 0.37 s sweep
  std::string last = "09:05:03";
  PlaySweep(pc.machine, last);
  EXPECT_EQ(last, "09:05:04");
  EXPECT_EQ(Cells(2, 37, 44), "09:05:04");
}

}  // namespace
}  // namespace zeb
