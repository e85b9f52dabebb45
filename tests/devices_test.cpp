// SPDX-License-Identifier: GPL-2.0-or-later
// Mouse driver, keyboard, waits, virtual clock and the headless script.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "pc/power_off.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

using test::TestPc;

// The driver keeps a count, not a flag. After the reset one show makes the arrow visible, and a
// further show is not counted. Two hides then need two shows: the first leaves it hidden, the
// second brings it back.
TEST(MouseDriver, HidingNestsAndExtraShowsDoNothing) {
  TestPc pc;
  pc.machine.SetGraphicsMode();
  // Call 0 resets the driver and reports the number of buttons in bx; a PC without a mouse reports
  // 0.
  EXPECT_EQ(pc.machine.MouseCall(0).bx, 2);
  EXPECT_FALSE(pc.machine.MouseCursorVisible());  // reset hides it
  pc.machine.MouseCall(1);
  EXPECT_TRUE(pc.machine.MouseCursorVisible());
  pc.machine.MouseCall(1);  // beyond visible: nothing
  pc.machine.MouseCall(2);
  pc.machine.MouseCall(2);
  pc.machine.MouseCall(1);
  EXPECT_FALSE(pc.machine.MouseCursorVisible());
  pc.machine.MouseCall(1);
  EXPECT_TRUE(pc.machine.MouseCursorVisible());
  pc.machine.SetTextMode();  // the arrow belongs to the graphics page
  EXPECT_FALSE(pc.machine.MouseCursorVisible());
}

TEST(MouseDriver, ClampsToTheVerticalRangeAndReportsNoMouse) {
  TestPc pc;
  // Call 8 sets the vertical range, here 10 to 200. The horizontal limit is the page's own, so x =
  // 900 becomes 639.
  pc.machine.MouseCall(8, 10, 200);
  pc.machine.Mouse().MoveTo(900, 300);
  const MouseState s = pc.machine.PollMouse();
  EXPECT_EQ(s.x, 639);
  EXPECT_EQ(s.y, 200);
  pc.machine.Mouse().MoveTo(900, 0);
  EXPECT_EQ(pc.machine.PollMouse().y, 10);

  TestPc none({.mouseButtons = 0});
  EXPECT_EQ(none.machine.MouseCall(0).bx, 0);
}

TEST(Keyboard, KeysWaitInTheBufferAndASleepTakesOne) {
  TestPc pc;
  // Without this the PC would power off once its script is at an end, and PowerOff would be thrown
  // out of the test.
  pc.backend.KeepPowerAfterScript(true);
  // The braces build a string of two characters, a zero and the scan code 75, the form in which
  // DOS programs read extended keys. A plain literal would end at the zero.
  pc.machine.TypeKeys({KeyFromDos("a"), KeyFromDos(std::string{'\0', 75})});
  const double before = pc.backend.Uptime();
  pc.machine.SleepSeconds(15);  // ends at once on the waiting key and takes it
  EXPECT_EQ(pc.backend.Uptime(), before);
  // The sleep took the "a", so the extended key is now first in the buffer.
  EXPECT_EQ(pc.machine.ReadKey(), std::string({'\0', 75}));
  EXPECT_EQ(pc.machine.ReadKey(), "");
  pc.machine.SleepSeconds(2);  // nothing waiting: the whole sleep
  EXPECT_NEAR(pc.backend.Uptime() - before, 2.0, 1e-9);
}

TEST(Clock, VirtualTimeMovesOnlyInSleepsTonesAndWaits) {
  // One second before midnight on New Year's Eve, so that a single second must carry over into the
  // time, the day, the month and the year.
  TestPc pc({.start = {1995, 12, 31, 23, 59, 59}});
  pc.backend.KeepPowerAfterScript(true);
  EXPECT_EQ(pc.machine.TimeOfDay(), "23:59:59");
  EXPECT_EQ(pc.machine.Today(), "12-31-1995");
  for (int i = 0; i < 100; ++i) pc.machine.Idle();  // no wait under way: time stands
  EXPECT_EQ(pc.backend.Uptime(), 0.0);
  pc.machine.Sound(600, 18.2);  // one second of tone
  EXPECT_EQ(pc.machine.TimeOfDay(), "00:00:00");
  EXPECT_EQ(pc.machine.Today(), "01-01-1996");
  // The clock counts ticks of 1/18.2 s, about 0.055 s, so up to one tick past midnight is allowed
  // for.
  EXPECT_LT(pc.machine.SecondsSinceMidnight(), 0.06);
  ASSERT_EQ(pc.log.Lines().size(), 1u);
  // The line carries the time at which the tone began, not the time it ended, then the frequency
  // and the length in ticks.
  EXPECT_EQ(pc.log.Lines()[0], "0.000 tone 600 18.2");
}

