// SPDX-License-Identifier: GPL-2.0-or-later
// The menu keeps its timing when idle points sleep as long as the window's
// do (until the clock's next second, a sleep's end, a blink phase, or 10 ms
// with a button held) instead of stepping 10 ms at a time: the clock shows
// every second, the screen saver starts in the same tick, a drag passes the
// same lines and a tone sweep lasts as long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/widgets/clock.h"
#include "menu/widgets/drawing.h"
#include "pc/host/idle_wake.h"
#include "support/menu_fixture.h"

namespace zeb {
namespace {

using test::MenuInstall;
using test::MenuOptions;
using test::RunMenu;
using test::TestPc;

constexpr double kTick = 1 / kTimerTicksPerSecond;
// A window's sleep ends at most a tick and its margin after the fixed steps
// see a change (plus the microsecond the virtual clock rounds up).
constexpr double kLate = kTick + kWakeMargin + 1e-5;
constexpr TimeSteps kBothSteps[] = {TimeSteps::Fixed, TimeSteps::AsTheWindowSleeps};

// Idle hooks run after the idle point's sleep, so what a hook sees new was
// drawn by the pass that followed the previous idle point, at its uptime.
class PassClock {
 public:
  explicit PassClock(TestPc& pc) : pc_(pc) {}
  // The uptime of the pass that ran before this idle point; call once per hook.
  double LastPass() {
    const double pass = last_;
    last_ = pc_.backend.Uptime();
    return pass;
  }

 private:
  TestPc& pc_;
  double last_ = 0;
};

struct Moment {
  std::string shown;
  double uptime = 0;
};

// The clock's texts in the order they appeared, each with its first uptime.
std::vector<Moment> ClockMoments(TimeSteps steps) {
  TestPc pc;
  MenuInstall install(pc);
  pc.backend.SetTimeSteps(steps);
  std::vector<Moment> seen;
  PassClock passes(pc);
  pc.backend.SetIdleHook([&](Pc&) {
    const double pass = passes.LastPass();
    const std::string time = pc.TextRow(2).substr(36, 8);
    if (seen.empty() || seen.back().shown != time) seen.push_back({time, pass});
  });
  RunMenu(pc, "mouse 200 200\nwait 6.5");
  return seen;
}

TEST(WindowTimingTest, TheClockShowsEverySecondWithinATick) {
  const std::vector<Moment> fixed = ClockMoments(TimeSteps::Fixed);
  const std::vector<Moment> window = ClockMoments(TimeSteps::AsTheWindowSleeps);
  ASSERT_GE(fixed.size(), 7u);
  ASSERT_EQ(window.size(), fixed.size());
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    EXPECT_EQ(window[i].shown, fixed[i].shown) << i;
    EXPECT_NEAR(window[i].uptime, fixed[i].uptime, kLate) << fixed[i].shown;
  }
}

// The uptime at which the saver blanked the page.
std::optional<double> SaverStart(TimeSteps steps, const char* script) {
  TestPc pc;
  MenuInstall install(pc);
  MenuOptions options;
  options.screenSavers = "ON";
  install.SetOptions(options);
  pc.backend.SetTimeSteps(steps);
  std::optional<double> blank;
  PassClock passes(pc);
  pc.backend.SetIdleHook([&](Pc& machine) {
    const double pass = passes.LastPass();
    if (!blank && !machine.MouseCursorVisible() && pc.Pixel(320, 88) == colour::kBlack &&
        pc.Pixel(600, 20) == colour::kBlack) {
      blank = pass;
    }
  });
  RunMenu(pc, script);
  return blank;
}

TEST(WindowTimingTest, TheScreenSaverStartsInTheSameTick) {
  for (const char* script : {"mouse 200 200\nwait 125",
                             "mouse 200 200\nwait 30.37\nmouse 210 200\n"
                             "wait 125"}) {
    const std::optional<double> fixed = SaverStart(TimeSteps::Fixed, script);
    const std::optional<double> window = SaverStart(TimeSteps::AsTheWindowSleeps, script);
    ASSERT_TRUE(fixed && window) << script;
    EXPECT_NEAR(*window, *fixed, kLate) << script;
  }
}

// The yellow group lines of a drag with the left button held.
std::vector<std::vector<int>> DragSelections(TimeSteps steps) {
  TestPc pc;
  MenuInstall install(pc);
  install.SetGroup(2, "Games", "1");
  install.SetGroup(3, "Tools", "1");
  install.SetGroup(5, "Office", "1");
  pc.backend.SetTimeSteps(steps);
  std::vector<std::vector<int>> seen;
  pc.backend.SetIdleHook([&](Pc&) {
    std::vector<int> yellow;
    for (int k = 1; k <= 15; ++k) {
      if (test::GroupLamp(pc, k) == lamp::kYellow) yellow.push_back(k);
    }
    if (seen.empty() || seen.back() != yellow) seen.push_back(yellow);
  });
  RunMenu(pc,
          "mouse 100 125\nbuttons 1\nwait 0.05\nmouse 100 141\nwait 0.05\nmouse 100 157\n"
          "wait 0.05\nmouse 100 173\nwait 0.05\nmouse 100 141\nwait 0.2\nbuttons 0\nwait 1.5");
  return seen;
}

TEST(WindowTimingTest, ADragWithTheButtonHeldPassesTheSameLines) {
  const std::vector<std::vector<int>> fixed = DragSelections(TimeSteps::Fixed);
  EXPECT_GE(fixed.size(), 4u);
  EXPECT_EQ(DragSelections(TimeSteps::AsTheWindowSleeps), fixed);
}

TEST(WindowTimingTest, ToneSweepsAndSleepsLastAsLong) {
  std::vector<double> lengths;
  for (TimeSteps steps : kBothSteps) {
    TestPc pc;
    pc.backend.SetTimeSteps(steps);
    pc.backend.KeepPowerAfterScript(true);
    pc.machine.SetGraphicsMode();
    std::string lastTime;
    pc.backend.Advance(0.93);  // the sweep spans a clock second
    const double start = pc.backend.Uptime();
    PlaySweep(pc.machine, lastTime);
    pc.machine.SleepSeconds(1.5);
    lengths.push_back(pc.backend.Uptime() - start);
  }
  EXPECT_NEAR(lengths[0], 0.367 + 1.5, 0.01);
  EXPECT_NEAR(lengths[1], lengths[0], 1e-4);
}

}  // namespace
}  // namespace zeb
