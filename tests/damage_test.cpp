// SPDX-License-Identifier: GPL-2.0-or-later
// The PC's list of drawn rectangles: clipped to the page, neighbours in a row
// joined, rectangles inside others dropped, a short list kept with the least
// waste, and what each drawing statement adds.
#include "pc/render/damage.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/pages.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

// Feeds rectangles to Damage, first directly and then through the drawing statements of a Pc, and
// compares the list it keeps with an expected one. RectsOf copies Rects() into a vector so that
// one EXPECT_EQ checks number, order and size together; the order of the kept rectangles is
// therefore part of what is tested. The statement cases need the mode set and the drawn list
// cleared before the statement runs.
std::vector<Rect> RectsOf(const Damage& damage) {
  return {damage.Rects().begin(), damage.Rects().end()};
}

TEST(DamageTest, MergesAsRectanglesCome) {
  const struct {
    const char* what;
    std::vector<Rect> added;
    std::vector<Rect> kept;
  } cases[] = {
      {"clipped to the page",
       {{-5, -5, 10, 10}, {635, 345, 10, 10}},
       {{0, 0, 5, 5}, {635, 345, 5, 5}}},
      {"off the page", {{700, 0, 5, 5}, {0, -20, 5, 5}}, {}},
      {"a row of cells", {{0, 8, 8, 8}, {8, 8, 8, 8}, {16, 8, 8, 8}}, {{0, 8, 24, 8}}},
      {"inside another", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
      {"swallowing others", {{10, 10, 5, 5}, {50, 50, 5, 5}, {0, 0, 100, 100}}, {{0, 0, 100, 100}}},
      {"apart", {{0, 0, 8, 8}, {300, 200, 8, 8}}, {{0, 0, 8, 8}, {300, 200, 8, 8}}},
  };
  for (const auto& c : cases) {
    Damage damage;
    for (const Rect& area : c.added) damage.Add(area);
    EXPECT_EQ(RectsOf(damage), c.kept) << c.what;
  }
}

TEST(DamageTest, OneMoreThanTheListHoldsJoinsWhereLeastIsWasted) {
  Damage damage;
  std::vector<Rect> apart;
  // Eight columns 80 pixels apart and rows 100 apart: i = 9 lands at (80, 100). The 8x8 squares
  // lie too far from each other to count as neighbours, so none may be joined while the list
  // fills.
  for (int i = 0; i < Damage::kMaxRects; ++i) apart.push_back({i % 8 * 80, i / 8 * 100, 8, 8});
  for (const Rect& area : apart) damage.Add(area);
  // The next step means something only if the list is exactly full and nothing was joined on the
  // way.
  ASSERT_EQ(RectsOf(damage), apart);
  const Rect last = apart.back();
  damage.Add({last.x, last.y + 10, 8, 8});  // nearest the last one kept
  // The new square covers y + 10 to y + 18, so the union is 8x18: 144 pixels for 128 drawn, a
  // waste of 16.
  apart.back().height = 18;
  EXPECT_EQ(RectsOf(damage), apart);
}

TEST(DamageTest, ThePageReplacesEverything) {
  Damage damage;
  damage.Add({1, 1, 2, 2});
  damage.Add({100, 100, 2, 2});
  damage.AddPage();
  EXPECT_EQ(RectsOf(damage), (std::vector<Rect>{{0, 0, kPageWidth, kPageHeight}}));
  damage.Clear();
  EXPECT_TRUE(damage.Empty());
}

TEST(DamageTest, DrawingStatementsAddWhatTheyTouch) {
  constexpr Rect kPage{0, 0, kPageWidth, kPageHeight};
  enum class Op {
    Fill,
    Line,
    Print,
    Scroll,
    SamePalette,
    NewPalette,
    Clear,
    TextPrint,
    SameCell,
    NewCell
  };
  const struct {
    Op op;
    std::vector<Rect> drawn;
  } cases[] = {
      {Op::Fill, {{10, 20, 31, 11}}},
      {Op::Line, {{5, 7, 96, 44}}},
      {Op::Print, {{8 * 36, 8, 64, 8}}},  // "09:00:00" at row 2, column 37
      {Op::Scroll, {kPage}},
      {Op::SamePalette, {}},
      {Op::NewPalette, {kPage}},
      {Op::Clear, {kPage}},
      {Op::TextPrint, {{16, 14 * 4, 24, 14}}},  // "abc" at row 5, column 3
      {Op::SameCell, {}},                       // a terminal repainting its line
      {Op::NewCell, {{16, 14 * 4, 8, 14}}},     // row 5, column 3
  };
  for (const auto& c : cases) {
    test::TestPc pc;
    Pc& machine = pc.machine;
    machine.SetGraphicsMode();
    // Relies on the order of Op: everything from TextPrint on runs in text mode, so a new graphics
    // case belongs before it.
    if (c.op >= Op::TextPrint) machine.SetTextMode();
    // Setting a mode may itself mark areas; clearing here leaves only what the statement under
    // test adds.
    machine.ClearDrawn();
    switch (c.op) {
      case Op::Fill:
        // The corners come in reverse and both ends count: 40 - 10 + 1 = 31 wide, 30 - 20 + 1 = 11
        // high.
        machine.FillBox(40, 30, 10, 20, 3);
        break;
      case Op::Line:
        machine.DrawLine(100, 50, 5, 7, 2);
        break;
      case Op::Print:
        machine.Locate(2, 37), machine.PrintText("09:00:00");
        break;
      case Op::Scroll:
        // A line end on the last row scrolls the page, so all of it is drawn anew, not just the
        // cell of the x.
        machine.Locate(kGraphicsRows, 1), machine.PrintText("x", LineEnd::Yes);
        break;
      case Op::SamePalette:
        machine.SetColor(15, 0);
        break;
      case Op::NewPalette:
        machine.SetColor(15, 1);
        break;
      case Op::Clear:
        machine.ClearScreen();
        break;
      case Op::TextPrint:
        machine.Locate(5, 3), machine.PrintText("abc");
        break;
      case Op::SameCell:
        machine.SetTextCell(5, 3, machine.Text().At(5, 3));
        break;
      case Op::NewCell:
        machine.SetTextCell(5, 3, TextCell{'x', 0x1F});
        break;
    }
    EXPECT_EQ(RectsOf(machine.Drawn()), c.drawn) << static_cast<int>(c.op);
  }
}

}  // namespace
}  // namespace zeb
