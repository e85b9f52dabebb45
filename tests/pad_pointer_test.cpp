// SPDX-License-Identifier: GPL-2.0-or-later
// The game pad as the PC's pointing device: what each button does, the
// stick's dead zone and acceleration, and the script commands that drive it.
#include "pc/input/pad_pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "pc/input/hit_areas.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

// These tests drive a pad pointer by hand on a headless PC and check where the mouse pointer lands
// and which clicks are left in the machine's input. Button and axis events only set the pointer's
// state. Held motion advances when Tick is called with a later time, so every time here is passed
// in by the test and no real clock is involved. The two curve functions, response and distance,
// are checked alone first, and then together through a held stick.
constexpr int kStartX = 320, kStartY = 175;
constexpr double kTick = 0.01;  // the headless backend's idle step

// The fixture keeps its own clock in `now`, which Press reads and Hold advances. Tests that pass
// explicit times to the pad bypass that clock, so the two styles should not be mixed on one
// instance.
struct PadPc {
  PadPc() {
    pc.machine.SetGraphicsMode();
    pc.machine.Mouse().MoveTo(kStartX, kStartY);
  }
  PagePoint Pointer() const {
    const MouseState at = pc.machine.MousePosition();
    return {at.x, at.y};
  }
  // Down and up carry the same time, so a d-pad press gives its one immediate step and no repeat.
  void Press(PadButton button) {
    pad.Button(pc.machine, button, ButtonPhase::Down, now);
    pad.Button(pc.machine, button, ButtonPhase::Up, now);
  }
  // Holds the stick on one axis for `seconds`, ticking as the idle points do.
  void Hold(PadAxis axis, double value, double seconds) {
    pad.Axis(pc.machine, axis, value, now);
    // The half tick absorbs rounding in the summed steps: 0.1 s gives exactly ten ticks, where
    // comparing `now` with `end` directly could give an eleventh.
    for (double end = now + seconds; now + kTick / 2 < end;) {
      now += kTick;
      pad.Tick(pc.machine, now);
    }
    pad.Axis(pc.machine, axis, 0, now);
  }
  test::TestPc pc;
  PadPointer pad;
  double now = 0;
};

TEST(PadPointer, ButtonsClickStepAndJump) {
  const std::vector<HitArea> areas = {{10, 10, 30, 20}, {400, 300, 420, 310}};
  struct PadCase {
    PadButton button;
    PagePoint to;
    int click;
  };
  const PadCase cases[] = {
      {PadButton::A, {kStartX, kStartY}, 1},        {PadButton::B, {kStartX, kStartY}, 2},
      {PadButton::Up, {kStartX, kStartY - 8}, 0},   {PadButton::Down, {kStartX, kStartY + 8}, 0},
      {PadButton::Left, {kStartX - 8, kStartY}, 0}, {PadButton::Right, {kStartX + 8, kStartY}, 0},
      {PadButton::RightShoulder, {20, 15}, 0},   // from outside both: the first
      {PadButton::LeftShoulder, {410, 305}, 0},  // or the last
  };
  // Each case gets a fresh machine, so the pointer starts outside both areas again. The shoulder
  // buttons land on an area's centre: {10, 10, 30, 20} gives (20, 15).
  for (const PadCase& c : cases) {
    PadPc p;
    const PublishedHitAreas published(p.pc.machine, areas);
    p.Press(c.button);
    EXPECT_EQ(p.Pointer(), c.to) << static_cast<int>(c.button);
    EXPECT_EQ(p.pc.machine.Input().clickButtons.value_or(0), c.click);
    EXPECT_EQ(p.pc.machine.Input().heldButtons, 0);
    EXPECT_FALSE(p.pad.Moving());
  }
}

TEST(PadPointer, AClicksAsItGoesDownAndAHeldDpadRepeatsUntilLetGo) {
  PadPc p;
  p.pad.Button(p.pc.machine, PadButton::A, ButtonPhase::Down, 0);
  // The first poll takes the click and the second finds none, although the button is still down.
  // Letting go adds no click either.
  EXPECT_EQ(p.pc.machine.PollMouse().buttons, 1);
  EXPECT_EQ(p.pc.machine.PollMouse().buttons, 0);
  p.pad.Button(p.pc.machine, PadButton::A, ButtonPhase::Up, 0);
  EXPECT_EQ(p.pc.machine.PollMouse().buttons, 0);
  p.pad.Button(p.pc.machine, PadButton::Down, ButtonPhase::Down, 0);
  EXPECT_TRUE(p.pad.Moving());
  p.pad.Tick(p.pc.machine, 0.39);  // one step at once, the repeats after 0.4 s
  EXPECT_EQ(p.Pointer().y, kStartY + 8);
  p.pad.Tick(p.pc.machine, 0.4);
  EXPECT_EQ(p.Pointer().y, kStartY + 16);
  // A single late tick makes up all the repeats that are due: 0.48, 0.56, 0.64, 0.72 and 0.80 make
  // five steps of 8 pixels.
  p.pad.Tick(p.pc.machine, 0.8);  // then every 0.08 s
  EXPECT_EQ(p.Pointer().y, kStartY + 16 + 5 * 8);
  p.pad.LetGo(p.pc.machine, 0.8);
  EXPECT_FALSE(p.pad.Moving());
  p.pad.Tick(p.pc.machine, 2);
  EXPECT_EQ(p.Pointer().y, kStartY + 56);
}

