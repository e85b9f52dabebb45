// SPDX-License-Identifier: GPL-2.0-or-later
// The hardware detection screen on a headless PC with fixed probe answers.
#include "menu/hardware/hardware_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "menu/data/entries.h"
#include "menu/main_screen/main_screen.h"
#include "menu/widgets/drawing.h"
#include "pc/cp437.h"
#include "pc/power_off.h"
#include "pc/probes/fixed_probes.h"
#include "support/menu_fixture.h"
#include "support/menu_screen.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

using test::TestPc;
using test::TestPcOptions;

// The graphics page's text rows as code page 437 bytes placed at cells.
class ExpectedRows {
 public:
  // 43 rows of 80 blanks, so cells that no test fills are expected to be empty.
  ExpectedRows() : rows_(43, std::string(80, ' ')) {}
  // Rows and columns count from 1: Put(19, 5, ...) writes from index 4 of rows_[18]. A later Put
  // overwrites an earlier one, which the answer sets use to lay values over labels. The text must
  // end by column 80, or the row grows longer than the screen.
  ExpectedRows& Put(int row, int column, std::string_view text) {
    rows_.at(row - 1).replace(column - 1, text.size(), text);
    return *this;
  }
  // Rows stay in code page 437, one byte to a cell, until they are compared, so column arithmetic
  // holds even after a character such as \xAB. The cast keeps such bytes from turning negative.
  std::string Utf8(int row) const {
    std::string line;
    for (char c : rows_.at(row - 1)) line += Cp437ToUtf8(static_cast<unsigned char>(c));
    return line;
  }

 private:
  std::vector<std::string> rows_;
};

// The labels every visit shows, before the memory lines are rewritten.
ExpectedRows Labels() {
  ExpectedRows rows;
  rows.Put(15, 32, "HardWare Detection")
      .Put(19, 5, "Processor      | ")
      .Put(19, 41, "Co-Processor   | ")
      .Put(21, 5, "Video Adapter  | ")
      .Put(21, 41, "Video Memory   | ")
      .Put(23, 5, "Parallel  Adap.|")
      .Put(23, 41, "Serial Adapter |")
      .Put(25, 5, "Floppy A:      | ")
      .Put(25, 41, "Status         | ")
      .Put(27, 5, "Floppy B:      | ")
      .Put(27, 41, "Status         | ")
      .Put(29, 5, "HardDrive C:   | ")
      .Put(31, 5, "HardDrive D:   | ")
      .Put(33, 5, "DOS Memory     |            Bytes Total                       Bytes Free")
      .Put(35, 5, "XMS Memory     | ")
      .Put(37, 5, "EMS Memory     | ")
      .Put(39, 5, "Version DOS    | ")
      .Put(39, 41, "Version Menu   | ")
      .Put(42, 40, "OK");
  return rows;
}

// What the screen looks like while it waits.
struct WaitingView {
  std::vector<std::string> rows;
  int okLamp = -1;
  int hardwareLamp = -1;
  bool cursorVisible = false;
  double uptime = 0;
};

// The face that takes clicks begins one pixel inside this corner: the click test below finds it
// from x 253 to 377 and from y 324 to 335.
constexpr ButtonOrigin kOkButton{252, 323};

int OkLamp(const TestPc& pc) {
  return test::ButtonLamp(pc, kOkButton);
}
int HardwareLamp(const TestPc& pc) {
  return test::ButtonLamp(pc, command_button::kHardware);
}

// A PC showing the main screen, with the menu's files open.
class HardwareVisit {
 public:
  explicit HardwareVisit(ProbeAnswers answers = {}, TestPcOptions options = {})
      : pc(options), install(pc), probes(answers), menu(pc.MenuFor(state, probes)) {
    state.configFile.Open(pc.drives, kConfigFilePath, kConfigSlot);
    state.groupFile.Open(pc.drives, kGroupFilePath, kGroupSlot);
    pc.machine.SetGraphicsMode();
    // A known amount of free memory makes the DOS memory line predictable. A test may set another
    // amount after the constructor and before Run.
    pc.machine.SetFreeMemory(kFreeMemoryBytes);
    DrawMainFrame(menu);
    MouseCommand(pc.machine, MouseFunction::Show);  // as the main loop leaves it
    pc.backend.SetIdleHook([this](Pc&) {
      // The first idle moment is kept and later ones are ignored. By then the screen has drawn its
      // values and is waiting, a state that can't be seen after Run, since closing changes the
      // lamps again. The hook holds this object's address, so the visit must stay where it is.
      if (!waiting) waiting = Snapshot();
    });
  }