TEST(Clock, SecondsSinceMidnightHasTickResolution) {
  TestPc pc({.start = {1995, 1, 1, 0, 0, 0}});
  pc.backend.KeepPowerAfterScript(true);
  // 0.05 s is short of the first tick at about 0.055 s, so the clock still reads 0; the further
  // 0.01 s passes it.
  pc.machine.SleepSeconds(0.05);
  EXPECT_DOUBLE_EQ(pc.machine.SecondsSinceMidnight(), 0.0);
  pc.machine.SleepSeconds(0.01);
  EXPECT_DOUBLE_EQ(pc.machine.SecondsSinceMidnight(), 1 / 18.2);
}

// Polls the mouse once per idle point and records what each poll saw.
std::vector<int> PollButtons(TestPc& pc, int polls) {
  // Kept outside the try so that the polls made before a PowerOff are still returned.
  std::vector<int> seen;
  try {
    for (int i = 0; i < polls; ++i) {
      seen.push_back(pc.machine.PollMouse().buttons);
      pc.machine.Idle();
    }
  } catch (const PowerOff&) {
  }
  return seen;
}

TEST(Script, AClickIsHeldForExactlyOnePoll) {
  TestPc pc;
  // The held value 2 is set first to show that a click reports its own buttons, 1 unless told
  // otherwise, in place of the held ones. The wait at the end keeps the PC on while the polls are
  // made.
  pc.Script("buttons 2\nclick 100 120\nclick 5 6 3\nbuttons 0\nwait 1\n");
  pc.machine.Idle();  // first idle point: buttons 2 and the first click
  const auto seen = PollButtons(pc, 10);
  // The checks below index the list, so a run cut short must stop the test here.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0], 1);  // the click
  EXPECT_EQ(seen[1], 3);  // the next click, at the next idle point
  EXPECT_EQ(seen[2], 0);  // held value 0 from then on
  // A click also moves the pointer, and it stays where the last click put it.
  EXPECT_EQ(pc.machine.PollMouse().x, 5);
}

TEST(Script, KeysLeftUnreadStayInTheBufferAndTheScriptGoesOn) {
  TestPc pc;
  pc.Script("key \"ab\" enter f1\nmouse 7 8\n");
  pc.backend.KeepPowerAfterScript(true);
  for (int i = 0; i < 1001; ++i) pc.machine.Idle();  // nobody reads keys
  // The keys are a, b, Enter and F1. They all fit into the buffer, so the script need not wait for
  // a reader before it moves the mouse.
  EXPECT_EQ(pc.machine.Input().keys.size(), 4u);
  EXPECT_EQ(pc.machine.Input().pointerX, 7);  // the script went on
  EXPECT_EQ(pc.machine.ReadKey(), "a");
  EXPECT_EQ(pc.machine.ReadKey(), "b");
  EXPECT_EQ(pc.machine.ReadKey(), "\r");
  EXPECT_EQ(pc.machine.ReadKey(), std::string({'\0', 59}));
}

