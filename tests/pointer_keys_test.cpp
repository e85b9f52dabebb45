// SPDX-License-Identifier: GPL-2.0-or-later
// Pointer keys: which keys move and click the mouse and which reach the
// keyboard as before, where the pointer goes on a jump between published
// places, and when the keys are off.
#include "pc/input/pointer_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pc/input/hit_areas.h"
#include "pc/input/pointer_actions.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

constexpr int kStartX = 320, kStartY = 175;

// A graphics-page PC with its pointer shown in the middle of the page, as
// the menu shows it.
struct PointerPc {
  explicit PointerPc(test::TestPcOptions options = {}) : pc(options) {
    pc.machine.SetGraphicsMode();
    pc.machine.MouseCall(1);
    pc.machine.Mouse().MoveTo(kStartX, kStartY);
  }
  const InputState& Input() const { return pc.machine.Input(); }
  void Tap(const char* name) {
    const std::optional<HostKey> key = HostKeyForName(name);
    ASSERT_TRUE(key) << name;
    pc.machine.Keyboard().Press(*key, KeyPhase::Press);
  }
  void Feed(const char* name, KeyPhase phase) {
    pc.machine.Keyboard().Press(*HostKeyForName(name), phase);
  }
  PagePoint Pointer() const {
    const MouseState at = pc.machine.MousePosition();
    return {at.x, at.y};
  }
  test::TestPc pc;
};

struct KeyCase {
  const char* name;
  int dx, dy;      // pixels the pointer moves
  int click;       // buttons of the one-poll press it makes, 0 for none
  bool reachesPc;  // lands in the keyboard buffer instead
};

TEST(PointerKeys, TheRightCtrlKeyTurnsArrowsKeypadAndClickKeysIntoTheMouse) {
  const KeyCase cases[] = {
      {"rctrl+up", 0, -8, 0, false},
      {"rctrl+down", 0, 8, 0, false},
      {"rctrl+left", -8, 0, 0, false},
      {"rctrl+right", 8, 0, 0, false},
      {"rctrl+shift+right", 32, 0, 0, false},
      {"rctrl+rshift+up", 0, -32, 0, false},
      {"rctrl+kp8", 0, -8, 0, false},
      {"rctrl+kp2", 0, 8, 0, false},
      {"rctrl+kp4", -8, 0, 0, false},
      {"rctrl+kp6", 8, 0, 0, false},
      {"rctrl+kp7", -8, -8, 0, false},
      {"rctrl+kp9", 8, -8, 0, false},
      {"rctrl+kp1", -8, 8, 0, false},
      {"rctrl+shift+kp3", 32, 32, 0, false},
      {"rctrl+space", 0, 0, 1, false},
      {"rctrl+enter", 0, 0, 1, false},
      {"rctrl+kp5", 0, 0, 1, false},
      {"rctrl+kpenter", 0, 0, 1, false},
      {"rctrl+kp0", 0, 0, 2, false},
      {"rctrl+insert", 0, 0, 2, false},
      {"rctrl+shift+space", 0, 0, 1, false},  // Shift held from jumping back: still the left
      {"rctrl+tab", 0, 0, 0, false},          // nothing published: no jump, and no key either
      {"up", 0, 0, 0, true},
      {"ctrl+up", 0, 0, 0, true},  // the left Ctrl is an ordinary modifier
      {"alt+left", 0, 0, 0, true},
      {"rgui+left", 0, 0, 0, true},
      {"space", 0, 0, 0, true},
      {"kp4", 0, 0, 0, true},
      {"rctrl+a", 0, 0, 0, true},  // not a pointer key: Ctrl+A as before
      {"rctrl+f1", 0, 0, 0, true},
  };
  for (const KeyCase& c : cases) {
    PointerPc p;
    p.Tap(c.name);
    EXPECT_EQ(p.Pointer(), (PagePoint{kStartX + c.dx, kStartY + c.dy})) << c.name;
    EXPECT_EQ(p.Input().clickButtons.value_or(0), c.click) << c.name;
    EXPECT_EQ(p.Input().heldButtons, 0) << c.name;  // a click lets go at once
    ASSERT_EQ(p.Input().keys.size(), c.reachesPc ? 1u : 0u) << c.name;
    if (c.reachesPc) {
      EXPECT_EQ(p.Input().keys.front(), *KeyForName(c.name)) << c.name;
    }
  }
}

