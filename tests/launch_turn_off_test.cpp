// SPDX-License-Identifier: GPL-2.0-or-later
// "End of Session": the turn-off dialog, its click areas, "Cancel " back to
// the main screen and "Turn OFF" into the parked state.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu/main_screen/main_screen.h"
#include "menu/widgets/drawing.h"
#include "support/launch_fixture.h"

namespace zeb {
namespace {

using test::ButtonLamp;
using test::Click;
using test::LaunchPc;

// The boot scripts below are made by joining these fragments in the order the clicks should
// happen, so each one has to end its own line.
const std::string kOpenDialog = test::ClickOn(Region::EndOfSession);
const std::string kSelectGroup1 = test::ClickGroup(1);
// This point lies inside the first click area, x 280 to 380 and y 150 to 159; the next one lies
// inside the second, y 182 to 192. The table of clicks further down pins those limits.
const std::string kTurnOff = "click 300 155\n";
const std::string kCancel = "click 300 185\n";
// The origin is the corner of the button's outline, not of its click area: pixel 252,147 is black
// outline, while clicks count only from x 280 on.
constexpr ButtonOrigin kTurnOffButton{252, 147};
constexpr ButtonOrigin kCancelButton{252, 179};

// The dialog is recognised by its title, 14 characters from offset 33 of the row. Turning off
// leaves the title on the page, so this alone does not tell a parked menu from a waiting one.
bool DialogShown(const LaunchPc& launch) {
  return launch.pc.TextRow(17).substr(33, 14) == "End of Session";
}

// The sweep opens with this tone and plays it once. Exactly one is required, so a sweep played
// twice would also give false.
bool SweepPlayed(const LaunchPc& launch) {
  return launch.Count("tone 600 0.0857143") == 1;
}

int CommandLamp(const LaunchPc& launch, ButtonOrigin button) {
  return ButtonLamp(launch.pc, button);
}

TEST(TurnOffDialog, IsDrawnWithItsTextsAndTheCommandLampsSwitched) {
  LaunchPc launch;
  launch.Boot(kOpenDialog + "wait 1\n");

  EXPECT_TRUE(DialogShown(launch));
  EXPECT_EQ(launch.pc.TextRow(20).substr(36, 8), "Turn OFF");
  EXPECT_EQ(launch.pc.TextRow(24).substr(36, 7), "Cancel ");
  // While the dialog is open the command that opened it is yellow and the other five are red; the
  // dialog's own two buttons are green because they can be chosen.
  EXPECT_EQ(CommandLamp(launch, command_button::kEndOfSession), lamp::kYellow);
  for (const ButtonOrigin other :
       {command_button::kExitToDos, command_button::kDosShell, command_button::kConfiguration,
        command_button::kMaintenance, command_button::kHardware}) {
    EXPECT_EQ(CommandLamp(launch, other), lamp::kRed) << other.x << "," << other.y;
  }
  EXPECT_EQ(CommandLamp(launch, kTurnOffButton), lamp::kGreen);
  EXPECT_EQ(CommandLamp(launch, kCancelButton), lamp::kGreen);
  EXPECT_EQ(launch.pc.Pixel(5, 340), colour::kBlue);     // the work area
  // This pixel and the next one bracket the frame's left edge: x 236 already has the face colour,
  // x 232 is still work area.
  EXPECT_EQ(launch.pc.Pixel(236, 200), colour::kFace);   // the frame
  EXPECT_EQ(launch.pc.Pixel(232, 200), colour::kBlue);   // just outside it
  EXPECT_EQ(launch.pc.Pixel(252, 147), colour::kBlack);  // the first button's outline
  EXPECT_EQ(launch.pc.Pixel(385, 195), colour::kBlack);  // the second button's corner
}

// Both click areas include their border pixels: 280 and 380 count, 279 and 381 do not; in height
// 150 to 159 turns off and 182 to 192 cancels.
TEST(TurnOffDialog, OnlyALeftClickInsideTheInclusiveAreasDoesAnything) {
  enum class Outcome { Nothing, TurnOff, Cancel };
  const struct {
    // A value of 1 is the left button alone. The cases with 3 have that bit set as well and must
    // still do nothing, so a test of the single bit would fail here.
    int x, y, buttons;
    Outcome outcome;
  } cases[] = {
      {280, 150, 1, Outcome::TurnOff}, {380, 159, 1, Outcome::TurnOff},
      {279, 150, 1, Outcome::Nothing}, {268, 155, 1, Outcome::Nothing},  // the lamp
      {381, 155, 1, Outcome::Nothing}, {300, 149, 1, Outcome::Nothing},
      {300, 160, 1, Outcome::Nothing}, {300, 181, 1, Outcome::Nothing},
      {280, 182, 1, Outcome::Cancel},  {380, 192, 1, Outcome::Cancel},
      {300, 193, 1, Outcome::Nothing}, {276, 185, 1, Outcome::Nothing},
      {300, 155, 2, Outcome::Nothing}, {300, 155, 3, Outcome::Nothing},
      {300, 185, 2, Outcome::Nothing}, {300, 185, 3, Outcome::Nothing},
  };
  for (const auto& c : cases) {
    // Each case boots its own machine, because a click that works leaves the dialog or parks the
    // menu and would spoil the next case.
    LaunchPc launch;
    launch.Boot(kOpenDialog + Click(c.x, c.y, c.buttons) + "wait 1\n");
    const std::string where =
        std::to_string(c.x) + "," + std::to_string(c.y) + " buttons " + std::to_string(c.buttons);
    // Two checks tell three outcomes apart: TurnOff plays the sweep and leaves the dialog on the
    // page, Cancel removes it in silence, Nothing leaves it there in silence.
    EXPECT_EQ(SweepPlayed(launch), c.outcome == Outcome::TurnOff) << where;
    EXPECT_EQ(DialogShown(launch), c.outcome != Outcome::Cancel) << where;
  }
}

TEST(TurnOffDialog, KeysAreReadAndDiscardedOnePerTurn) {
  LaunchPc launch;
  std::vector<std::size_t> waiting;
  // Only passes with keys still waiting are recorded, so the idle time before the keys arrive and
  // after the last is read adds nothing to the list. Reading the whole buffer in one pass would
  // leave the list empty.
  launch.pc.backend.SetIdleHook([&](Pc& machine) {
    if (!machine.Input().keys.empty()) waiting.push_back(machine.Input().keys.size());
  });
  launch.Boot(kOpenDialog + "key \"ab\" enter escape\nwait 1\n");

  // Four keys go in at one idle point; each later pass has read one more.
  EXPECT_EQ(waiting, (std::vector<std::size_t>{3, 2, 1}));
  EXPECT_TRUE(DialogShown(launch));
  EXPECT_FALSE(SweepPlayed(launch));
}

TEST(TurnOffDialog, CancelPutsTheLampsAtRestAndTheMainLoopGoesOn) {
  LaunchPc launch;
  // With this option ON the Configuration lamp rests at cyan while the other five rest at green,
  // so Cancel cannot simply paint every lamp green.
  launch.SetOption(cfg::kPasswordConfig, "ON");
  launch.Boot(kOpenDialog + kCancel + "wait 1\n");

  EXPECT_FALSE(DialogShown(launch));
  EXPECT_FALSE(SweepPlayed(launch));
  EXPECT_EQ(CommandLamp(launch, command_button::kEndOfSession), lamp::kGreen);
  EXPECT_EQ(CommandLamp(launch, command_button::kExitToDos), lamp::kGreen);
  EXPECT_EQ(CommandLamp(launch, command_button::kDosShell), lamp::kGreen);
  EXPECT_EQ(CommandLamp(launch, command_button::kConfiguration), lamp::kCyan);
  EXPECT_EQ(CommandLamp(launch, command_button::kMaintenance), lamp::kGreen);
  EXPECT_EQ(CommandLamp(launch, command_button::kHardware), lamp::kGreen);
  EXPECT_NE(launch.pc.TextRow(14).find("Zebworks"), std::string::npos);
  EXPECT_EQ(launch.BatchFile(), "ZEBSTART\r\n");

  // Opening the dialog a second time shows that the main screen's click areas answer again after
  // Cancel, not only that its picture is back.
  LaunchPc again;
  again.Boot(kOpenDialog + kCancel + kOpenDialog + "wait 1\n");
  EXPECT_TRUE(DialogShown(again));
}

TEST(TurnOffDialog, TurnOffPlaysTheSweepAndRemembersTheGroupWhenMemoryIsOn) {
  const struct {
    const char* memory;
    // Only the exact text "ON" makes the group file; lower-case "on" counts as off.
    bool written;
  } cases[] = {{"ON", true}, {"OFF", false}, {"on", false}};
  for (const auto& c : cases) {
    LaunchPc launch;
    launch.SetOption(cfg::kMemory, c.memory);
    launch.Boot(kSelectGroup1 + kOpenDialog + kTurnOff + "wait 1\n");

    std::vector<std::string> tones;
    for (const std::string& event : launch.Events()) {
      if (event.rfind("tone ", 0) == 0) tones.push_back(event);
    }
    // The sweep climbs from 600 to 2000 in steps of 40, which makes 1400 / 40 + 1 = 36 tones. Each
    // checked length is the frequency divided by 7000, as 600 / 7000 = 0.0857143. The assertion
    // also guards front() and tones[1] below.
    ASSERT_EQ(tones.size(), 36u) << c.memory;
    EXPECT_EQ(tones.front(), "tone 600 0.0857143");
    EXPECT_EQ(tones[1], "tone 640 0.0914286");
    EXPECT_EQ(tones.back(), "tone 2000 0.285714");
    EXPECT_EQ(launch.MemoryFileExists(), c.written) << c.memory;
    if (c.written) {
      EXPECT_EQ(launch.RememberedGroup(), " 1");
    }
    EXPECT_EQ(CommandLamp(launch, kTurnOffButton), lamp::kYellow);
    EXPECT_EQ(CommandLamp(launch, kCancelButton), lamp::kRed);
    EXPECT_FALSE(launch.pc.machine.MouseCursorVisible());
    EXPECT_EQ(launch.Count("end 0"), 0);  // the menu does not end
    EXPECT_EQ(launch.BatchFile(), "ZEBSTART\r\n");
  }
}

TEST(TurnOffDialog, ParkedOnlyTheClockGoesOn) {
  LaunchPc launch;
  std::optional<std::uint64_t> pollsWhenParked;
  std::vector<std::uint8_t> pageWhenParked;
  std::vector<std::string> clockWhileParked;
  launch.pc.backend.SetIdleHook([&](Pc& machine) {
    // This block stands before the one that detects parking, so the clock is first noted on the
    // pass after the state was captured. A reading is kept only when it differs from the last one.
    if (pollsWhenParked) {
      const std::string shown = launch.pc.TextRow(2).substr(36, 8);
      if (clockWhileParked.empty() || clockWhileParked.back() != shown) {
        clockWhileParked.push_back(shown);
      }
    }
    const auto& lines = launch.pc.log.Lines();
    // The end of the sweep's last tone in the log marks the moment of parking. The poll count and
    // the page are taken once, at the first idle point that sees it.
    if (!pollsWhenParked && !lines.empty() && lines.back().ends_with("tone 2000 0.285714")) {
      pollsWhenParked = machine.Input().mousePolls;
      pageWhenParked.assign(machine.Graphics().pixels.begin(), machine.Graphics().pixels.end());
    }
  });
  // Everything after kTurnOff reaches a parked menu: two clicks, a mouse move and a key that must
  // have no effect. The waits of 1 and 4.5 seconds let the clock pass through six readings.
  launch.Boot(kOpenDialog + kTurnOff + "wait 1\n" + kCancel + kOpenDialog +
              "mouse 500 300\nkey \"q\"\nwait 4.5\n");

  ASSERT_TRUE(pollsWhenParked.has_value());
  EXPECT_EQ(launch.pc.machine.Input().mousePolls, *pollsWhenParked);  // the mouse is not polled
  EXPECT_EQ(launch.pc.machine.Input().keys.size(), 1u);               // nor the keyboard
  // The clock went on second by second.
  EXPECT_EQ(clockWhileParked, (std::vector<std::string>{"09:00:00", "09:00:01", "09:00:02",
                                                        "09:00:03", "09:00:04", "09:00:05"}));
  // Below the title bar nothing has changed since the sweep.
  constexpr int kBelowTitle = 24 * kPageWidth;
  // The clock is drawn in the title bar, so the comparison leaves out the top 24 pixel rows.
  const auto& now = launch.pc.machine.Graphics().pixels;
  EXPECT_TRUE(
      std::equal(now.begin() + kBelowTitle, now.end(), pageWhenParked.begin() + kBelowTitle));
}

// A machine with soft power (the login session's): "Turn OFF" switches the
// PC off right after the sweep, the group remembered; the script's later
// steps never run and the menu's batch file stays as it was.
TEST(TurnOffDialog, WithSoftPowerTurnOffSwitchesThePcOff) {
  LaunchPc launch;
  launch.SetOption(cfg::kMemory, "ON");
  launch.pc.machine.SetParkedPower(ParkedPower::Off);
  // The waits after turning off add up to 101 seconds. If the script ran on, the uptime would go
  // past the limit of 50 checked below.
  launch.Boot(kSelectGroup1 + kOpenDialog + kTurnOff + "wait 1\n" + kCancel + "wait 100\n");
  const std::vector<std::string> events = launch.Events();
  // Without two events the index size() - 2 would wrap round, so the test stops here.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "tone 2000 0.285714");  // the whole sweep first
  EXPECT_EQ(events.back(), "parked");
  EXPECT_LT(launch.pc.machine.Uptime(), 50);  // off at once, not after the script
  EXPECT_EQ(launch.RememberedGroup(), " 1");
  EXPECT_EQ(launch.BatchFile(), "ZEBSTART\r\n");
}

}  // namespace
}  // namespace zeb
