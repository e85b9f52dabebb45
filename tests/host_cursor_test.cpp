// SPDX-License-Identifier: GPL-2.0-or-later
// The host pointer shows the arrow only where it shows what the PC would:
// the PC shows it, the host pointer is over the display and the PC's pointer
// is the page pixel under it.
#include "pc/render/host_cursor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "support/test_pc.h"

namespace zeb {
namespace {

// A window of 1400 x 960 with bars of 60 pixels at the sides.
constexpr ViewRect kView{60, 0, 1280, 960};

TEST(HostCursorTest, TheHostShowsTheArrowOnlyWhereThePcsPointerIsUnderIt) {
  struct Case {
    const char* what;
    std::function<void(Pc&)> act;
    std::optional<WindowPoint> host;
    CursorDrawing expected;
  };
  const auto pointerAt = [](int x, int y) { return [x, y](Pc& pc) { pc.Mouse().MoveTo(x, y); }; };
  const Case cases[] = {
      {"under the host pointer", pointerAt(100, 100), WindowPoint{260, 275}, CursorDrawing::ByHost},
      {"far corner", pointerAt(639, 349), WindowPoint{1339, 959}, CursorDrawing::ByHost},
      {"host pointer not known", pointerAt(100, 100), std::nullopt, CursorDrawing::InFrame},
      {"host pointer on a bar", pointerAt(0, 100), WindowPoint{30, 275}, CursorDrawing::InFrame},
      {"moved by keys since", pointerAt(108, 100), WindowPoint{260, 275}, CursorDrawing::InFrame},
      {"held in the driver's range",
       [](Pc& pc) { pc.MouseCall(8, 0, 99), pc.Mouse().MoveTo(100, 200); }, WindowPoint{260, 549},
       CursorDrawing::InFrame},
      {"arrow hidden", [](Pc& pc) { pc.MouseCall(2), pc.Mouse().MoveTo(100, pc.Input().pointerY); },
       WindowPoint{260, 275}, CursorDrawing::InFrame},
      {"text page", [](Pc& pc) { pc.SetTextMode(), pc.Mouse().MoveTo(100, pc.Input().pointerY); },
       WindowPoint{260, 275}, CursorDrawing::InFrame},
  };
  for (const Case& c : cases) {
    test::TestPc pc;
    pc.machine.SetGraphicsMode();
    pc.machine.MouseCall(1);
    pc.machine.Mouse().MoveTo(pc.machine.Input().pointerX, 100);
    c.act(pc.machine);
    EXPECT_EQ(ChooseCursorDrawing(pc.machine, kView, c.host), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace zeb