TEST(PointerKeys, AreOffOnTheTextPageWithoutAMouseAndWhenSwitchedOff) {
  PointerPc textPage;
  textPage.pc.machine.SetTextMode();
  PointerPc switchedOff;
  switchedOff.pc.machine.SetPointerKeys(PointerKeys::Off);
  PointerPc noMouse(test::TestPcOptions{.mouseButtons = 0});
  for (PointerPc* p : {&textPage, &switchedOff, &noMouse}) {
    p->Tap("rctrl+left");
    p->Tap("rctrl+space");
    EXPECT_EQ(p->Input().pointerX, kStartX);
    EXPECT_FALSE(p->Input().clickButtons);
    ASSERT_EQ(p->Input().keys.size(), 2u);
    EXPECT_EQ(p->Input().keys[0], *KeyForName("rctrl+left"));
    EXPECT_EQ(p->Input().keys[1], *KeyForName("rctrl+space"));
  }
}

TEST(PointerKeys, StepsStopAtThePageEdgeAndTheDriversRange) {
  PointerPc p;
  p.pc.machine.Mouse().MoveTo(4, 0);
  p.Tap("rctrl+left");
  p.Tap("rctrl+up");
  EXPECT_EQ(p.Pointer(), (PagePoint{0, 0}));
  p.Tap("rctrl+right");  // one step back from the edge moves at once
  EXPECT_EQ(p.Pointer(), (PagePoint{8, 0}));

  p.pc.machine.MouseCall(8, 100, 200);
  p.Tap("rctrl+down");
  EXPECT_EQ(p.Pointer(), (PagePoint{8, 108}));
  for (int i = 0; i < 20; ++i) p.Tap("rctrl+shift+down");
  EXPECT_EQ(p.Pointer(), (PagePoint{8, 200}));
  p.pc.machine.Mouse().MoveTo(630, p.Input().pointerY);
  p.Tap("rctrl+shift+right");
  EXPECT_EQ(p.Pointer().x, 639);
}

// A screen saver hides the pointer and waits for it to move: a pointer key
// that cannot move it (an edge, no place to jump to) still moves it a pixel.
TEST(PointerKeys, WhileThePointerIsHiddenEveryMoveKeyMovesIt) {
  for (const char* name : {"rctrl+left", "rctrl+up", "rctrl+tab", "rctrl+shift+tab"}) {
    PointerPc p;
    p.pc.machine.Mouse().MoveTo(0, 0);
    p.pc.machine.MouseCall(2);  // hidden
    p.Tap(name);
    EXPECT_NE(p.Pointer(), (PagePoint{0, 0})) << name;
    EXPECT_TRUE(p.Input().keys.empty()) << name;
  }
  PointerPc p;
  p.pc.machine.Mouse().MoveTo(639, 0);
  p.pc.machine.MouseCall(2);
  p.Tap("rctrl+right");
  EXPECT_EQ(p.Pointer(), (PagePoint{638, 0}));  // back inside the page
}

TEST(PointerKeys, AHeldKeyClicksOnceAndMovesOnWithTheHostsRepeats) {
  PointerPc p;
  p.Feed("rctrl+space", KeyPhase::Press);
  p.Feed("rctrl+space", KeyPhase::Repeat);  // no second click, so no second launch
  EXPECT_EQ(p.pc.machine.PollMouse().buttons, 1);
  EXPECT_EQ(p.pc.machine.PollMouse().buttons, 0);
  p.Feed("rctrl+space", KeyPhase::Repeat);
  EXPECT_EQ(p.pc.machine.PollMouse().buttons, 0);
  p.Feed("rctrl+right", KeyPhase::Press);
  p.Feed("rctrl+right", KeyPhase::Repeat);
  EXPECT_EQ(p.Pointer().x, kStartX + 16);
  p.Feed("rctrl+a", KeyPhase::Repeat);  // an ordinary key repeats as before
  EXPECT_EQ(p.Input().keys.size(), 1u);
}

