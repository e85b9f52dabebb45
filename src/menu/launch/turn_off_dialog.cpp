// SPDX-License-Identifier: GPL-2.0-or-later
// "End of Session": the turn-off dialog. "Cancel " goes back to the main
// screen; "Turn OFF" remembers the group, plays the farewell sweep and parks
// the PC with only the clock running until it is switched off.
#include <string>

#include "menu/launch/launch.h"
#include "menu/launch/leaving.h"
#include "menu/main_screen/main_screen.h"
#include "menu/widgets/clock.h"
#include "menu/widgets/drawing.h"

namespace zeb {

namespace {

// Inclusive click area of a dialog button.
struct ClickArea {
  int left, right, top, bottom;
  constexpr bool Contains(int x, int y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
  HitArea Target() const { return {left, top, right, bottom}; }
};

struct Box {
  int x1, y1, x2, y2;
};

constexpr Box kWorkArea{0, 88, 639, 349};
constexpr Box kFrame{233, 117, 405, 203};
constexpr Box kTitleWell{240, 122, 398, 139};
constexpr Box kTurnOffWell{250, 145, 387, 165};
constexpr Box kCancelWell{250, 177, 387, 197};
constexpr ButtonOrigin kTurnOffButton{252, 147};
constexpr ButtonOrigin kCancelButton{252, 179};
constexpr int kButtonWidth = 133;

constexpr int kTitleRow = 17, kTitleColumn = 34;
constexpr int kTurnOffRow = 20, kCancelRow = 24, kCaptionColumn = 37;
constexpr std::string_view kTitle = "End of Session";
constexpr std::string_view kTurnOffCaption = "Turn OFF";
constexpr std::string_view kCancelCaption = "Cancel ";

// Narrower than the buttons: the lamps (x 262-275) and the outer parts are dead.
constexpr ClickArea kTurnOffArea{280, 380, 150, 159};
constexpr ClickArea kCancelArea{280, 380, 182, 192};
static_assert(kTurnOffArea.Contains(280, 150) && !kTurnOffArea.Contains(279, 150));
static_assert(kTurnOffArea.top > kTurnOffButton.y && kTurnOffArea.right < kTurnOffWell.x2);
static_assert(kCancelArea.top > kCancelButton.y && kCancelArea.bottom < kCancelWell.y2);
static_assert(kTurnOffArea.bottom < kCancelArea.top);

constexpr int kLeftButtonOnly = 1;

enum class Choice { TurnOff, Cancel };

// The dialog's polling loop; keys are read and thrown away, one per turn.
Choice AwaitChoice(Menu& menu) {
  Pc& pc = menu.pc;
  const PublishedHitAreas targets(pc, {kTurnOffArea.Target(), kCancelArea.Target()});
  for (;;) {
    pc.ReadKey();
    const MouseState mouse = pc.PollMouse();
    RefreshClock(pc, menu.state.lastClock);
    if (mouse.buttons == kLeftButtonOnly) {
      if (kTurnOffArea.Contains(mouse.x, mouse.y)) return Choice::TurnOff;
      if (kCancelArea.Contains(mouse.x, mouse.y)) return Choice::Cancel;
    }
    pc.Idle();
  }
}

// Nothing is read, drawn or written any more but the clock; the PC is
// switched off from the idle point.
[[noreturn]] void StayParked(Menu& menu) {
  menu.pc.Park();
  const PublishedHitAreas none(menu.pc, {});  // the main screen's places no longer click
  for (;;) {
    RefreshClock(menu.pc, menu.state.lastClock);
    menu.pc.Idle();
  }
}

}  // namespace

Next RunTurnOffDialog(Menu& menu) {
  DrawTurnOffDialog(menu);
  if (AwaitChoice(menu) == Choice::Cancel) {
    ResetCommandLamps(menu);
    return Continue(Point::RedrawMainScreen);
  }
  RememberSelectedGroup(menu);
  PlayTurnOffSignal(menu);
  StayParked(menu);
}

void DrawTurnOffDialog(Menu& menu) {
  Pc& pc = menu.pc;
  ShowCommandInProgress(pc, command_button::kEndOfSession);
  FillRect(pc, kWorkArea.x1, kWorkArea.y1, kWorkArea.x2, kWorkArea.y2, colour::kBlue);
  DrawRaisedPanel(pc, kFrame.x1, kFrame.y1, kFrame.x2, kFrame.y2);
  DrawSunkenPanel(pc, kTitleWell.x1, kTitleWell.y1, kTitleWell.x2, kTitleWell.y2);
  PrintAt(pc, colour::kBlue, kTitleRow, kTitleColumn, kTitle);
  DrawSunkenPanel(pc, kTurnOffWell.x1, kTurnOffWell.y1, kTurnOffWell.x2, kTurnOffWell.y2);
  DrawButton(pc, kTurnOffButton.x, kTurnOffButton.y, kButtonWidth, lamp::kGreen);
  PrintAt(pc, colour::kBlack, kTurnOffRow, kCaptionColumn, kTurnOffCaption);
  DrawSunkenPanel(pc, kCancelWell.x1, kCancelWell.y1, kCancelWell.x2, kCancelWell.y2);
  DrawButton(pc, kCancelButton.x, kCancelButton.y, kButtonWidth, lamp::kGreen);
  PrintAt(pc, colour::kBlack, kCancelRow, kCaptionColumn, kCancelCaption);
}

void PlayTurnOffSignal(Menu& menu) {
  Pc& pc = menu.pc;
  DrawMarker(pc, kTurnOffButton.x, kTurnOffButton.y, lamp::kYellow);
  DrawMarker(pc, kCancelButton.x, kCancelButton.y, lamp::kRed);
  // A fresh last-time text, so the clock is shown before the first tone.
  std::string lastTime;
  PlaySweep(pc, lastTime);
  MouseCommand(pc, MouseFunction::Hide);  // for good
}

}  // namespace zeb
