// SPDX-License-Identifier: GPL-2.0-or-later
// The window's frame, brought up to date from the PC's damage, the mouse
// cursor's boxes and the text page's blinking, always equals the frame
// composed whole; and a clock tick, a repaint or a pointer move touches only
// the pixels that changed.
#include "pc/render/frame_composer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pc/render/mouse_cursor.h"
#include "pc/render/render.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

using Frame = std::vector<std::uint32_t>;

// The reference the composer is measured against: it starts from the whole display each time and
// keeps nothing between calls. The arrow is drawn last, so it lies over blinking text.
Frame WholeFrame(const Pc& pc, BlinkPhase blink) {
  Frame rgb = DisplayRgb(pc);
  DrawTextBlink(pc, blink, rgb);
  if (pc.MouseCursorVisible()) {
    DrawMouseCursor(rgb, pc.MousePosition().x, pc.MousePosition().y);
  }
  return rgb;
}

// Adds up the areas one by one, so pixels shared by two overlapping rectangles count twice.
long long Covered(const std::vector<Rect>& areas) {
  long long pixels = 0;
  for (const Rect& area : areas) pixels += area.Area();
  return pixels;
}

// Every pixel that differs between two frames lies in one of `areas`.
bool AreasHoldEveryChange(const Frame& before, const Frame& after, const std::vector<Rect>& areas) {
  // Works in one direction only: a changed pixel outside the areas fails, but areas larger than
  // the change pass. The tests with Covered() below set the upper limit.
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kPageWidth + x;
      if (before[i] == after[i]) continue;
      bool inside = false;
      for (const Rect& area : areas) inside |= !Intersection(area, Rect{x, y, 1, 1}).Empty();
      if (!inside) return false;
    }
  }
  return true;
}

// One action on the PC, followed by one Update in the given blink phase.
struct Step {
  const char* what;
  std::function<void(Pc&)> act;
  BlinkPhase blink = BlinkPhase::On;
};

TEST(FrameComposerTest, TheUpdatedFrameEqualsTheWholeOneAfterEveryStep) {
  // The coordinates are captured by value, as the returned function runs long after this call has
  // ended.
  auto moveTo = [](int x, int y) { return [x, y](Pc& pc) { pc.Mouse().MoveTo(x, y); }; };
  // Each step builds on the state left by those before it, so the order counts. The fill at 90 to
  // 110 goes beneath an arrow at (100, 100), which must stay on top. At (635, 345) the arrow runs
  // over the page's edge and is cut off. The palette step changes colours on the page without
  // drawing anything.
  const std::vector<Step> steps = {
      {"graphics mode", [](Pc& pc) { pc.SetGraphicsMode(); }},
      {"a panel", [](Pc& pc) { pc.FillBox(20, 20, 300, 200, 1); }},
      {"cursor shown", [](Pc& pc) { pc.MouseCall(0), pc.MouseCall(1); }},
      {"cursor moves", moveTo(100, 100)},
      {"drawn under the cursor", [](Pc& pc) { pc.FillBox(90, 90, 110, 110, 4); }},
      {"cursor moves onto the edge", moveTo(635, 345)},
      {"a diagonal line", [](Pc& pc) { pc.DrawLine(0, 349, 639, 0, 14); }},
      {"a clock tick", [](Pc& pc) { pc.Locate(2, 37), pc.PrintText("09:00:01"); }},
      {"a palette change", [](Pc& pc) { pc.SetPalette(1, 9); }},
      {"cursor hidden", [](Pc& pc) { pc.MouseCall(2); }},
      {"scrolled", [](Pc& pc) { pc.Locate(kGraphicsRows, 1), pc.PrintText("x", LineEnd::Yes); }},
      {"text mode", [](Pc& pc) { pc.SetTextMode(); }},
      {"text", [](Pc& pc) { pc.PrintText("C:\\>dir", LineEnd::Yes); }},
      {"blinking text", [](Pc& pc) { pc.SetColor(30, 1), pc.PrintText("EXIT"); }},
      {"blink off", [](Pc&) {}, BlinkPhase::Off},
      {"cursor cell moves while off", [](Pc& pc) { pc.Locate(10, 40); }, BlinkPhase::Off},
      {"blink on", [](Pc&) {}, BlinkPhase::On},
      {"back to graphics", [](Pc& pc) { pc.SetGraphicsMode(), pc.MouseCall(1); }},
  };
  test::TestPc pc;
  FrameComposer composer;
  // Starts all zero, so the first Update must report each pixel it makes anything else.
  Frame before(static_cast<std::size_t>(kPageWidth) * kPageHeight, 0);
  for (const Step& step : steps) {
    step.act(pc.machine);
    const std::vector<Rect> changed = composer.Update(pc.machine, step.blink);
    const Frame& after = composer.Frame();
    EXPECT_TRUE(after == WholeFrame(pc.machine, step.blink)) << step.what;
    EXPECT_TRUE(AreasHoldEveryChange(before, after, changed)) << step.what;
    // Update has to use up the PC's damage; what is left over would be counted again in the next
    // step.
    EXPECT_TRUE(pc.machine.Drawn().Empty()) << step.what;
    // A real copy is needed, since the next Update changes the composer's frame.
    before = after;
  }
}