TEST(PointerKeys, EveryPointerKeyHasAScriptName) {
  for (const PointerKeyRow& key : kPointerKeys) {
    const KeyRow* row = KeyRowForUsage(key.usage);
    ASSERT_NE(row, nullptr) << key.usage;
    EXPECT_EQ(KeyRowNamed(row->name), row);
  }
}

// Four areas published out of reading order.
const std::vector<HitArea> kAreas = {
    {300, 100, 340, 110},  // second row, right: centre (320, 105)
    {10, 10, 30, 20},      // first row, left: (20, 15)
    {0, 100, 40, 110},     // second row, left: (20, 105)
    {200, 12, 240, 18},    // first row, right: (220, 15)
};

TEST(HitAreas, JumpsGoInReadingOrderFromWhereThePointerIsAndWrapRound) {
  struct JumpCase {
    PagePoint from;
    TargetStep step;
    PagePoint to;
  };
  const JumpCase cases[] = {
      {{0, 0}, TargetStep::Next, {20, 15}},
      {{20, 15}, TargetStep::Next, {220, 15}},
      {{205, 13}, TargetStep::Next, {20, 105}},  // inside an area: from its centre on
      {{220, 15}, TargetStep::Next, {20, 105}},
      {{500, 50}, TargetStep::Next, {20, 15}},       // outside every area: the first
      {{30, 50}, TargetStep::Previous, {320, 105}},  // or the last
      {{320, 105}, TargetStep::Next, {20, 15}},      // past the last: the first
      {{320, 105}, TargetStep::Previous, {20, 105}},
      {{35, 101}, TargetStep::Previous, {220, 15}},
      {{20, 15}, TargetStep::Previous, {320, 105}},  // before the first: the last
      {{639, 349}, TargetStep::Previous, {320, 105}},
  };
  for (const JumpCase& c : cases) {
    EXPECT_EQ(TargetFrom(kAreas, c.from, c.step), c.to) << c.from.x << "," << c.from.y;
  }
  EXPECT_EQ(TargetFrom({}, {5, 5}, TargetStep::Next), std::nullopt);
}

TEST(HitAreas, TheInnermostPublishedSetCountsUntilItsGuardEnds) {
  PointerPc p;
  {
    const PublishedHitAreas outer(p.pc.machine, kAreas);
    p.Tap("rctrl+tab");  // outside every area: to the first
    EXPECT_EQ(p.Pointer(), (PagePoint{20, 15}));
    {
      const PublishedHitAreas inner(p.pc.machine, {});
      p.Tap("rctrl+tab");
      EXPECT_EQ(p.Pointer(), (PagePoint{20, 15}));  // nothing to jump to
    }
    p.Tap("rctrl+tab");
    EXPECT_EQ(p.Pointer(), (PagePoint{220, 15}));
    p.Tap("rctrl+shift+tab");
    EXPECT_EQ(p.Pointer(), (PagePoint{20, 15}));
    p.Tap("rctrl+kpminus");
    EXPECT_EQ(p.Pointer(), (PagePoint{320, 105}));
    p.Tap("rctrl+kpplus");
    EXPECT_EQ(p.Pointer(), (PagePoint{20, 15}));
  }
  EXPECT_TRUE(p.pc.machine.HitAreas().Current().empty());
}

TEST(PointerActions, ScriptNamesGiveTheSameActionsAsTheKeys) {
  struct NamedAction {
    const char* name;
    PointerAction action;
  };
  for (const NamedAction& c :
       {NamedAction{"up", PointerAction::Up}, NamedAction{"down", PointerAction::Down},
        NamedAction{"left", PointerAction::Left}, NamedAction{"right", PointerAction::Right},
        NamedAction{"click", PointerAction::Click},
        NamedAction{"right-click", PointerAction::RightClick},
        NamedAction{"next", PointerAction::Next},
        NamedAction{"previous", PointerAction::Previous}}) {
    EXPECT_EQ(PointerActionNamed(c.name), c.action) << c.name;
  }
  EXPECT_EQ(PointerActionNamed("Click"), std::nullopt);
  EXPECT_EQ(PointerActionNamed(""), std::nullopt);
}

}  // namespace
}  // namespace zeb