  // Runs the screen under a script; the time it took comes back in `closedAfter`.
  Next Run(std::string_view script) {
    pc.Script(script);
    // The start is read just before the screen runs, so drawing the main frame in the constructor
    // doesn't count towards the time.
    const double start = pc.backend.Uptime();
    const Next next = RunHardwareScreen(menu);
    closedAfter = pc.backend.Uptime() - start;
    return next;
  }

  WaitingView Snapshot() {
    return WaitingView{pc.TextRows(), OkLamp(pc), HardwareLamp(pc), pc.machine.MouseCursorVisible(),
                       pc.backend.Uptime()};
  }

  // Members are built in the order they are declared, and menu is made from pc, state and probes,
  // so it has to come after them.
  TestPc pc;
  test::MenuInstall install;
  RunState state;
  FixedProbes probes;
  Menu menu;
  std::optional<WaitingView> waiting;
  double closedAfter = -1;
};

void ExpectRows(const std::vector<std::string>& shown, const ExpectedRows& expected) {
  // A wrong row count ends this helper before the loop indexes past the vector. It doesn't end the
  // test that called it.
  ASSERT_EQ(shown.size(), 43u);
  // Comparison starts at row 11. The rows above, among them the title bar with its running clock,
  // are left out.
  for (int row = 11; row <= 43; ++row) {
    EXPECT_EQ(shown[row - 1], expected.Utf8(row)) << "row " << row;
  }
}

TEST(HardwareScreen, DrawingShowsLabelsAndLampsBeforeAnyValue) {
  HardwareVisit visit;
  {
    HiddenCursor hidden(visit.pc.machine);
    // Drawing is called directly instead of through Run, so no probe value reaches the page and
    // the label rows can be compared alone. The OK lamp is still red here; it is green once the
    // screen waits.
    DrawHardwareScreen(visit.pc.machine);
  }
  ExpectRows(visit.pc.TextRows(), Labels());
  EXPECT_EQ(OkLamp(visit.pc), lamp::kRed);
  EXPECT_EQ(HardwareLamp(visit.pc), lamp::kYellow);
  for (const ButtonOrigin& other :
       {command_button::kEndOfSession, command_button::kExitToDos, command_button::kDosShell,
        command_button::kConfiguration, command_button::kMaintenance}) {
    EXPECT_EQ(test::ButtonLamp(visit.pc, other), lamp::kRed) << other.x << "," << other.y;
  }
  // The strips are sunken: light grey outer ring, dark line inside the top.
  EXPECT_EQ(visit.pc.Pixel(20, 140), colour::kFace);
  EXPECT_EQ(visit.pc.Pixel(100, 141), colour::kShadow);
  EXPECT_EQ(visit.pc.Pixel(100, 314), colour::kHighlight);
  EXPECT_EQ(visit.pc.Pixel(5, 200), colour::kBlue);
}

// A cell text an answer set puts on the screen.
struct Shown {
  int row, column;
  std::string_view text;
};

// The values are laid over Labels() in the order listed, so a long text for a whole row must come
// before the numbers that go inside it, as in the XMS row of the standard set.
struct AnswerSet {
  std::string_view name;
  ProbeAnswers answers;
  std::optional<std::uint32_t> freeMemory;  // none: the fixture's
  std::vector<Shown> values;
};