void ShowArrowOnAFilledPage(Pc& pc) {
  pc.SetGraphicsMode();
  // The corners are inclusive, so this covers the full 640 by 350 page.
  pc.FillBox(0, 0, 639, 349, 1);
  pc.MouseCall(1);
}

TEST(FrameComposerTest, AClockTickOrAPointerMoveTouchesOnlyItsOwnPixels) {
  test::TestPc pc;
  ShowArrowOnAFilledPage(pc.machine);
  FrameComposer composer;
  // The first Update brings the composer up to date, so that the later ones report only what
  // happened since.
  composer.Update(pc.machine, BlinkPhase::On);
  // Blinking belongs to the text page, so a change of phase alone does nothing in graphics mode.
  EXPECT_TRUE(composer.Update(pc.machine, BlinkPhase::Off).empty()) << "nothing changed";

  pc.machine.Locate(2, 37);
  pc.machine.PrintText("09:00:00");
  EXPECT_LE(Covered(composer.Update(pc.machine, BlinkPhase::On)), 8 * 8 * 8) << "eight cells";
  pc.machine.Locate(2, 37);
  pc.machine.PrintText("09:00:01");
  const std::vector<Rect> tick = composer.Update(pc.machine, BlinkPhase::On);
  ASSERT_EQ(tick.size(), 1u);
  // Column 37 starts at x = 36 * 8 = 288 and the eighth character 56 further on, at 344 = 8 * 43;
  // row 2 starts at y = 8. All eight characters were printed again, but only the last one differs.
  EXPECT_TRUE(Contains(Rect{8 * 43, 8, 8, 8}, tick[0])) << "within the last digit's cell";

  // The fill wipes the clock and the same text is put back before the next Update, so the damage
  // is the whole page while no pixel ends up different.
  pc.machine.FillBox(0, 0, 639, 349, 1);
  pc.machine.Locate(2, 37);
  pc.machine.PrintText("09:00:01");
  EXPECT_TRUE(composer.Update(pc.machine, BlinkPhase::On).empty()) << "repainted as it was";

  pc.machine.Mouse().MoveTo(400, 300);
  const std::vector<Rect> moved = composer.Update(pc.machine, BlinkPhase::On);
  EXPECT_EQ(Covered(moved), 2 * kCursorSize * kCursorSize) << "the old box and the new";
}

// While the host shows the arrow the frame holds none, and the pointer moves
// without a pixel changing; the arrow's box changes when it passes between
// the two.
TEST(FrameComposerTest, WhileTheHostShowsTheArrowAPointerMoveChangesNothing) {
  test::TestPc pc;
  ShowArrowOnAFilledPage(pc.machine);
  FrameComposer composer;
  composer.Update(pc.machine, BlinkPhase::On);
  // Taken before the pointer moves; further down only its size is used, for the box at the new
  // position.
  const Rect box = MouseCursorArea(pc.machine.MousePosition().x, pc.machine.MousePosition().y);

  const std::vector<Rect> handedOver =
      composer.Update(pc.machine, BlinkPhase::On, CursorDrawing::ByHost);
  EXPECT_EQ(Covered(handedOver), box.Area()) << "the arrow's box, erased";
  // The page without the arrow, although the PC still has its mouse cursor shown.
  EXPECT_TRUE(composer.Frame() == DisplayRgb(pc.machine));

  pc.machine.Mouse().MoveTo(400, 300);
  EXPECT_TRUE(composer.Update(pc.machine, BlinkPhase::On, CursorDrawing::ByHost).empty());

  const std::vector<Rect> takenBack = composer.Update(pc.machine, BlinkPhase::On);
  // One box and not two: the old one was already erased when the host took over, so only the new
  // place is drawn.
  EXPECT_EQ(Covered(takenBack), box.Area()) << "the arrow's new box";
  EXPECT_TRUE(composer.Frame() == WholeFrame(pc.machine, BlinkPhase::On));
}

}  // namespace
}  // namespace zeb
