// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/render/text_blink.h"

#include <gtest/gtest.h>

#include "pc/render/render.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

using test::TestPc;

// Pixels lie row by row, so (32, 40) is element 40 * kPageWidth + 32; x and y count from 0 and are
// not checked.
std::uint32_t At(const std::vector<std::uint32_t>& rgb, int x, int y) {
  return rgb[y * kPageWidth + x];
}

TEST(TextBlink, CursorUnderlineShowsInTheOnPhaseOnly) {
  TestPc pc;
  pc.machine.SetTextMode();
  pc.machine.Locate(3, 5);  // cell x 32-39, y 28-41
  for (BlinkPhase phase : {BlinkPhase::On, BlinkPhase::Off}) {
    // The picture is made afresh for each phase because DrawTextBlink draws into the vector it is
    // given; an underline left from the On pass would spoil the Off pass.
    std::vector<std::uint32_t> rgb = DisplayRgb(pc.machine);
    DrawTextBlink(pc.machine, phase, rgb);
    const std::uint32_t expected = phase == BlinkPhase::On ? 0xAAAAAAu : 0u;
    EXPECT_EQ(At(rgb, 32, 40), expected);
    EXPECT_EQ(At(rgb, 39, 41), expected);
    EXPECT_EQ(At(rgb, 32, 39), 0u);  // above the underline
    EXPECT_EQ(At(rgb, 40, 41), 0u);  // the next cell
  }
}

TEST(TextBlink, BlinkingCharactersVanishInTheOffPhase) {
  TestPc pc;
  pc.machine.SetTextMode();
  // 30 is colour 14 plus 16 for blinking. Row 2, column 1 covers x 0-7 and y 14-27, so the sample
  // at (3, 20) falls in this block and (11, 20) in the steady one after it.
  pc.machine.SetColor(30, 0);  // yellow, blinking
  pc.machine.Locate(2, 1);
  pc.machine.PrintText("\xDB");  // a full block
  pc.machine.SetColor(14, 0);
  pc.machine.PrintText("\xDB");  // the same, steady
  std::vector<std::uint32_t> rgb = DisplayRgb(pc.machine);
  EXPECT_EQ(At(rgb, 3, 20), 0xFFFF55u);
  DrawTextBlink(pc.machine, BlinkPhase::Off, rgb);
  EXPECT_EQ(At(rgb, 3, 20), 0u);
  EXPECT_EQ(At(rgb, 11, 20), 0xFFFF55u);
}

// With bright backgrounds bit 7 is the background's intensity: nothing
// blinks, and a mode set blinks again.
TEST(TextBlink, BrightBackgroundsDoNotBlink) {
  TestPc pc;
  pc.machine.SetTextMode();
  pc.machine.SetTextBit7(TextBit7::BrightBackground);
  // 0x9E has 9 in its high half, the light blue background; a space shows nothing of foreground
  // 14. Were bit 7 still the blink, the background would be 1.
  pc.machine.SetTextCell(2, 1, TextCell{' ', 0x9E});  // on light blue
  std::vector<std::uint32_t> rgb = DisplayRgb(pc.machine);
  EXPECT_EQ(At(rgb, 3, 20), 0x5555FFu);
  DrawTextBlink(pc.machine, BlinkPhase::Off, rgb);
  EXPECT_EQ(At(rgb, 3, 20), 0x5555FFu);
  pc.machine.SetTextMode();
  EXPECT_EQ(pc.machine.TextBit7Mode(), TextBit7::Blink);
}

TEST(TextBlink, LeavesTheGraphicsPageAlone) {
  TestPc pc;
  pc.machine.SetGraphicsMode();
  std::vector<std::uint32_t> rgb = DisplayRgb(pc.machine);
  const auto before = rgb;
  DrawTextBlink(pc.machine, BlinkPhase::On, rgb);
  EXPECT_EQ(rgb, before);
  EXPECT_EQ(BlinkPhaseAt(0.1), BlinkPhase::On);
  EXPECT_EQ(BlinkPhaseAt(0.3), BlinkPhase::Off);
  EXPECT_EQ(BlinkPhaseAt(0.6), BlinkPhase::On);
}

}  // namespace
}  // namespace zeb
