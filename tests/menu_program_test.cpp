// SPDX-License-Identifier: GPL-2.0-or-later
// The menu program's spine: the screen saver, the mouse-missing stop, the
// error restart and the flat stack of the re-entry points.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "dos/drives/dos_error.h"
#include "menu/data/memory_file.h"
#include "menu/widgets/drawing.h"
#include "support/menu_fixture.h"

namespace zeb {
namespace {

using test::GroupLamp;
using test::MenuInstall;
using test::MenuOptions;
using test::RunMenu;

// Pixels of the page that are not attribute `attribute`.
int PixelsOtherThan(const test::TestPc& pc, int attribute) {
  int count = 0;
  // The comparison adds 1 for a differing pixel, so a result of 0 means the whole page has the one
  // attribute.
  for (std::uint8_t pixel : pc.machine.Graphics().pixels) count += pixel != attribute;
  return count;
}

// The mode is tested first, so the pixel and the title row are looked at only in graphics mode.
bool ShowsMainScreen(const test::TestPc& pc) {
  return pc.machine.Mode() == DisplayMode::Graphics && pc.Pixel(320, 88) == colour::kBlue &&
         pc.TextRow(2).substr(2, 23) == "ZEB Menu Version 2.61 E";
}

// One idle scenario: the saver option as stored, the input script, and whether the screen is
// expected to be blank when the script has run out. The text in `what` labels a failed check.
struct SaverCase {
  const char* saver;
  const char* script;
  bool blank;
  const char* what;
};

class ScreenSaverTest : public ::testing::TestWithParam<SaverCase> {};

TEST_P(ScreenSaverTest, BlanksAfterTwoMinutesWithoutMovement) {
  const SaverCase& c = GetParam();
  test::TestPc pc;
  MenuInstall install(pc);
  MenuOptions options;
  options.screenSavers = c.saver;
  install.SetOptions(options);
  RunMenu(pc, c.script);
  if (c.blank) {
    EXPECT_EQ(PixelsOtherThan(pc, colour::kBlack), 0) << c.what;
    EXPECT_FALSE(pc.machine.MouseCursorVisible()) << c.what;
  } else {
    EXPECT_TRUE(ShowsMainScreen(pc)) << c.what;
    EXPECT_TRUE(pc.machine.MouseCursorVisible()) << c.what;
  }
  // The key that wakes the saver has to be used up by it; left in the queue, it would act on the
  // main screen next.
  EXPECT_TRUE(pc.machine.Input().keys.empty()) << c.what;
}

// The limit is 120 seconds since the last movement, so 121 blanks and 119 does not. In the third
// case 121 seconds pass after the click, but the move by one pixel at 60 restarts the count and
// only 61 are left to measure.
INSTANTIATE_TEST_SUITE_P(
    Saver, ScreenSaverTest,
    ::testing::Values(SaverCase{"ON", "mouse 200 200\nwait 121", true, "two minutes idle"},
                      SaverCase{"ON", "mouse 200 200\nwait 119", false, "not yet"},
                      SaverCase{"ON", "click 200 200\nwait 60\nmouse 201 200\nwait 61", false,
                                "movement renews the deadline"},
                      SaverCase{"ON", "mouse 200 200\nwait 121\nmouse 300 300\nwait 0.1", false,
                                "movement wakes it"},
                      SaverCase{"ON", "mouse 200 200\nwait 121\nkey \"a\"\nwait 0.1", false,
                                "a key wakes it"},
                      SaverCase{"ON", "mouse 200 200\nwait 121\nbuttons 1\nwait 0.1", true,
                                "buttons alone do not wake it"},
                      SaverCase{"ON", "mouse 100 35\nwait 121", true, "resting on a button"},
                      SaverCase{"OFF", "mouse 200 200\nwait 300", false, "off"},
                      SaverCase{"on", "mouse 200 200\nwait 300", false, "not exactly ON"}));

TEST(ScreenSaver, AKeyTypedWhileIdleWakesTheNextSaverAtOnce) {
  test::TestPc pc;
  MenuInstall install(pc);
  MenuOptions options;
  options.screenSavers = "ON";
  install.SetOptions(options);
  std::optional<double> keyReadAt;
  pc.backend.SetIdleHook([&](Pc& machine) {
    // The hook runs at the idle points over and over; the empty optional makes it keep only the
    // first moment at which a key had been read.
    if (!keyReadAt && machine.Input().keysRead > 0) keyReadAt = pc.backend.Uptime();
  });
  RunMenu(pc, "key \"x\"\nwait 130");
  // The main screen leaves the key alone; the saver takes it as it starts.
  ASSERT_TRUE(keyReadAt);
  // The key is typed at the start yet read only when the saver's deadline comes at 120 seconds.
  // Waking sets a new deadline, which the 130 seconds of script do not reach, so the main screen
  // is still up at the end.
  EXPECT_NEAR(*keyReadAt, 120, 0.05);
  EXPECT_TRUE(ShowsMainScreen(pc));
  EXPECT_TRUE(pc.machine.Input().keys.empty());
}

TEST(MouseMissing, StopsWithTheTwoLinesAfterFifteenSeconds) {
  test::TestPc pc({{1995, 1, 1, 9, 0, 0}, 0});
  MenuInstall install(pc);
  // The script would wait 20 seconds, so an uptime of 15 shows that the program ended by itself.
  EXPECT_EQ(RunMenu(pc, "wait 20"), 0);
  EXPECT_EQ(pc.machine.Mode(), DisplayMode::Text);
  EXPECT_EQ(pc.TextRow(1).substr(0, 37), "This Program Required an EGA Adapter ");
  EXPECT_EQ(pc.TextRow(2).substr(0, 42), "and a Microsoft Mouse or Compatible...... ");
  EXPECT_EQ(pc.machine.Text().At(1, 1).attribute, 0x70);  // black on light grey
  EXPECT_NEAR(pc.backend.Uptime(), 15, 0.02);
}

TEST(MouseMissing, AKeyEndsTheWait) {
  test::TestPc pc({{1995, 1, 1, 9, 0, 0}, 0});
  MenuInstall install(pc);
  EXPECT_EQ(RunMenu(pc, "key \"a\"\nwait 20"), 0);
  EXPECT_LT(pc.backend.Uptime(), 0.1);
}

TEST(ErrorRestart, MissingFolderRepeatsUntilItExists) {
  test::TestPc pc;
  std::optional<MenuInstall> install;
  std::string errorLine;
  std::optional<double> mainScreenAt;
  pc.backend.SetIdleHook([&](Pc& machine) {
    const double now = pc.backend.Uptime();
    if (machine.Mode() == DisplayMode::Text && errorLine.empty()) errorLine = pc.TextRow(1);
    // Each message stays for 15 seconds. The first start fails at 0 and the second at 15; the
    // folder appears after 20, so the third start, at 30, is the first to find it. The optional
    // outlives the hook call, which keeps the installation in place until the test ends.
    if (!install && now > 20) install.emplace(pc);  // during the second message
    if (!mainScreenAt && machine.Mode() == DisplayMode::Graphics) mainScreenAt = now;
  });
  RunMenu(pc, "wait 35");
  EXPECT_EQ(errorLine.substr(0, 19), "Error Number  76   ");
  ASSERT_TRUE(mainScreenAt);
  EXPECT_NEAR(*mainScreenAt, 30, 0.05);
  EXPECT_TRUE(ShowsMainScreen(pc));
}

TEST(ErrorRestart, StartsAfreshWithTheRememberedGroupAndFreshState) {
  test::TestPc pc;
  MenuInstall install(pc);
  install.SetGroup(2, "Games", "1");
  install.SetGroup(3, "Tools", "1");
  MenuOptions options;
  options.memory = "ON";
  install.SetOptions(options);
  // The file remembers group 3 while the click selects group 2, so the lamp lit after the restart
  // tells whether the selection was read from the file or carried over from the failed run.
  install.SetRememberedGroup(" 3");
  bool failed = false;
  std::string errorLine;
  int loadingLines = 0;
  std::optional<std::string> clockAfterRestart;
  pc.backend.SetIdleHook([&](Pc& machine) {
    if (machine.Mode() == DisplayMode::Text) {
      errorLine = pc.TextRow(1);
      loadingLines += pc.TextRow(2).rfind("ZEB Menu Version 2.61 E.....Loading...", 0) == 0;
    } else if (!errorLine.empty() && !clockAfterRestart) {
      clockAfterRestart = pc.TextRow(2).substr(36, 8);
    }
    // A device failure while group 2 is selected.
    if (!failed && GroupLamp(pc, 2) == lamp::kYellow) {
      failed = true;
      throw DosError(err::kDeviceIoError, "test failure");
    }
  });
  RunMenu(pc, "click 100 125\nwait 16");
  EXPECT_TRUE(failed);
  EXPECT_EQ(errorLine.substr(0, 18), "Error Number  57  ");
  EXPECT_EQ(loadingLines, 0);  // the loading line comes after the wait, with no idle point
  EXPECT_TRUE(ShowsMainScreen(pc));
  EXPECT_EQ(GroupLamp(pc, 3), lamp::kYellow);  // read again from Memory.zeb
  EXPECT_EQ(GroupLamp(pc, 2), lamp::kGreen);
  EXPECT_EQ(clockAfterRestart, "09:00:15");  // drawn at the first pass of the new run
}

// A failure of the kind the menu restarts after, and the line it shows.
struct Failure {
  const char* name;
  std::function<void()> raise;
  // Only a prefix of the screen row. The blanks after the number belong to the check: without them
  // "5" would also match "57".
  const char* line;
};

// The number comes from the exception: a ServiceError carries its own, a full device becomes 61
// and exhausted memory 7.
const Failure kFailures[] = {
    {"ServiceError", [] { throw ServiceError(err::kIllegalFunctionCall, "value out of range"); },
     "Error Number  5  "},
    {"FileSystem",
     [] {
       throw std::filesystem::filesystem_error("full",
                                               std::make_error_code(std::errc::no_space_on_device));
     },
     "Error Number  61  "},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, "Error Number  7  "},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const Failure& failure, std::ostream* out) {
  *out << failure.name;
}

class RestartAfter : public ::testing::TestWithParam<Failure> {};

TEST_P(RestartAfter, AFailureShowsItsNumberAndTheMenuStartsAgain) {
  const Failure& failure = GetParam();
  test::TestPc pc;
  MenuInstall install(pc);
  bool failed = false;
  std::string errorLine;
  pc.backend.SetIdleHook([&](Pc& machine) {
    if (machine.Mode() == DisplayMode::Text && errorLine.empty()) errorLine = pc.TextRow(1);
    if (!failed && machine.Mode() == DisplayMode::Graphics) {
      // Set before raising, because the hook is called again after the restart and would otherwise
      // fail that run too.
      failed = true;
      failure.raise();
    }
  });
  RunMenu(pc, "wait 16");
  EXPECT_EQ(errorLine.substr(0, std::string(failure.line).size()), failure.line);
  EXPECT_TRUE(ShowsMainScreen(pc));
}

// The name becomes part of the test's name, so a new entry needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ErrorRestart, RestartAfter, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorRestart, AProgrammingErrorLeavesTheMenuInsteadOfRestarting) {
  test::TestPc pc;
  MenuInstall install(pc);
  pc.backend.SetIdleHook([](Pc& machine) {
    // std::out_of_range is a std::logic_error, unlike the failures in kFailures, and has to pass
    // through the restart handling to the caller.
    if (machine.Mode() == DisplayMode::Graphics) throw std::out_of_range("a bug");
  });
  FixedProbes probes;
  pc.Script("wait 16");
  EXPECT_THROW(RunMenuProgram(pc.machine, pc.drives, pc.commands, probes), std::out_of_range);
  EXPECT_EQ(pc.machine.Mode(), DisplayMode::Graphics);  // no "Error Number" page
}

