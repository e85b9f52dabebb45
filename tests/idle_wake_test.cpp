// SPDX-License-Identifier: GPL-2.0-or-later
// The sleeps of the window's idle points: they end just after the clock's next
// second (for the time of day and the tick counter alike), a sleep or tone, a
// blink phase, and stay short while a button is held or keys are being read.
#include "pc/host/idle_wake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pc/render/text_blink.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

using test::TestPc;

constexpr double kTick = 1 / kTimerTicksPerSecond;

TEST(IdleWakeTest, ASleepToTheNextClockSecondEndsWithThatSecondDue) {
  // Start times and offsets into their second, including whole seconds that
  // fall on a tick (multiples of 5 s), the last second of a minute and of the day.
  const struct {
    LocalTime start;
    double offset;
  } cases[] = {
      {{1995, 1, 1, 9, 0, 0}, 0},        {{1995, 1, 1, 9, 0, 0}, 0.5},
      {{1995, 1, 1, 9, 0, 4}, 0.999},    {{1995, 1, 1, 9, 0, 4}, 0.9999},
      {{1995, 1, 1, 9, 0, 9}, 0.96},     {{1995, 1, 1, 9, 59, 59}, 0.3},
      {{1995, 1, 1, 23, 59, 58}, 0.99},  {{1995, 1, 1, 0, 0, 0}, 0.02},
      {{1995, 1, 1, 12, 34, 56}, 0.125},
  };
  for (const auto& c : cases) {
    TestPc pc({c.start});
    pc.backend.Advance(c.offset);
    const std::string before = pc.machine.TimeOfDay();
    const LocalTime start = pc.backend.Now();
    const double next = std::floor(start.hour * 3600 + start.minute * 60 + start.second) + 1;
    const double sleep = SecondsToNextClockSecond(pc.backend.Now());
    EXPECT_GT(sleep, 0) << before << " +" << c.offset;
    EXPECT_LE(sleep, 1 + kTick) << before << " +" << c.offset;
    pc.backend.Advance(sleep + 1e-6);  // the microsecond the virtual clock rounds off
    EXPECT_NE(pc.machine.TimeOfDay(), before) << before << " +" << c.offset;
    const double now = pc.machine.SecondsSinceMidnight();
    // A whole-second deadline is due, across midnight too.
    EXPECT_TRUE(now >= next || (next >= 86400 && now < 1)) << before << " +" << c.offset;
  }
}

TEST(IdleWakeTest, TheSleepEndsAtTheFirstOfItsReasons) {
  enum class Setup { Idle, Waiting, TextPage, ButtonHeld };
  const struct {
    Setup setup;
    double min, max;
  } cases[] = {
      // 09:00:00.4: the next second and its first tick are ~0.65 s away.
      {Setup::Idle, 0.6, 0.66},
      {Setup::Waiting, 0.02, 0.02},
      {Setup::TextPage, 0.0, 16.0 / 60 + kWakeMargin},
      {Setup::ButtonHeld, kHeldButtonPollSeconds, kHeldButtonPollSeconds},
  };
  for (const auto& c : cases) {
    TestPc pc;
    pc.machine.SetGraphicsMode();
    pc.backend.Advance(0.4);
    std::optional<double> waitLeft;
    if (c.setup == Setup::Waiting) waitLeft = 0.02;
    if (c.setup == Setup::TextPage) pc.machine.SetTextMode();
    if (c.setup == Setup::ButtonHeld) pc.machine.Mouse().Hold(1);
    const double sleep =
        IdleSleepSeconds(pc.machine, pc.backend.Now(), pc.backend.Uptime(), waitLeft);
    EXPECT_GE(sleep, c.min) << static_cast<int>(c.setup);
    EXPECT_LE(sleep, c.max) << static_cast<int>(c.setup);
  }
}

TEST(IdleWakeTest, OnTheTextPageTheSleepEndsJustAfterEachBlinkPhase) {
  for (double uptime : {0.0, 0.1, 0.2666, 0.27, 5.0, 100.01}) {
    const double sleep = SecondsToNextBlinkPhase(uptime);
    EXPECT_GT(sleep, 0) << uptime;
    EXPECT_LE(sleep, 16.0 / 60 + 1e-9) << uptime;
    EXPECT_NE(BlinkPhaseAt(uptime + sleep + kWakeMargin), BlinkPhaseAt(uptime)) << uptime;
    EXPECT_EQ(BlinkPhaseAt(uptime + sleep - kWakeMargin), BlinkPhaseAt(uptime)) << uptime;
  }
}

// While a host program runs the wait has no timer but what blinks and what
// the PC has due: bit 7 blinks only in blink mode, and a due time wakes it
// when nothing blinks.
TEST(IdleWakeTest, TheWaitForAProgramWakesOnlyForWhatBlinksOrIsDue) {
  const double uptime = 10.0;  // a blink phase starts here: the next is 16/60 s on
  const double blink = SecondsToNextBlinkPhase(uptime) + kWakeMargin;
  const struct {
    TextCursor cursor;
    TextBit7 bit7;
    std::optional<double> wakeAt;
    std::optional<double> expected;
  } cases[] = {
      {TextCursor::Hidden, TextBit7::BrightBackground, std::nullopt, std::nullopt},
      {TextCursor::Hidden, TextBit7::Blink, std::nullopt, blink},
      {TextCursor::Shown, TextBit7::BrightBackground, std::nullopt, blink},
      {TextCursor::Hidden, TextBit7::BrightBackground, uptime + 0.5, 0.5 + kWakeMargin},
      {TextCursor::Hidden, TextBit7::Blink, uptime + 0.1, 0.1 + kWakeMargin},
      {TextCursor::Hidden, TextBit7::Blink, uptime + 5, blink},
      {TextCursor::Hidden, TextBit7::BrightBackground, uptime - 1, kWakeMargin},  // overdue
  };
  for (const auto& c : cases) {
    TestPc pc;
    pc.machine.SetTextMode();
    pc.machine.SetTextCell(3, 4, TextCell{'x', 0x87});
    pc.machine.SetTextCursor(1, 1, c.cursor);
    pc.machine.SetTextBit7(c.bit7);
    pc.machine.WakeAt(c.wakeAt);
    const std::optional<double> sleep = ProgramWaitSeconds(pc.machine, uptime);
    ASSERT_EQ(sleep.has_value(), c.expected.has_value()) << c.wakeAt.value_or(-1);
    if (sleep) {
      EXPECT_NEAR(*sleep, *c.expected, 1e-9) << c.wakeAt.value_or(-1);
    }
  }
}

TEST(IdleWakeTest, KeysTypedAheadKeepThePassesComingWhileTheyAreRead) {
  InputState input;
  TypeAheadWatch watch;
  EXPECT_FALSE(watch.BeingRead(input)) << "empty buffer";
  input.keys.push_back(KeyEvent{});
  input.keys.push_back(KeyEvent{});
  EXPECT_FALSE(watch.BeingRead(input)) << "keys nobody reads (the main screen)";
  input.keys.pop_front();
  ++input.keysRead;
  EXPECT_TRUE(watch.BeingRead(input)) << "one read, one left";
  EXPECT_FALSE(watch.BeingRead(input)) << "no read since";
  input.keys.pop_front();
  ++input.keysRead;
  EXPECT_FALSE(watch.BeingRead(input)) << "the last one read";
}

}  // namespace
}  // namespace zeb
