// SPDX-License-Identifier: GPL-2.0-or-later
// The menu program from start-up to its idle main screen: frame, command
// buttons, the group and program lists, and selecting groups.
#include "menu/main_screen/main_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dos/drives/dos_error.h"
#include "menu/spine/run_state.h"
#include "menu/widgets/drawing.h"
#include "support/menu_fixture.h"

namespace zeb {
namespace {

using test::ButtonLamp;
using test::GroupLamp;
using test::MenuInstall;
using test::MenuOptions;
using test::ProgramLamp;
using test::RunMenu;

// Each test, and each parameter of the suites derived from this class, gets its own machine and
// installation, because googletest builds a new fixture object every time. Groups, options and
// passwords set in one test can't reach another.
class MainScreenTest : public ::testing::Test {
 protected:
  std::string Cells(int row, int first, int length) const {
    return test::Cells(pc, row, first, length);
  }
  // The lamp colour of the command button at `origin`.
  int CommandLamp(ButtonOrigin origin) const { return ButtonLamp(pc, origin); }
  // Group lines whose lamp is yellow.
  std::vector<int> YellowGroupLines() const {
    // Lines come back in ascending order and an empty vector means no group is selected. Tests
    // compare the whole vector, so a second lamp left yellow fails them just as a missing one
    // does.
    std::vector<int> lines;
    for (int k = 1; k <= 15; ++k) {
      if (GroupLamp(pc, k) == lamp::kYellow) lines.push_back(k);
    }
    return lines;
  }