// A PC that sleeps for ever takes no input: after 60 s of virtual time the
// script drops it, says so, and goes on to its end.
TEST(Script, InputNotTakenWithinAMinuteIsDroppedEvenWhileThePcSleeps) {
  const struct {
    const char* script;
    const char* message;
    double poweredOffAt;  // virtual seconds
  } cases[] = {
      {"wait 1\nclick 100 108\nquit\n", "script line 2: click not taken within 60 s, dropped", 61},
      {"key \"ab\" enter\nquit\n", "script line 1: key not taken within 60 s, dropped", 60},
  };
  // The minute runs from the moment the input is given: the click comes after a wait of 1 s, so it
  // is dropped at 61 s, the keys at 60 s. The quit after it then ends the run, which shows that
  // the script went on.
  for (const auto& c : cases) {
    TestPc pc;
    pc.Script(c.script);
    ::testing::internal::CaptureStderr();
    bool poweredOff = false;
    try {
      // The length is in ticks, 18.2 to the second. PowerOff comes out of the middle of this call,
      // since the script advances while the tone sounds.
      pc.machine.Sound(1000, 18.2 * 3600);  // an hour's tone: a sleep of the PC
    } catch (const PowerOff&) {
      poweredOff = true;
    }
    // Ends the capture begun above. PowerOff is caught before this point, so the capture is closed
    // before the next case opens its own.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(poweredOff) << c.script;
    EXPECT_NEAR(pc.backend.Uptime(), c.poweredOffAt, 0.05) << c.script;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_TRUE(pc.machine.Input().keys.empty()) << c.script;
    EXPECT_FALSE(pc.machine.Input().clickButtons.has_value()) << c.script;
  }
}

// Dropped keys take those waiting for room with them: left behind, they held
// every later typed key back behind an empty buffer.
TEST(Script, KeysTypedAfterDroppedOnesReachTheBuffer) {
  TestPc pc;
  // The text is 22 keys long, more than the 15 the PC's keyboard buffer holds, so 7 are still
  // waiting for room when the minute is up.
  pc.Script("key \"more than fifteen keys\"\nkey x\n");
  pc.backend.KeepPowerAfterScript(true);
  ::testing::internal::CaptureStderr();
  // One second more than the limit, which leaves time for the drop and for the x typed after it.
  pc.machine.Work(61);  // busy, reading no key
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("script line 1: key not taken"), std::string::npos) << errors;
  EXPECT_EQ(pc.machine.ReadKey(), "x");
  // Nothing of the dropped text may follow the x.
  EXPECT_EQ(pc.machine.ReadKey(), "");
}

TEST(Script, WaitAdvancesTimeAndTheEndPowersOff) {
  TestPc pc;
  pc.Script("wait 2.5\n");
  int idles = 0;
  try {
    // The counter goes up only after Idle returns, so the call that throws PowerOff is not
    // counted. During a wait each idle point takes 10 ms: 2.5 s make 250.
    for (;; ++idles) pc.machine.Idle();
  } catch (const PowerOff&) {
  }
  EXPECT_NEAR(pc.backend.Uptime(), 2.5, 1e-9);
  EXPECT_EQ(idles, 250);
}

TEST(Script, ErrorsNameTheirLine) {
  struct Bad {
    const char* script;
    int line;
  };
  for (const Bad& bad :
       {Bad{"mouse 1 2\n\nfly 3\n", 3}, Bad{"# c\nclick 1\n", 2}, Bad{"key \"abc\n", 1},
        Bad{"key nokey\n", 1}, Bad{"buttons 4\n", 1}, Bad{"wait x\n", 1}, Bad{"key \"\\q\"\n", 1},
        Bad{"wait 0x10\n", 1}, Bad{"wait 1e3\n", 1}, Bad{"wait inf\n", 1}, Bad{"mouse +1 2\n", 1},
        Bad{"wait .\n", 1}, Bad{"wait -\n", 1}, Bad{"expect\n", 1}, Bad{"expect \"\"\n", 1},
        Bad{"expect \"a\" 1 2\n", 1}, Bad{"expect \"a\" x\n", 1}, Bad{"expect \"a\" 3601\n", 1}}) {
    try {
      ParseScript(bad.script);
      ADD_FAILURE() << bad.script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), bad.line) << bad.script;
    }
  }
}

TEST(Script, NumbersAreDecimal) {
  const auto commands = ParseScript("wait 2.25\nmouse -3 007\nwait .5\n");
  ASSERT_EQ(commands.size(), 3u);
  // 2.25 and 0.5 have exact binary forms, so they can be compared without a tolerance.
  EXPECT_EQ(std::get<script::Wait>(commands[0].action).seconds, 2.25);
  EXPECT_EQ(std::get<script::Wait>(commands[2].action).seconds, 0.5);
  EXPECT_EQ(std::get<script::Mouse>(commands[1].action).x, -3);
  EXPECT_EQ(std::get<script::Mouse>(commands[1].action).y, 7);
}