TEST(NestedRun, LeavesTheOuterRunsStateAndFilesAlone) {
  test::TestPc pc;
  MenuInstall install(pc);
  install.SetGroup(2, "Games", "1");
  install.SetGroup(3, "Tools", "1");
  MenuOptions options;
  options.memory = "ON";
  install.SetOptions(options);
  install.SetRememberedGroup(" 2");
  pc.drives.ChangeDirectory("C:\\ZEB\\MENU");

  FixedProbes probes;
  RunState outer;
  // StartUp leaves the outer run with its two files open and group 2 selected, as it would be
  // while a command runs from its prompt.
  Menu outerMenu = pc.MenuFor(outer, probes);
  ASSERT_EQ(StartUp(outerMenu).point, Point::ReinitScreen);
  // Marker values: a nested run that shared this state would replace them with its own clock and
  // deadline.
  outer.lastClock = "08:59:59";
  outer.saverDeadline = 12345;

  // The run that the "DOS Shell" prompt would start: select group 3, leave.
  pc.Script("click 100 141\nclick 100 51\nwait 2");
  EXPECT_EQ(RunMenuProgram(pc.machine, pc.drives, pc.commands, probes), 0);
  EXPECT_EQ(ReadRememberedGroup(pc.drives), 3);  // the nested run did select and leave

  EXPECT_EQ(outer.selectedGroup, 2);
  EXPECT_EQ(outer.lastClock, "08:59:59");
  EXPECT_EQ(outer.saverDeadline, 12345);
  EXPECT_EQ(outer.config.memory, "ON");
  // Reading through the outer run's own handles proves that the nested run, on leaving, closed
  // only what it had opened itself. The group record is the name padded to 21 characters and then
  // the "1".
  ASSERT_TRUE(outer.groupFile.IsOpen());
  ASSERT_TRUE(outer.configFile.IsOpen());
  EXPECT_EQ(outer.groupFile.Read(3), PadRight("Tools", 21) + "1");
  EXPECT_EQ(outer.configFile.Read(cfg::kMemory), "ON");
}

