// SPDX-License-Identifier: GPL-2.0-or-later
// The drawing procedures: corner pixels decided by the order of the edges,
// lamps, and the cursor convention.
#include "menu/widgets/drawing.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace zeb {
namespace {

// Each test draws on the graphics page of a test PC and reads single pixels back as colour
// attributes. Where two edges meet, the one drawn later owns the corner, so the expected corners
// fix the drawing order. The fixture switches to graphics and shows the mouse cursor once, which
// the tests of its visibility rely on.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc.machine.SetGraphicsMode();
    pc.machine.MouseCall(1);  // the cursor starts hidden; show it once
  }
  int Pixel(int x, int y) const { return pc.Pixel(x, y); }
  test::TestPc pc;
};

TEST_F(DrawingTest, SunkenPanelKeepsItsOuterRingAndBevelsOneInside) {
  DrawSunkenPanel(pc.machine, 8, 3, 631, 19);
  for (int x = 8; x <= 631; ++x) {
    ASSERT_EQ(Pixel(x, 3), 7) << x;
    ASSERT_EQ(Pixel(x, 19), 7) << x;
    ASSERT_EQ(Pixel(x, 18), x == 8 || x == 631 ? 7 : 15) << x;
    // The top shadow runs from 9 to 629; at 630 the light right edge wins.
    ASSERT_EQ(Pixel(x, 4), x == 8 || x == 631 ? 7 : x == 630 ? 15 : 8) << x;
  }
  for (int y = 3; y <= 19; ++y) {
    ASSERT_EQ(Pixel(8, y), 7) << y;
    ASSERT_EQ(Pixel(631, y), 7) << y;
  }
  EXPECT_EQ(Pixel(9, 10), 8);
  EXPECT_EQ(Pixel(630, 10), 15);
  EXPECT_EQ(Pixel(9, 18), 15);  // bottom highlight drawn after the left shadow
  EXPECT_EQ(Pixel(100, 10), 7);
  EXPECT_EQ(Pixel(7, 10), 0);  // nothing outside
}

TEST_F(DrawingTest, RaisedPanelHasAnOutlineAndShadowsWinTheirCorners) {
  DrawRaisedPanel(pc.machine, 0, 92, 639, 346);
  // The outline lies on the given coordinates, the bevel one pixel inside and the face from two
  // inside. At (1,345) and (638,93), where light meets shadow, the shadow's 8 is expected.
  struct Case {
    int x, y, attribute;
  } cases[] = {
      {0, 92, 4},    {639, 346, 4}, {320, 92, 4},  {0, 200, 4},  {1, 93, 15},
      {320, 93, 15}, {1, 200, 15},  {1, 345, 8},   {638, 93, 8}, {320, 345, 8},
      {638, 200, 8}, {638, 345, 8}, {320, 200, 7}, {2, 94, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.attribute) << c.x << "," << c.y;
}

TEST_F(DrawingTest, ButtonCornersAndLamp) {
  pc.machine.FillBox(0, 0, 200, 40, 7);
  // The third number is a width: 10 + 155 puts the right edge at 165, and (166,18) still shows the
  // background. The height is not passed; the bottom edge lies 16 below the top.
  DrawButton(pc.machine, 10, 10, 155, 12);
  struct Case {
    int x, y, attribute;
  } cases[] = {
      {10, 10, 4},  {165, 26, 4}, {11, 11, 15}, {11, 25, 8},  {164, 11, 8},
      {164, 25, 8}, {19, 15, 8},  {19, 20, 15}, {34, 15, 15}, {34, 20, 15},
      {20, 16, 12}, {33, 19, 12}, {35, 16, 7},  {50, 18, 7},  {166, 18, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.attribute) << c.x << "," << c.y;
}

TEST_F(DrawingTest, MarkerRepaintsExactlyTheLampInterior) {
  pc.machine.FillBox(0, 0, 200, 40, 7);
  DrawButton(pc.machine, 10, 10, 155, 10);
  // A copy of the page, so that drawing the marker leaves it unchanged for the comparison.
  const GraphicsPage before = pc.machine.Graphics();
  DrawMarker(pc.machine, 10, 10, 14);
  int changed = 0;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      if (before.At(x, y) == Pixel(x, y)) continue;
      ++changed;
      EXPECT_TRUE(x >= 20 && x <= 33 && y >= 16 && y <= 19) << x << "," << y;
      EXPECT_EQ(before.At(x, y), 10);
      EXPECT_EQ(Pixel(x, y), 14);
    }
  }
  // The loop catches pixels changed outside the lamp, the count those missed inside it: columns 20
  // to 33 by rows 16 to 19 make 56.
  EXPECT_EQ(changed, 14 * 4);
}

TEST_F(DrawingTest, SelfHidingProceduresLeaveACallersHideInPlace) {
  ASSERT_TRUE(pc.machine.MouseCursorVisible());
  {
    // The procedures hide and show the cursor themselves. Inside this scope their own show must
    // not reveal it; only the end of the scope does.
    HiddenCursor hidden(pc.machine);
    FillRect(pc.machine, 0, 0, 10, 10, 3);
    EXPECT_FALSE(pc.machine.MouseCursorVisible());
    PrintAt(pc.machine, 4, 2, 3, "Hi");
    DrawMarker(pc.machine, 10, 10, 14);
    DrawButton(pc.machine, 10, 30, 100, 10);
    EXPECT_FALSE(pc.machine.MouseCursorVisible());
  }
  EXPECT_TRUE(pc.machine.MouseCursorVisible());
  FillRect(pc.machine, 0, 0, 10, 10, 5);
  DrawSunkenPanel(pc.machine, 0, 50, 100, 80);
  DrawRaisedPanel(pc.machine, 0, 90, 100, 120);
  EXPECT_TRUE(pc.machine.MouseCursorVisible());
  // The far corner belongs to the rectangle, and the panels drawn since start at row 50 or below.
  EXPECT_EQ(Pixel(10, 10), 5);
}

TEST_F(DrawingTest, PrintAtSetsColourAndLeavesTheCursorBehindTheText) {
  PrintAt(pc.machine, 2, 14, 34, "Items");
  // Columns count from 1, so column 34 is index 33 of the row, and five letters leave the cursor
  // at 39.
  EXPECT_EQ(pc.TextRow(14).substr(33, 5), "Items");
  EXPECT_EQ(pc.machine.CurrentForeground(), 2);
  EXPECT_EQ(pc.machine.CursorRow(), 14);
  EXPECT_EQ(pc.machine.CursorColumn(), 39);
  EXPECT_TRUE(pc.machine.MouseCursorVisible());
}

}  // namespace
}  // namespace zeb