// Starts from the default answers and changes what it needs to.
ProbeAnswers BeyondTheTables() {
  ProbeAnswers answers;
  answers.cpu = 9;
  answers.fpu = 3;
  answers.video = 0x90;  // a Hercules card: no text
  answers.floppyType = {7, 1};
  // The first status has no text of its own and shows as "Error 20h", while the second is the
  // known "No Disk in Drive".
  answers.driveStatus = {0x20, 0x80};
  answers.diskC = {true, 1'099'511'627'776, 4'000'000'000};  // thirteen and ten digits
  answers.diskD = {true, 9'999'999'999, 0};
  answers.parallelPorts = 0;
  answers.serialPorts = 4;
  // Zero means not installed, while the -1 for EMS below counts as present, so any test for
  // exactly 1 would fail this set.
  answers.xmsPresent = 0;
  answers.emsPresent = -1;
  answers.emsTotalBytes = 123'456'789;  // nine digits in "##,###,###"
  answers.emsFreeBytes = 67'107'840;    // eight digits fit
  answers.dosMajor = 10;
  answers.dosMinor = 0;
  return answers;
}

// A number is padded on the left to its picture: 527,958,016 takes 11 characters and gets two
// blanks to fill 13. One that doesn't fit is shown whole behind a "%", pushing what follows to the
// right. The longest, with " Bytes Total", takes 30 characters from column 22 and ends at column
// 51, just short of the free bytes at 53.
const AnswerSet kAnswerSets[] = {
    {"Standard",
     {},
     std::nullopt,
     {{19, 22, "80486"},
      {19, 58, "Unknow"},
      {21, 22, "VGA"},
      {21, 58, "N/D"},
      {23, 22, " 1"},
      {23, 58, " 2"},
      {25, 22, "(3\xAB) 1.44 Kbytes"},
      {25, 58, "Drive Ready"},
      {27, 22, "Not Installed"},
      {27, 58, "Not Disponible"},
      {29, 22, "  527,958,016 Bytes Total"},
      {29, 53, "  123,456,512 Bytes Free"},
      {31, 22, "Not Installed"},
      {33, 25, "655,360"},
      {33, 59, "614,400"},
      {35, 5, "XMS Memory     |            Bytes Continue                    Bytes Free"},
      {35, 22, "14,680,064"},
      {35, 56, "15,728,640"},
      {37, 5, "EMS Memory     |"},
      {37, 22, "Not Installed"},
      {39, 22, "6.22"},
      {39, 58, "2.61 E"}}},
    // Values beyond their pictures and codes outside the tables.
    {"BeyondTheTables",
     BeyondTheTables(),
     1'234'567,  // seven digits in "###,###"
     {{19, 22, "Unknow"},
      {19, 58, "80387"},
      {21, 58, "N/D"},
      {23, 22, " 0"},
      {23, 58, " 4"},
      {25, 22, "Unknow"},
      {25, 58, "Error 20h"},
      {27, 22, "(5\xAC) 360  Kbytes"},
      {27, 58, "No Disk in Drive"},
      {29, 22, "%1,099,511,627,776 Bytes Total"},
      {29, 53, "4,000,000,000 Bytes Free"},
      {31, 22, "9,999,999,999 Bytes Total"},
      {31, 53, "            0 Bytes Free"},
      {33, 25, "655,360"},
      {33, 59, "%1,234,567"},
      {35, 5, "XMS Memory     |"},
      {35, 22, "Not Installed"},
      {37, 5, "EMS Memory     |            Bytes Total                       Bytes Free"},
      {37, 22, "%123,456,789"},
      {37, 56, "67,107,840"},
      {39, 22, "%10.00"},
      {39, 58, "2.61 E"}}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const AnswerSet& set, std::ostream* out) {
  *out << set.name;
}

class HardwareAnswers : public ::testing::TestWithParam<AnswerSet> {};

TEST_P(HardwareAnswers, ShowsEveryValueWhileItWaits) {
  const AnswerSet& set = GetParam();
  HardwareVisit visit(set.answers);
  if (set.freeMemory) visit.pc.machine.SetFreeMemory(*set.freeMemory);
  // The key is there to end the wait. What follows is checked on the snapshot, because the screen
  // has closed by the time Run returns.
  EXPECT_EQ(visit.Run("key \"x\"\n").point, Point::RedrawMainScreen);

  // Empty if the screen never idled, in which case the accesses below would be invalid.
  ASSERT_TRUE(visit.waiting.has_value());
  ExpectedRows expected = Labels();
  for (const Shown& value : set.values) expected.Put(value.row, value.column, value.text);
  ExpectRows(visit.waiting->rows, expected);
  EXPECT_EQ(visit.waiting->okLamp, lamp::kGreen);
  EXPECT_EQ(visit.waiting->hardwareLamp, lamp::kYellow);
  EXPECT_TRUE(visit.waiting->cursorVisible);
}

INSTANTIATE_TEST_SUITE_P(Sets, HardwareAnswers, ::testing::ValuesIn(kAnswerSets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HardwareScreen, AKeyClosesItAfterTheWaitAndTheLampsRest) {
  HardwareVisit visit;
  const Next next = visit.Run("wait 2\nkey \"x\"\n");
  EXPECT_EQ(next.point, Point::RedrawMainScreen);

  // The key closed it after the two seconds, and was taken.
  EXPECT_TRUE(visit.pc.backend.ScriptDone());
  EXPECT_TRUE(visit.pc.machine.Input().keys.empty());
  // The lower bound shows that the screen didn't close before the key, the upper one that it
  // reacted promptly.
  EXPECT_GE(visit.closedAfter, 2.0);
  EXPECT_LT(visit.closedAfter, 2.1);
  // Back through the resting lamps, cursor shown.
  EXPECT_EQ(HardwareLamp(visit.pc), lamp::kGreen);
  EXPECT_EQ(OkLamp(visit.pc), lamp::kGreen);
  EXPECT_TRUE(visit.pc.machine.MouseCursorVisible());
}

TEST(HardwareScreen, OnlyALeftClickOnTheOkFaceCloses) {
  struct Case {
    int x, y, buttons;
    bool closes;
  };
  // Each edge of the face is tried with the last pixel inside and the first one outside: 253 and
  // 252 on the left, 377 and 378 on the right, 324 and 323 at the top, 335 and 336 at the bottom.
  // Buttons 2 and 3 show that the right button, alone or together with the left, does nothing.
  const std::vector<Case> cases{
      {300, 330, 1, true},  {253, 330, 1, true},  {377, 330, 1, true},  {300, 324, 1, true},
      {300, 335, 1, true},  {252, 330, 1, false}, {378, 330, 1, false}, {300, 323, 1, false},
      {300, 336, 1, false}, {300, 330, 2, false}, {300, 330, 3, false}, {200, 330, 1, false},
      {320, 66, 1, false},
  };
  for (const Case& c : cases) {
    // Each click gets a new PC, so script lines or lamps left from one case can't affect the next.
    HardwareVisit visit;
    // The key after five seconds ends the visits in which the click is refused. It also tells the
    // outcomes apart: if the click closed the screen, the key is still to come and the script
    // isn't done.
    const std::string script = "click " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                               std::to_string(c.buttons) + "\nwait 5\nkey \"x\"\n";
    EXPECT_EQ(visit.Run(script).point, Point::RedrawMainScreen);
    const std::string where =
        std::to_string(c.x) + "," + std::to_string(c.y) + " buttons " + std::to_string(c.buttons);
    if (c.closes) {
      EXPECT_LT(visit.closedAfter, 1.0) << where;
      EXPECT_FALSE(visit.pc.backend.ScriptDone()) << where;
    } else {
      EXPECT_GE(visit.closedAfter, 5.0) << where;
      EXPECT_TRUE(visit.pc.backend.ScriptDone()) << where;
    }
  }
}

TEST(HardwareScreen, ClosesItselfSixtySecondsAfterTheValuesWithTheClockRunning) {
  HardwareVisit visit;
  // The script gives no input and lasts longer than a minute, so nothing but the time-out can
  // close the screen.
  EXPECT_EQ(visit.Run("wait 61\n").point, Point::RedrawMainScreen);
  EXPECT_GE(visit.closedAfter, 59.5);
  EXPECT_LE(visit.closedAfter, 60.5);
  // The title bar shows the time at which it closed.
  EXPECT_EQ(visit.pc.TextRow(2).substr(36, 8), visit.pc.machine.TimeOfDay());
  EXPECT_EQ(visit.pc.machine.TimeOfDay(), "09:01:00");
  EXPECT_EQ(visit.state.lastClock, "09:01:00");
}

TEST(HardwareScreen, TimeOutCountsOnAcrossMidnight) {
  TestPcOptions options;
  // Half a minute before midnight, so the time of day drops back to zero in the middle of the
  // wait. A time-out that merely compared times of day would miscount here; sixty seconds on it
  // must be 00:00:30.
  options.start = {1995, 12, 31, 23, 59, 30};
  HardwareVisit visit({}, options);
  EXPECT_EQ(visit.Run("wait 90\n").point, Point::RedrawMainScreen);
  EXPECT_GE(visit.closedAfter, 59.5);
  EXPECT_LE(visit.closedAfter, 60.5);
  EXPECT_EQ(visit.pc.machine.TimeOfDay(), "00:00:30");
}

TEST(HardwareScreen, AKeyPressedBeforeTheWaitClosesAtOnce) {
  HardwareVisit visit;
  // The key is in the buffer before the screen starts. The screen must neither throw it away while
  // drawing nor leave it for the main screen, and as the script only waits, nothing else can close
  // it this soon.
  visit.pc.machine.TypeKeys({TypedCharacter('q')});
  EXPECT_EQ(visit.Run("wait 10\n").point, Point::RedrawMainScreen);
  EXPECT_LT(visit.closedAfter, 0.1);
  EXPECT_TRUE(visit.pc.machine.Input().keys.empty());
}

}  // namespace
}  // namespace zeb
