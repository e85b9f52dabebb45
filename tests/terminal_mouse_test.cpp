// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse on the terminal of the text page: reported to a program that
// asks for it as xterm reports it, else selecting text; and the scrollback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/console/terminal_console.h"
#include "dos/console/terminal_screen.h"
#include "support/terminal_on_page.h"

namespace zeb {
namespace {

using Action = PointerEvent::Action;

PointerEvent At(Action action, int row, int column, int button = 0, int buttons = 0,
                std::uint8_t modifiers = 0) {
  return PointerEvent{action, row, column, button, buttons, 0, modifiers};
}
PointerEvent WheelAt(int steps, int row = 1, int column = 1) {
  return PointerEvent{Action::Wheel, row, column, 0, 0, steps, 0};
}

using Screen = test::TerminalOnPage;

constexpr std::uint8_t kShift = mod::kLeftShift, kCtrl = mod::kLeftCtrl;
const KeyEvent kShiftPageUp{scan::kPageUp, 0, kShift}, kShiftPageDown{scan::kPageDown, 0, kShift};

struct ReportCase {
  const char* what;
  std::string modes;
  std::vector<PointerEvent> events;
  std::string sent;
};

// Row 3, column 10: 32 + 3 is '#', 32 + 10 is '*'.
TEST(TerminalMouse, ReportsAsXtermInEachModeAndEncoding) {
  const PointerEvent press = At(Action::Press, 3, 10, 1, 1),
                     release = At(Action::Release, 3, 10, 1);
  const PointerEvent drag = At(Action::Move, 3, 11, 0, 1), move = At(Action::Move, 4, 11);
  const std::vector<ReportCase> cases = {
      {"no mode: nothing", "", {press, drag, release, WheelAt(1)}, ""},
      {"1000: press and release", "\x1b[?1000h", {press, release}, "\x1b[M *#\x1b[M#*#"},
      {"1000: right button", "\x1b[?1000h", {At(Action::Press, 3, 10, 2, 2)}, "\x1b[M\"*#"},
      {"1000: no motion", "\x1b[?1000h", {press, drag, move}, "\x1b[M *#"},
      {"1000: wheel up and down",
       "\x1b[?1000h",
       {WheelAt(1, 3, 10), WheelAt(-2, 3, 10)},
       "\x1b[M`*#\x1b[Ma*#\x1b[Ma*#"},
      {"1000: Ctrl travels", "\x1b[?1000h", {At(Action::Press, 3, 10, 1, 1, kCtrl)}, "\x1b[M0*#"},
      {"1000: Shift keeps it",
       "\x1b[?1000h",
       {At(Action::Press, 3, 10, 1, 1, kShift), At(Action::Release, 3, 10, 1, 0, kShift)},
       ""},
      {"1000 off again", "\x1b[?1000h\x1b[?1000l", {press, release}, ""},
      {"1002: drag, no bare motion",
       "\x1b[?1002h",
       {press, drag, At(Action::Release, 3, 11, 1), move},
       "\x1b[M *#\x1b[M@+#\x1b[M#+#"},
      {"1003: any motion", "\x1b[?1003h", {move}, "\x1b[MC+$"},
      {"1006: SGR press and release",
       "\x1b[?1000h\x1b[?1006h",
       {press, release},
       "\x1b[<0;10;3M\x1b[<0;10;3m"},
      {"1006: SGR past column 223",
       "\x1b[?1002h\x1b[?1006h",
       {At(Action::Press, 25, 80, 2, 2)},
       "\x1b[<2;80;25M"},
  };
  for (const ReportCase& c : cases) {
    Screen screen;
    screen.Print(c.modes);
    EXPECT_EQ(screen.Sent(c.events), c.sent) << c.what;
  }
}

std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// 1,500 lines, then the prompt's empty row: the page shows 1477 to 1500.
TEST(TerminalMouse, ShiftPageUpScrollsBackThroughThousandsOfLines) {
  Screen screen;
  screen.Print(Lines(1, 1500));
  ASSERT_EQ(screen.Row(1), "line 1477");
  screen.Key(kShiftPageUp);
  EXPECT_EQ(screen.Row(1), "line 1465");
  EXPECT_EQ(screen.Row(25), "line 1489");
  EXPECT_EQ(screen.pc.machine.CursorShape(), TextCursor::Hidden);  // its row is below the page
  for (int i = 0; i < 200; ++i) screen.Key(kShiftPageUp);
  EXPECT_EQ(screen.Row(1), "line 1");  // all were kept
  screen.Key(kShiftPageDown);
  EXPECT_EQ(screen.Row(1), "line 13");
  screen.Key(KeyEvent{0x1E, 'a', 0});  // any other key: the live page, and the key goes on
  EXPECT_EQ(screen.Row(1), "line 1477");
  EXPECT_EQ(screen.sent, "a");
  EXPECT_EQ(screen.pc.machine.CursorShape(), TextCursor::Shown);
  EXPECT_EQ(screen.Sent({WheelAt(2)}), "");
  EXPECT_EQ(screen.Row(1), "line 1471");  // three lines a notch
  screen.Print("x");                      // output brings the live page back
  EXPECT_EQ(screen.Row(1), "line 1477");
  EXPECT_EQ(screen.Row(25), "x");
}

TEST(TerminalMouse, TheScrollbackKeepsTheLastLinesOnlyAndNotTheAlternateScreen) {
  Screen screen;
  screen.Print(Lines(1, 3000));
  for (int i = 0; i < 400; ++i) screen.Key(kShiftPageUp);
  EXPECT_EQ(screen.Row(1), "line 977");  // 3000 - 24 - 2000 + 1
  Screen full;
  full.Print(Lines(1, 30) + "\x1b[?1049h" + Lines(100, 200));
  full.Key(kShiftPageUp);
  EXPECT_EQ(full.Row(1), "line 177");  // nothing to scroll back to
  EXPECT_EQ(full.sent, "");            // nor sent
}

// Dragging selects from the cell pressed to the cell let go, in reverse
// colours; the release sets the primary selection, Ctrl+Shift+C copies it.
TEST(TerminalMouse, DraggingSelectsTextForTheHostSelectionAndClipboard) {
  Screen screen;
  screen.Print("\x1b[Hfirst row   \r\nsecond row\r\nthird");
  const std::uint8_t plain = screen.pc.machine.Text().At(1, 7).attribute;
  screen.Sent({At(Action::Press, 1, 7, 1, 1), At(Action::Move, 2, 3, 0, 1),
               At(Action::Move, 3, 3, 0, 1), At(Action::Release, 3, 3, 1)});
  EXPECT_EQ(screen.pc.backend.HostSelectionText(HostSelection::Primary), "row\nsecond row\nthi");
  EXPECT_EQ(screen.pc.backend.HostSelectionText(HostSelection::Clipboard), "");
  EXPECT_NE(screen.pc.machine.Text().At(1, 7).attribute, plain);
  EXPECT_EQ(screen.pc.machine.Text().At(1, 6).attribute, plain);
  EXPECT_EQ(screen.pc.machine.Text().At(3, 4).attribute, plain);
  screen.Key(KeyEvent{0x2E, 3, kCtrl | kShift});
  EXPECT_EQ(screen.pc.backend.HostSelectionText(HostSelection::Clipboard), "row\nsecond row\nthi");
  EXPECT_EQ(screen.sent, "");  // not the program's Ctrl+C
  screen.Print("!");           // output ends the highlight
  EXPECT_EQ(screen.pc.machine.Text().At(1, 7).attribute, plain);
  // A click selects nothing and leaves the selection as it was.
  screen.Sent({At(Action::Press, 2, 2, 1, 1), At(Action::Release, 2, 2, 1)});
  EXPECT_EQ(screen.pc.backend.HostSelectionText(HostSelection::Primary), "row\nsecond row\nthi");
}

TEST(TerminalMouse, ShiftSelectsWhenTheProgramHasTheMouseAndScrolledLinesToo) {
  Screen screen;
  screen.Print("\x1b[?1002h" + Lines(1, 40));
  screen.Key(kShiftPageUp);  // line 5 on row 1
  EXPECT_EQ(
      screen.Sent({At(Action::Press, 1, 1, 1, 1, kShift), At(Action::Move, 2, 6, 0, 1, kShift),
                   At(Action::Release, 2, 6, 1, 0, kShift)}),
      "");
  EXPECT_EQ(screen.pc.backend.HostSelectionText(HostSelection::Primary), "line 5\nline 6");
}

// A probe on the page's terminal asks for the mouse and keeps what it reads.
TEST(TerminalMouse, AClickOfTheScriptReachesAProbeProgram) {
  test::TestPc pc;
  pc.Script(
      "expect \"ready\"\n"
      "click 76 35\n"  // column 10, row 3 of 8 x 14 cells
      "click 76 35 2\n");
  pc.backend.KeepPowerAfterScript(true);
  TerminalConsole console(pc.machine);
  EXPECT_EQ(console.Run(ShellCommand("stty raw -echo; printf '\\033[?1000hready'; "
                                     "dd bs=1 count=12 of=MOUSE.OUT 2>/dev/null"),
                        pc.CFolder()),
            0);
  EXPECT_EQ(test::Bytes(pc.CFolder() / "MOUSE.OUT"), "\x1b[M *#\x1b[M#*#");
}

TEST(TerminalMouse, TheScriptSeesTheScrollbackAndTheSelection) {
  test::TestPc pc;
  const std::string page = (pc.CFolder() / "PAGE.TXT").string();
  const std::string primary = (pc.CFolder() / "PRIMARY.TXT").string();
  pc.Script(
      "expect \"1500\"\n"
      "key shift+pgup\n"
      "expect \"1465\"\n"
      "dump-text " +
      page +
      "\n"
      "mouse 0 0\nbuttons 1\nmouse 20 14\nbuttons 0\n"
      "wait 0.3\n"
      "dump-selection primary " +
      primary +
      "\n"
      "key enter\n");
  pc.backend.KeepPowerAfterScript(true);
  TerminalConsole console(pc.machine);
  EXPECT_EQ(console.Run(ShellCommand("seq 1 1500; read x"), pc.CFolder()), 0);
  EXPECT_TRUE(test::Bytes(page).starts_with("1465 ")) << test::Bytes(page).substr(0, 200);
  EXPECT_EQ(test::Bytes(primary), "1465\n146");
  EXPECT_EQ(pc.TextRow(1).substr(0, 5), "1478 ");  // the live page; read's Enter scrolled once
}

}  // namespace
}  // namespace zeb