TEST(Script, ExpectWaitsFiveSecondsUnlessTold) {
  // Two layers of escapes: the compiler leaves two backslashes in the script, and the script's own
  // quoting makes them one.
  const auto commands = ParseScript("expect \"C:\\\\>\"\nexpect ready 0.5\n");
  ASSERT_EQ(commands.size(), 2u);
  const auto* first = std::get_if<script::Expect>(&commands[0].action);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "C:\\>");
  EXPECT_EQ(first->seconds, 5);
  EXPECT_EQ(std::get<script::Expect>(commands[1].action).text, "ready");
  EXPECT_EQ(std::get<script::Expect>(commands[1].action).seconds, 0.5);
}

TEST(Script, ExpectOnThePcWaitsInVirtualTime) {
  TestPc pc;
  pc.Script("expect \"late\" 2\nmouse 7 8\n");
  pc.backend.KeepPowerAfterScript(true);
  // An idle point of a waiting script takes 10 ms, so 100 of them use up half of the 2 s allowed.
  for (int i = 0; i < 100; ++i) pc.machine.Idle();  // one virtual second
  EXPECT_NE(pc.machine.Input().pointerX, 7);        // still waiting
  pc.machine.PrintText("late");
  // One idle point is enough both to find the text on the page and to run the mouse command after
  // it.
  pc.machine.Idle();
  EXPECT_EQ(pc.machine.Input().pointerX, 7);
  TestPc never;
  never.Script("\nexpect \"never\" 0.5\n");
  try {
    // Left only by the exception: a text that does not appear in time is a ScriptError thrown
    // while the script runs, not when it is read.
    for (;;) never.machine.Idle();
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_NEAR(never.backend.Uptime(), 0.5, 1e-9);
  }
}

TEST(Script, QuotedFileNamesStayUtf8) {
  const auto commands = ParseScript("screenshot \"shot é\\x41.png\"\ndump-text plain.txt\n");
  ASSERT_EQ(commands.size(), 2u);
  // The literal is in two pieces because the A after \xA9 is a hex digit and would be read as part
  // of the escape.
  EXPECT_EQ(std::get<script::Screenshot>(commands[0].action).file,
            "shot \xC3\xA9"
            "A.png");
  EXPECT_EQ(std::get<script::DumpText>(commands[1].action).file, "plain.txt");
}

TEST(Script, TextEscapesAndUtf8BecomeCodePage437Keys) {
  const auto commands = ParseScript("key \"\\\"\\\\\\x82é\\t\"\n");
  ASSERT_EQ(commands.size(), 1u);
  // The byte \x82 and the letter é give the same key, as 0x82 is é in code page 437.
  EXPECT_EQ(test::DosKeys(std::get<script::Key>(commands[0].action).PcKeys()),
            (std::vector<std::string>{"\"", "\\", "\x82", "\x82", "\t"}));
}

}  // namespace
}  // namespace zeb

namespace zeb {
namespace {

TEST(Script, AFileItCannotWriteIsAnErrorOfItsLine) {
  test::TestPc pc;
  pc.Script("wait 0\n\nscreenshot /nonexistent-folder/shot.png\n");
  try {
    // Bounded, so that a command that raises no error ends in FAIL and not in an endless loop.
    for (int i = 0; i < 10; ++i) pc.machine.Idle();
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 3);
  }
}

}  // namespace
}  // namespace zeb