  // Must stay declared before `install`, whose initialiser takes it: members are built in
  // declaration order and destroyed in reverse.
  test::TestPc pc;
  MenuInstall install{pc};
};

TEST_F(MainScreenTest, StartUpShowsTheWholeMainScreen) {
  install.SetGroup(2, "Games", "1");
  install.SetGroup(3, "Old stuff", "0");
  EXPECT_EQ(RunMenu(pc, ""), std::nullopt);  // powered off at the first idle point
  ASSERT_EQ(pc.machine.Mode(), DisplayMode::Graphics);
  // The pixel table below compares stored attributes, not the colours the palette makes of them:
  // outlines are attribute 4, while palette register 4 holds 0.
  EXPECT_EQ(pc.machine.CurrentPalette().registers[2], 4);
  EXPECT_EQ(pc.machine.CurrentPalette().registers[4], 0);
  EXPECT_TRUE(pc.machine.MouseCursorVisible());

  // The bottom-left and top-right corners are where light and dark edges meet, so they show which
  // edge owns the shared pixel. On the raised panel and buttons it is the dark 8; on the sunken
  // title bar, lists and lamp socket it is the light 15.
  struct PixelCase {
    int x, y, attribute;
    const char* what;
  } pixels[] = {
      {0, 0, 4, "top panel outline"},
      {1, 1, 15, "top panel highlight"},
      {1, 82, 8, "top panel bottom-left corner"},
      {638, 1, 8, "top panel top-right corner"},
      {8, 3, 7, "title bar outer ring"},
      {9, 4, 8, "title bar shadow"},
      {9, 18, 15, "title bar bottom-left corner"},
      {630, 4, 15, "title bar top-right corner"},
      {9, 26, 8, "command area shadow"},
      {320, 88, 1, "blue strip under the top panel"},
      {320, 348, 1, "blue strip at the bottom"},
      {0, 92, 4, "list panel outline"},
      {8, 97, 7, "group list outer ring"},
      {9, 340, 15, "group list bottom-left corner"},
      {328, 97, 7, "program list outer ring"},
      {631, 98, 15, "program list top-right corner"},
      {10, 27, 4, "End of Session outline"},
      {11, 42, 8, "End of Session bottom-left corner"},
      {164, 28, 8, "End of Session top-right corner"},
      {19, 32, 8, "End of Session socket"},
      {34, 37, 15, "End of Session socket corner"},
      {10, 99, 4, "group line 1 outline"},
      {309, 100, 8, "group line 1 top-right corner"},
      {330, 323, 4, "program line 15 outline"},
  };
  for (const PixelCase& c : pixels) EXPECT_EQ(pc.Pixel(c.x, c.y), c.attribute) << c.what;

  using namespace command_button;
  for (ButtonOrigin origin :
       {kEndOfSession, kExitToDos, kDosShell, kConfiguration, kMaintenance, kHardware}) {
    EXPECT_EQ(CommandLamp(origin), lamp::kGreen) << origin.x << "," << origin.y;
  }
  // Group 1 isn't set by this test; it comes with the installation fixture, in use and named
  // "Zebworks". State "1" gives a green lamp and state "0" a red one.
  EXPECT_EQ(GroupLamp(pc, 1), lamp::kGreen);
  EXPECT_EQ(GroupLamp(pc, 2), lamp::kGreen);
  EXPECT_EQ(GroupLamp(pc, 3), lamp::kRed);
  // No group is selected yet, so all fifteen program lines count as free and show red.
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(ProgramLamp(pc, k), lamp::kRed) << k;

  EXPECT_EQ(Cells(2, 3, 23), "ZEB Menu Version 2.61 E");
  EXPECT_EQ(Cells(2, 37, 8), "09:00:00");
  // The date is right-aligned to end in column 78: "January 01, 1995" has 16 characters, so three
  // blanks fill the 19 cells from column 60.
  EXPECT_EQ(Cells(2, 60, 19), "   January 01, 1995");
  EXPECT_EQ(Cells(5, 7, 14), "End of Session");
  EXPECT_EQ(Cells(5, 26, 13), "Configuration");
  EXPECT_EQ(Cells(7, 7, 11), "Exit to DOS");
  EXPECT_EQ(Cells(7, 26, 11), "Maintenance");
  EXPECT_EQ(Cells(9, 7, 9), "DOS Shell");
  EXPECT_EQ(Cells(9, 46, 8), "Hardware");
  EXPECT_EQ(Cells(14, 7, 8), "Zebworks");
  EXPECT_EQ(Cells(16, 7, 21), "Games                ");
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(Cells(12 + 2 * k, 34, 5), "Items") << k;
  // These 32 cells reach from column 47 to 78, which covers both the program name and the
  // right-hand column; with no group selected both stay blank.
  EXPECT_EQ(Cells(14, 47, 32), std::string(32, ' '));
}

TEST_F(MainScreenTest, StartUpPrintsTheLoadingLineInTheTextPage) {
  test::TestPc bare;  // no installation: start-up fails after the loading line
  RunState state;
  FixedProbes probes;
  Menu menu = bare.MenuFor(state, probes);
  // StartUp is called directly rather than through RunMenu, so that the exception reaches the
  // test. FAIL covers the case where nothing is thrown, and the checks after the block rely on the
  // text page being left as it was when start-up stopped.
  try {
    StartUp(menu);
    FAIL() << "start-up without an installation folder succeeded";
  } catch (const DosError& error) {
    EXPECT_EQ(error.number(), 76);
  }
  // The 39 characters are the 23 of the title, five dots, "Loading", three dots and a closing
  // blank.
  EXPECT_EQ(bare.TextRow(1).substr(0, 39), "ZEB Menu Version 2.61 E.....Loading... ");
  EXPECT_EQ(bare.machine.Text().At(1, 1).attribute, 0x0A);
  // The line itself is written with attribute 0x0A, yet the current foreground afterwards is 7, so
  // the loading colour must not leak into later output.
  EXPECT_EQ(bare.machine.CurrentForeground(), 7);
}

// One password option governs both "Exit to DOS" and "DOS Shell", the other governs
// "Configuration" alone. The remaining three buttons have no option and must stay green in every
// case.
struct PasswordCase {
  const char* passwordDos;
  const char* passwordConfig;
  std::optional<int> dosLamp, configLamp;  // none: the button is not drawn
};

class CommandButtonsTest : public MainScreenTest,
                           public ::testing::WithParamInterface<PasswordCase> {};

// Checks the same lamps by two routes: first as start-up draws them, then as ResetCommandLamps
// restores them after they were overwritten.
TEST_P(CommandButtonsTest, LampsFollowThePasswordOptions) {
  const PasswordCase& c = GetParam();
  MenuOptions options;
  options.passwordDos = c.passwordDos;
  options.passwordConfig = c.passwordConfig;
  install.SetOptions(options);
  RunMenu(pc, "");

  using namespace command_button;
  // Neighbouring buttons share outlines, so a drawn button is told by its bottom shadow.
  auto expectButton = [&](ButtonOrigin origin, std::optional<int> lampColour, int row, int column,
                          const std::string& caption) {
    if (lampColour) {
      EXPECT_EQ(CommandLamp(origin), *lampColour) << caption;
      EXPECT_EQ(pc.Pixel(origin.x + 50, origin.y + 15), colour::kShadow) << caption;
      EXPECT_EQ(Cells(row, column, caption.size()), caption);
    } else {
      // A button that isn't drawn leaves plain panel face at its lamp and shadow positions, and
      // blanks where the caption would be.
      EXPECT_EQ(CommandLamp(origin), colour::kFace) << caption;
      EXPECT_EQ(pc.Pixel(origin.x + 50, origin.y + 15), colour::kFace) << caption;
      EXPECT_EQ(Cells(row, column, caption.size()), std::string(caption.size(), ' '));
    }
  };
  expectButton(kExitToDos, c.dosLamp, 7, 7, "Exit to DOS");
  expectButton(kDosShell, c.dosLamp, 9, 7, "DOS Shell");
  expectButton(kConfiguration, c.configLamp, 5, 26, "Configuration");
  EXPECT_EQ(CommandLamp(kEndOfSession), lamp::kGreen);
  EXPECT_EQ(CommandLamp(kMaintenance), lamp::kGreen);
  EXPECT_EQ(CommandLamp(kHardware), lamp::kGreen);

  // The resting lamps come back after a command lit them all yellow.
  RunState state;
  // This state is new and shares nothing with the one RunMenu used above. The opened ZEBMENU.CFG
  // is the one thing set on it before ResetCommandLamps has to find the resting colours.
  state.configFile.OpenHost(install.Folder() / "ZEBMENU.CFG", kConfigSlot);
  FixedProbes probes;
  Menu menu = pc.MenuFor(state, probes);
  for (ButtonOrigin origin :
       {kEndOfSession, kExitToDos, kDosShell, kConfiguration, kMaintenance, kHardware}) {
    // Undrawn buttons are skipped, since a yellow marker painted on bare panel would spoil the
    // check below that those spots still show the face colour.
    if (pc.Pixel(origin.x + 50, origin.y + 15) == colour::kShadow) {
      DrawMarker(pc.machine, origin.x, origin.y, lamp::kYellow);
    }
  }
  ResetCommandLamps(menu);
  EXPECT_EQ(CommandLamp(kExitToDos), c.dosLamp.value_or(colour::kFace));
  EXPECT_EQ(CommandLamp(kDosShell), c.dosLamp.value_or(colour::kFace));
  EXPECT_EQ(CommandLamp(kConfiguration), c.configLamp.value_or(colour::kFace));
  EXPECT_EQ(CommandLamp(kEndOfSession), lamp::kGreen);
  EXPECT_EQ(CommandLamp(kMaintenance), lamp::kGreen);
  EXPECT_EQ(CommandLamp(kHardware), lamp::kGreen);
}

// Option values are matched exactly: "OFF" gives green and "ON" gives cyan, while "", "On" and
// "off" match neither and the button disappears. The last case shows that the two options are
// judged separately.
INSTANTIATE_TEST_SUITE_P(Options, CommandButtonsTest,
                         ::testing::Values(PasswordCase{"OFF", "OFF", lamp::kGreen, lamp::kGreen},
                                           PasswordCase{"ON", "ON", lamp::kCyan, lamp::kCyan},
                                           PasswordCase{"ON", "OFF", lamp::kCyan, lamp::kGreen},
                                           PasswordCase{"", "On", std::nullopt, std::nullopt},
                                           PasswordCase{"off", "OFF", std::nullopt, lamp::kGreen}));

// `selected` is 0 when no group may be lit. An empty `remembered` string still writes the file,
// which is a different case from having no file.
struct RememberedCase {
  const char* memory;
  std::optional<const char*> remembered;  // none: no Memory.zeb at all
  int selected;
};

class RememberedGroupTest : public MainScreenTest,
                            public ::testing::WithParamInterface<RememberedCase> {};

TEST_P(RememberedGroupTest, SelectsOnlyAValidRememberedGroup) {
  const RememberedCase& c = GetParam();
  // With group 1 from the installation, all fifteen groups are in use. A case that selects nothing
  // must therefore fail on the option or the number, not on a free group.
  for (int g = 2; g <= 15; ++g) install.SetGroup(g, "Group " + std::to_string(g), "1");
  install.SetProgram(3, 1, MenuInstall::ProgramText("Three", "01-02-1995", "", " 1"));
  MenuOptions options;
  options.memory = c.memory;
  install.SetOptions(options);
  if (c.remembered) install.SetRememberedGroup(*c.remembered);
  RunMenu(pc, "");
  const std::vector<int> expected =
      c.selected == 0 ? std::vector<int>{} : std::vector<int>{c.selected};
  EXPECT_EQ(YellowGroupLines(), expected);
  EXPECT_EQ(Cells(14, 47, 5), c.selected == 3 ? "Three" : "     ");
  EXPECT_EQ(ProgramLamp(pc, 1), c.selected == 3 ? lamp::kGreen : lamp::kRed);
}

// Numbers 1 to 15 are accepted, with both ends tested. Zero, 16, a negative number, 99999, an
// empty file and a missing file all start with no selection and no error. The option must be
// exactly "ON": "On" ignores a valid 3.
INSTANTIATE_TEST_SUITE_P(
    Memory, RememberedGroupTest,
    ::testing::Values(RememberedCase{"ON", " 3", 3}, RememberedCase{"ON", " 1", 1},
                      RememberedCase{"ON", " 15", 15}, RememberedCase{"ON", " 0", 0},
                      RememberedCase{"ON", "", 0}, RememberedCase{"ON", std::nullopt, 0},
                      RememberedCase{"ON", " 16", 0}, RememberedCase{"ON", "-3", 0},
                      RememberedCase{"ON", "99999", 0}, RememberedCase{"On", " 3", 0},
                      RememberedCase{"OFF", " 3", 0}));

struct ClickCase {
  const char* script;
  std::vector<int> selected;
};

class GroupClickTest : public MainScreenTest, public ::testing::WithParamInterface<ClickCase> {
 protected:
  // Covers the kinds of record a click can meet: in use, free, wholly empty, and a state that is
  // neither "0" nor "1". Group 15 is in use so that the bottom edge of the list can be hit.
  void SetUp() override {
    install.SetGroup(2, "Games", "1");
    install.SetGroup(3, "Tools", "1");
    install.SetGroup(4, "", "0");
    install.SetGroupRaw(5, "");
    install.SetGroup(6, "Odd", "5");
    install.SetGroup(15, "Last", "1");
  }
};

TEST_P(GroupClickTest, SelectsInUseLinesWithinTheRegion) {
  RunMenu(pc, GetParam().script);
  EXPECT_EQ(YellowGroupLines(), GetParam().selected);
}

// Line k covers y from 100 + 16(k-1) + 1; the region is 35 < x < 310, 100 < y < 338.
INSTANTIATE_TEST_SUITE_P(
    Regions, GroupClickTest,
    ::testing::Values(ClickCase{"click 100 125", {2}}, ClickCase{"click 100 141", {3}},
                      ClickCase{"click 100 157", {}},    // free line
                      ClickCase{"click 100 173", {}},    // empty record
                      ClickCase{"click 100 189", {6}},   // state 5 counts as not 0
                      ClickCase{"click 100 125 3", {}},  // both buttons
                      ClickCase{"click 100 125 2", {}},  // right button
                      ClickCase{"click 35 125", {}}, ClickCase{"click 36 125", {2}},
                      ClickCase{"click 309 125", {2}}, ClickCase{"click 310 125", {}},
                      ClickCase{"click 100 100", {}}, ClickCase{"click 100 101", {1}},
                      ClickCase{"click 100 116", {2}}, ClickCase{"click 100 337", {15}},
                      ClickCase{"click 100 338", {}},
                      ClickCase{"click 100 141\nclick 100 125\nclick 100 157", {2}},
                      ClickCase{"click 400 141", {}}));  // the program list with no group selected

TEST_F(MainScreenTest, DraggingWithTheButtonHeldSelectsEachLinePassed) {
  install.SetGroup(2, "Games", "1");
  install.SetGroup(3, "Tools", "1");
  install.SetGroup(4, "", "0");
  install.SetGroup(5, "Office", "1");
  std::vector<std::vector<int>> seen;
  std::vector<std::uint64_t> changesWhileHeld;
  bool held = false;
  pc.backend.SetIdleHook([&](Pc& machine) {
    const std::vector<int> now = YellowGroupLines();
    // Records a selection only when it differs from the last one, so the number of idle passes
    // spent on a line doesn't affect the result.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
    if (held) changesWhileHeld.push_back(machine.Changes());
    // Set after the sampling above on purpose: the first pass with the pointer at y 200 only arms
    // the flag, and counting starts one pass later, when the move itself has been handled.
    held = machine.Input().heldButtons == 1 && machine.Input().pointerY == 200;
  });
  RunMenu(pc,
          "mouse 100 125\nbuttons 1\nwait 0.05\nmouse 100 141\nwait 0.05\nmouse 100 157\n"
          "wait 0.05\nmouse 100 173\nwait 0.05\nmouse 100 141\nwait 0.05\nmouse 100 200\n"
          "wait 0.2\nbuttons 0\nwait 0.05");
  const std::vector<std::vector<int>> expected = {{}, {2}, {3}, {5}, {3}};
  EXPECT_EQ(seen, expected);
  // Held on a line that is not in use: nothing is redrawn pass after pass.
  ASSERT_GT(changesWhileHeld.size(), 5u);
  // The size check above has to be an ASSERT: it stops the test before front() and back() touch an
  // empty vector, and it makes sure that two distinct passes are compared.
  EXPECT_EQ(changesWhileHeld.front(), changesWhileHeld.back());
}

struct ColumnCase {
  const char* listColumn;
  std::vector<std::string> column;  // columns 69-78 of program lines 1..6
};

class ProgramListTest : public MainScreenTest, public ::testing::WithParamInterface<ColumnCase> {
 protected:
  // Remembering group 2 with the memory option on makes start-up fill the program list by itself,
  // so the test needs no clicks.
  void SetUp() override {
    install.SetGroup(2, "Games", "1");
    MenuOptions options;
    options.memory = "ON";
    options.listColumn = GetParam().listColumn;
    install.SetOptions(options);
    install.SetRememberedGroup(" 2");
    install.SetProgram(2, 1, MenuInstall::ProgramText("Editor", "03-15-1995", "", " 5"));
    install.SetProgram(2, 2, MenuInstall::ProgramText("Secret", "00-00-0000", "abc", " 1234"));
    install.SetProgram(2, 3, MenuInstall::ProgramText("Busy", "12-31-1994", "", "-32768"));
    // A line left by a deletion: blanks over 1-21 and 23-80, the count kept.
    std::string deleted = MenuInstall::ProgramText("Gone", "01-01-1995", "PW", " 7");
    // Index 21 is column 22, the in-use character, and 58 characters from index 22 end at column
    // 80. That wipes the date and "PW" but not the count behind them, so "FREQ" still shows 7 on
    // this free line.
    deleted.replace(0, 21, std::string(21, ' '));
    deleted[21] = '0';
    deleted.replace(22, 58, std::string(58, ' '));
    install.SetProgram(2, 4, deleted);
    // The record stops after column 22. The line must still show as in use, with a blank date and
    // a count of 0.
    install.SetProgram(2, 5, PadRight("Short", 21) + "1");  // in use, no further fields
  }
};

TEST_P(ProgramListTest, NamesLampsAndRightHandColumn) {
  RunMenu(pc, "");
  const std::vector<std::string>& column = GetParam().column;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(Cells(12 + 2 * k, 69, 10), column[k - 1]) << "line " << k;
  }
  EXPECT_EQ(Cells(14, 47, 21), "Editor               ");
  EXPECT_EQ(Cells(16, 47, 21), "Secret               ");
  EXPECT_EQ(Cells(20, 47, 21), std::string(21, ' '));
  const int lamps[] = {lamp::kGreen, lamp::kCyan, lamp::kGreen, lamp::kRed,
                       lamp::kGreen, lamp::kRed,  lamp::kRed};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(ProgramLamp(pc, k), lamps[k - 1]) << k;
}

// Ten cells, the full width of columns 69 to 78. In the cases below, counts are right-aligned to
// that width with a thousands comma, so 1234 becomes five blanks and "1,234". "date" in small
// letters matches no setting and leaves the column blank.
const std::string kBlank(10, ' ');
INSTANTIATE_TEST_SUITE_P(
    Columns, ProgramListTest,
    ::testing::Values(
        ColumnCase{"DATE", {"03-15-1995", "00-00-0000", "12-31-1994", kBlank, kBlank, kBlank}},
        ColumnCase{
            "FREQ",
            {"         5", "     1,234", "   -32,768", "         7", "         0", "         0"}},
        ColumnCase{"date", {kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}},
        ColumnCase{"", {kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}}));

}  // namespace
}  // namespace zeb