// Stack position and heap in use, seen from the idle point.
struct Footprint {
  std::uintptr_t stack = 0;
  std::size_t heap = 0;
};

// Must not be inlined: frame address 0 would then be that of the calling hook. The heap figure is
// what malloc counts as in use, in bytes.
[[gnu::noinline]] Footprint FootprintHere() {
  return {reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)), mallinfo2().uordblks};
}

TEST(Trampoline, TenThousandGroupClicksRunFlat) {
  test::TestPc pc;
  MenuInstall install(pc);
  install.SetGroup(2, "Games", "1");
  install.SetGroup(3, "Tools", "1");
  std::string script;
  // The two clicks alternate between group 2 and group 3, so 5000 rounds make 10000 switches and
  // end on group 3.
  for (int i = 0; i < 5000; ++i) script += "click 100 125\nclick 100 141\n";
  int switches = 0;
  int selected = 0;
  Footprint atTen, atLast;
  pc.backend.SetIdleHook([&](Pc&) {
    const int now = GroupLamp(pc, 2) == lamp::kYellow   ? 2
                    : GroupLamp(pc, 3) == lamp::kYellow ? 3
                                                        : 0;
    // Many idle points see the same lamp; only a change counts as a switch.
    if (now == selected) return;
    selected = now;
    ++switches;
    // The baseline is taken at the tenth switch, when buffers allocated on first use have had time
    // to settle.
    if (switches == 10) atTen = FootprintHere();
    if (switches == 10000) atLast = FootprintHere();
  });
  RunMenu(pc, script);
  EXPECT_EQ(switches, 10000);
  EXPECT_EQ(selected, 3);
  // A re-entry that nested calls instead of returning to the loop would move the frame address, so
  // the two must be equal. The heap gets 64 KiB of slack over 9990 switches: a leak of 7 bytes per
  // switch, 69930 in all, would already fail.
  EXPECT_EQ(atLast.stack, atTen.stack);
  EXPECT_LT(atLast.heap, atTen.heap + 64 * 1024);
}

}  // namespace
}  // namespace zeb