TEST(Stick, DeadZoneAndResponse) {
  struct ResponseCase {
    double value, response;
  };
  // Beyond the dead zone of 0.2 the rest is rescaled and squared with its sign kept: (0.6 - 0.2) /
  // 0.8 = 0.5, and 0.5 squared is 0.25.
  for (const ResponseCase& c :
       {ResponseCase{0, 0}, ResponseCase{0.2, 0}, ResponseCase{-0.19, 0}, ResponseCase{0.6, 0.25},
        ResponseCase{-0.6, -0.25}, ResponseCase{1, 1}, ResponseCase{-1, -1}}) {
    EXPECT_NEAR(StickResponse(c.value), c.response, 1e-12) << c.value;
  }
}

TEST(Stick, AccelerationCurve) {
  struct CurveCase {
    double held, pixels;
  };
  // The expected values fit 80 pixels a second for the first 0.1 s, then 8 + 80u + 640u² with u =
  // held - 0.1, and from 0.6 s a steady 720 a second: 208 + 0.4 * 720 = 496.
  for (const CurveCase& c :
       {CurveCase{0, 0}, CurveCase{0.05, 4}, CurveCase{0.1, 8}, CurveCase{0.35, 8 + 20 + 40},
        CurveCase{0.6, 208}, CurveCase{1.0, 208 + 288}, CurveCase{1.5, 208 + 648}}) {
    EXPECT_NEAR(StickDistance(c.held), c.pixels, 1e-9) << c.held;
  }
  for (double t = kTick; t < 3; t += kTick) {
    EXPECT_GT(StickDistance(t), StickDistance(t - kTick)) << "the pointer never stalls";
  }
}

TEST(Stick, AHeldStickCreepsOneCellThenCrossesThePageInUnderASecondAndAHalf) {
  PadPc p;
  p.Hold(PadAxis::LeftX, 1, 0.1);
  EXPECT_EQ(p.Pointer(), (PagePoint{kStartX + 8, kStartY}));

  PadPc across;
  across.pc.machine.Mouse().MoveTo(0, kStartY);
  across.pad.Axis(across.pc.machine, PadAxis::LeftX, 1, 0);
  double crossed = 0;
  // `crossed` stays 0 until the pointer reaches column 639, which also ends the loop. By the curve
  // that takes about 0.6 + (639 - 208) / 720 = 1.2 s.
  for (double t = kTick; t < 3 && crossed == 0; t += kTick) {
    across.pad.Tick(across.pc.machine, t);
    if (across.Pointer().x == 639) crossed = t;
  }
  EXPECT_GT(crossed, 0.5);
  EXPECT_LT(crossed, 1.5);

  PadPc up;  // the y axis, upwards, at half the speed a full push gives
  // This undoes the response curve: sqrt(0.5) squared is 0.5, so 0.1 s covers half of the 8 pixels
  // a full push gives.
  up.Hold(PadAxis::LeftY, -(0.2 + 0.8 * std::sqrt(0.5)), 0.1);
  EXPECT_EQ(up.Pointer(), (PagePoint{kStartX, kStartY - 4}));

  PadPc resting;  // inside the dead zone nothing moves
  resting.Hold(PadAxis::LeftX, 0.15, 2);
  EXPECT_EQ(resting.Pointer(), (PagePoint{kStartX, kStartY}));
  EXPECT_FALSE(resting.pad.Moving());
}

TEST(PadPointer, ScriptNamesTheButtons) {
  struct NamedButton {
    const char* name;
    PadButton button;
  };
  for (const NamedButton& c :
       {NamedButton{"a", PadButton::A}, NamedButton{"b", PadButton::B},
        NamedButton{"lb", PadButton::LeftShoulder}, NamedButton{"rb", PadButton::RightShoulder},
        NamedButton{"up", PadButton::Up}, NamedButton{"down", PadButton::Down},
        NamedButton{"left", PadButton::Left}, NamedButton{"right", PadButton::Right}}) {
    EXPECT_EQ(PadButtonNamed(c.name), c.button) << c.name;
  }
  EXPECT_EQ(PadButtonNamed("x"), std::nullopt);
}

}  // namespace
}  // namespace zeb
