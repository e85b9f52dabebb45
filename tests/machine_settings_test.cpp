// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host/machine_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zeb {
namespace {

// The month comes first. February 29 exists in 1996, and a time just before midnight takes hour
// and minute to their highest values.
TEST(ParseClock, TakesAWholeSecondOfAValidDate) {
  const LocalTime t = ParseClock("02-29-1996 23:59:58");
  EXPECT_EQ(t.year, 1996);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 58);
}

TEST(ParseClock, RefusesDatesAndTimesThatDoNotExist) {
  // Besides fields out of range, the list holds days that depend on month and year: 2100 divides
  // by 100 but not by 400, so it has no February 29, while 2000 below has one. Text left over
  // after the seconds and a date without a time are refused too.
  for (const char* bad :
       {"02-29-1995 09:00:00", "02-30-1996 09:00:00", "04-31-1995 09:00:00", "13-01-1995 09:00:00",
        "00-10-1995 09:00:00", "01-01-1995 24:00:00", "01-01-1995 09:60:00", "01-01-1995 09:00:60",
        "01-01-1995 09:00:00x", "01-01-1995", "02-29-2100 09:00:00"}) {
    EXPECT_THROW(ParseClock(bad), std::invalid_argument) << bad;
  }
  EXPECT_NO_THROW(ParseClock("02-29-2000 09:00:00"));
  // Midnight is written 00:00:00; 24:00:00 is among the refused times above.
  EXPECT_NO_THROW(ParseClock("12-31-1999 00:00:00"));
}

TEST(ParseMachineSettings, ReadsEverySetting) {
  // All settings are given in one call, to show that they do not disturb each other. The first
  // drive letter is in lower case and must still set drive C.
  const MachineSettings s = ParseMachineSettings({"install",      "--headless",
                                                  "--script",     "s.txt",
                                                  "--log",        "l.txt",
                                                  "--drive",      "c=/x",
                                                  "--drive",      "D=/y",
                                                  "--clock",      "03-04-1996 10:11:12",
                                                  "--no-mouse",   "--fixed-probes",
                                                  "--scale",      "3",
                                                  "--fullscreen", "--window-screenshot",
                                                  "w.png",        "--no-pointer-keys",
                                                  "--no-history", "--programs-on-terminal"});
  EXPECT_TRUE(s.install);
  EXPECT_EQ(s.backend, BackendKind::Headless);
  EXPECT_EQ(s.script, "s.txt");
  EXPECT_EQ(s.log, "l.txt");
  EXPECT_EQ(s.driveC, "/x");
  EXPECT_EQ(s.driveD, "/y");
  // The month and day in the argument differ, so a parser that swapped them would give 3 here.
  EXPECT_EQ(s.clock.day, 4);
  EXPECT_FALSE(s.clockNow);
  // Having no mouse is expressed as a mouse with no buttons.
  EXPECT_EQ(s.mouseButtons, 0);
  EXPECT_EQ(s.pointerKeys, PointerKeys::Off);
  // An empty argument list gives the defaults. Checking them beside the set value shows that the
  // switch made the difference.
  EXPECT_EQ(ParseMachineSettings({}).pointerKeys, PointerKeys::On);
  EXPECT_EQ(s.probes, ProbeSet::Fixed);
  EXPECT_EQ(s.scale, 3);
  // The scale may be a fraction; 1.5 has an exact binary value, so comparing for equality is
  // sound.
  EXPECT_EQ(ParseMachineSettings({"--scale", "1.5"}).scale, 1.5);
  EXPECT_EQ(s.windowMode, WindowMode::Fullscreen);
  EXPECT_EQ(s.windowScreenshot, "w.png");
  EXPECT_EQ(s.history, HistorySetting::Off);
  EXPECT_EQ(ParseMachineSettings({}).history, HistorySetting::Kept);
  EXPECT_EQ(s.programs, ProgramConsole::HostTerminal);
  EXPECT_EQ(ParseMachineSettings({}).programs, ProgramConsole::TextPage);
  EXPECT_TRUE(ParseMachineSettings({"--clock", "now"}).clockNow);
  EXPECT_TRUE(ParseMachineSettings({"--help"}).help);
  EXPECT_TRUE(ParseMachineSettings({"--version"}).version);
}

TEST(ParseMachineSettings, RefusesBadValues) {
  // A scale needs digits on both sides of its point and takes no sign or trailing text; 0.5 is too
  // small and 17 too large. Settings that take a value are refused without one, drives other than
  // C and D are refused, and "install" is not accepted after another setting.
  const std::vector<std::vector<std::string>> bad = {
      {"--scale", "2x"}, {"--scale", "+2"},         {"--scale", "0"},     {"--scale", "17"},
      {"--scale", ".5"}, {"--scale", "1."},         {"--scale", "1.2.3"}, {"--scale", "0.5"},
      {"--scale"},       {"--drive", "E=/x"},       {"--drive", "C/x"},   {"--script"},
      {"--bogus"},       {"--headless", "install"}, {"--clock", "later"}};
  for (const auto& args : bad) {
    // A failure names only the setting, so the several bad scales look alike in the message.
    EXPECT_THROW(ParseMachineSettings(args), std::invalid_argument) << args[0];
  }
}

// Every setting the parser knows is listed in the help text.
TEST(Usage, NamesEverySetting) {
  // The copy into a string gives the text a find() to search with.
  const std::string usage = kUsage;
  // The list is kept by hand, so a new setting has to be added here as well as to the help text.
  // Entries with a value include its placeholder, so rewording FILE or DIR in the help makes this
  // test fail.
  for (const char* setting : {"install",
                              "--headless",
                              "--script FILE",
                              "--log FILE",
                              "--drive C=DIR",
                              "--drive D=DIR",
                              "--clock \"MM-DD-YYYY HH:MM:SS\"",
                              "--clock now",
                              "--no-mouse",
                              "--no-pointer-keys",
                              "--fixed-probes",
                              "--scale N",
                              "--fullscreen",
                              "--window-screenshot FILE",
                              "--no-history",
                              "history",
                              "--programs-on-terminal",
                              "--dosbox-config FILE",
                              "--no-failure-pause",
                              "--help"}) {
    EXPECT_NE(usage.find(setting), std::string::npos) << setting;
  }
}

}  // namespace
}  // namespace zeb