namespace zeb {
namespace {

// Searches row by row, so a text that wraps onto a second row isn't found.
bool ShowsText(const test::TestPc& pc, const std::string& text) {
  for (const std::string& row : pc.TextRows()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

struct CommandCase {
  const char* script;
  std::optional<int> status;  // the run ends with this status, or stays on
  const char* shownText;
};

class CommandRegionTest : public ::testing::TestWithParam<CommandCase> {};

// Each region reaches its own command; a click beside a button does nothing.
TEST_P(CommandRegionTest, ClickReachesItsCommand) {
  const CommandCase& c = GetParam();
  test::TestPc pc;
  MenuInstall install(pc);
  install.SetProgram(1, 1, MenuInstall::ProgramText("Editor", "00-00-0000", "", " 0"));
  EXPECT_EQ(RunMenu(pc, c.script), c.status) << c.script;
  // The cases that end with a status carry an empty text, because no screen remains to be
  // searched.
  if (*c.shownText != '\0') {
    EXPECT_TRUE(ShowsText(pc, c.shownText)) << c.script;
  }
}

// A click at x 200 opens "Program Setup" but one at x 190 on the same row doesn't, so the region's
// left edge lies between them. For the two misses, "Zebworks" shows that the group list is still
// on the screen.
INSTANTIATE_TEST_SUITE_P(
    Regions, CommandRegionTest,
    ::testing::Values(CommandCase{"click 200 35\nwait 0.1", std::nullopt, "Program Setup"},
                      CommandCase{"click 200 51\nwait 0.1", std::nullopt, "Add a Group"},
                      CommandCase{"click 400 67\nwait 0.1", std::nullopt, "HardWare Detection"},
                      CommandCase{"click 100 35\nwait 0.1", std::nullopt, "Turn OFF"},
                      CommandCase{"click 100 51\nwait 2", 0, ""},
                      CommandCase{"click 100 109\nclick 400 109\nwait 1", 0, ""},
                      CommandCase{"click 190 35\nwait 0.1", std::nullopt, "Zebworks"},
                      CommandCase{"click 326 67\nwait 0.1", std::nullopt, "Zebworks"}));

TEST(ConfigurationPassword, AskedBeforeTheScreenWithNoLampChanged) {
  for (const bool right : {true, false}) {
    test::TestPc pc;
    MenuInstall install(pc);
    MenuOptions options;
    options.passwordConfig = "ON";
    install.SetOptions(options);
    // Stored in capitals and padded to eight characters, while the script types "secret": the
    // comparison has to ignore both case and padding.
    install.SetConfigPassword("SECRET  ");
    std::optional<int> lampWhileAsked;
    pc.backend.SetIdleHook([&](Pc& machine) {
      // The script clicks before it types, so waiting keys mean the click has already been played.
      // Only the first such pass is kept, as later ones may show the screen after the answer.
      if (!lampWhileAsked && !machine.Input().keys.empty()) {
        lampWhileAsked = pc.Pixel(165 + 15, 27 + 7);
      }
    });
    // The wrong answer needs the much longer wait, because all its tones have to be played and the
    // main screen restored before the run stops.
    RunMenu(pc, right ? "click 200 35\nkey \"secret\" enter\nwait 0.1"
                      : "click 200 35\nkey \"wrong\" enter\nwait 12");
    EXPECT_EQ(lampWhileAsked, lamp::kCyan) << right;
    EXPECT_EQ(ShowsText(pc, "Program Setup"), right);
    int tones = 0;
    for (const std::string& line : pc.log.Lines())
      tones += line.find(" tone ") != std::string::npos;
    // A refusal sounds 25 * 36 = 900 tones, counted as one log line each; a correct password
    // sounds none.
    EXPECT_EQ(tones, right ? 0 : 25 * 36);
    if (!right) {
      EXPECT_TRUE(ShowsText(pc, "Zebworks"));  // back on the main screen
      EXPECT_EQ(pc.Pixel(165 + 15, 27 + 7), lamp::kCyan);
    }
  }
}

}  // namespace
}  // namespace zeb