namespace zeb {
namespace {

TEST(Script, KeyNamesGiveTheKeyboardsCodes) {
  const auto commands = ParseScript(
      "key enter backspace tab escape left right up down home end pgup pgdn delete f1 f10\n");
  ASSERT_EQ(commands.size(), 1u);
  // Keys without a character are a zero followed by their scan code.
  auto extended = [](int scan) { return std::string{'\0', static_cast<char>(scan)}; };
  const std::vector<std::string> expected = {"\r",         "\b",         "\t",         "\x1b",
                                             extended(75), extended(77), extended(72), extended(80),
                                             extended(71), extended(79), extended(73), extended(81),
                                             extended(83), extended(59), extended(68)};
  EXPECT_EQ(test::DosKeys(std::get<script::Key>(commands[0].action).PcKeys()), expected);
}

TEST(Script, PointerAndPadCommandsParse) {
  const auto commands = ParseScript(
      "pointer up 3\npointer right-click\npad rb\npad-axis lefty -0.5 1.25\nkey rctrl+kp5\n");
  ASSERT_EQ(commands.size(), 5u);
  const auto* up = std::get_if<script::Pointer>(&commands[0].action);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->action, PointerAction::Up);
  EXPECT_EQ(up->count, 3);
  EXPECT_EQ(std::get<script::Pointer>(commands[1].action).action, PointerAction::RightClick);
  // A count left out means one.
  EXPECT_EQ(std::get<script::Pointer>(commands[1].action).count, 1);
  const auto* pad = std::get_if<script::Pad>(&commands[2].action);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->button, PadButton::RightShoulder);
  const auto* stick = std::get_if<script::PadStick>(&commands[3].action);
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->axis, PadAxis::LeftY);
  EXPECT_EQ(stick->value, -0.5);
  EXPECT_EQ(stick->seconds, 1.25);
  // A combination is a single key with its modifiers set, not two keys.
  const std::vector<HostKey>& keys = std::get<script::Key>(commands[4].action).keys;
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].row, KeyRowNamed("kp5"));
  EXPECT_EQ(keys[0].modifiers, mod::kRightCtrl);

  for (const char* bad :
       {"pointer\n", "pointer fly\n", "pointer \"up\"\n", "pointer up 0\n", "pointer up 2 3\n",
        "pointer up x\n", "pad\n", "pad x\n", "pad a b\n", "pad-axis rightx 1 1\n",
        "pad-axis leftx 1.5 1\n", "pad-axis leftx 1\n", "pad-axis leftx 1 -1\n"}) {
    // Refused are a count of 0, words left over or missing, unknown names, a stick value beyond 1
    // and a negative time. A quoted "up" is refused too, so the action must be a bare word.
    EXPECT_THROW(ParseScript(bad), ScriptError) << bad;
  }
}

TEST(Script, PointerStepsRepeatAndEachClickWaitsForItsPoll) {
  TestPc pc;
  pc.machine.SetGraphicsMode();
  // Each pointer step is 8 pixels: three down make y 100 + 24 = 124, two right make x 100 + 16 =
  // 116, and the last one left makes 108.
  pc.Script("mouse 100 100\npointer down 3\npointer right 2\npointer click 2\npointer left\n");
  pc.backend.KeepPowerAfterScript(true);
  pc.machine.Idle();
  EXPECT_EQ(pc.machine.PollMouse().buttons, 1);
  // The second click, and the step left after it, are held back until a poll has seen the click
  // before; that is why idle points and polls alternate here.
  pc.machine.Idle();
  const MouseState second = pc.machine.PollMouse();
  EXPECT_EQ(second.buttons, 1);  // the second click, after the poll saw the first
  EXPECT_EQ(second.x, 116);
  EXPECT_EQ(second.y, 124);
  pc.machine.Idle();
  const MouseState last = pc.machine.PollMouse();
  EXPECT_EQ(last.buttons, 0);
  EXPECT_EQ(last.x, 108);
}

TEST(Script, PadAxisHoldsTheStickForItsSecondsAndLetsGo) {
  TestPc pc;
  pc.machine.SetGraphicsMode();
  pc.Script("mouse 100 100\npad-axis leftx 1 0.1\nwait 1\npad-axis lefty -1 0.1\npad down\n");
  pc.backend.KeepPowerAfterScript(true);
  // 200 idle points make 2 s, enough for the two holds of 0.1 s and the wait of 1 s between them.
  for (int i = 0; i < 200; ++i) pc.machine.Idle();
  const MouseState at = pc.machine.PollMouse();
  EXPECT_EQ(at.x, 108);          // one cell in a tenth of a second, nothing while it waited
  EXPECT_EQ(at.y, 100 - 8 + 8);  // up a cell, then the d-pad down one
}

}  // namespace
}  // namespace zeb
