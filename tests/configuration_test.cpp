// SPDX-License-Identifier: GPL-2.0-or-later
// The configuration screen, driven headless through the main screen.
#include <gtest/gtest.h>

#include "support/menu_fixture.h"
#include "support/menu_screen.h"

namespace zeb {
namespace {

using test::Cells;
using test::MenuInstall;
using test::MenuOptions;
using test::RunMenu;
using test::TestPc;

const std::string kOpenConfiguration = test::ClickOn(Region::Configuration);

std::string ConfigRecord(const TestPc& pc, int record) {
  RecordFile file;
  file.OpenHost(pc.CFolder() / "ZEB" / "MENU" / "ZEBMENU.CFG", kConfigSlot);
  return file.Read(record);
}

int OptionLamp(const TestPc& pc, int buttonY) {
  return pc.Pixel(40 + 15, buttonY + 7);
}

struct OptionCase {
  int record;
  int buttonY;
  int row;
  const char* setValue;
  const char* otherValue;
  const char* setLabel;
  const char* otherLabel;
  int setLamp;
};

class SwitchOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SwitchOption, AClickSwitchesItOnAndTheNextOffAgain) {
  const OptionCase& c = GetParam();
  TestPc pc;
  MenuInstall install(pc);
  const std::string click = "click 150 " + std::to_string(c.buttonY + 8) + "\nwait 0.5\n";

  RunMenu(pc, std::string(kOpenConfiguration) + click);
  EXPECT_EQ(ConfigRecord(pc, c.record), c.setValue);
  EXPECT_EQ(Cells(pc, c.row, 11, 20), c.setLabel);
  EXPECT_EQ(OptionLamp(pc, c.buttonY), c.setLamp);

  RunMenu(pc, std::string(kOpenConfiguration) + click);  // a fresh run on the same files
  EXPECT_EQ(ConfigRecord(pc, c.record), c.otherValue);
  EXPECT_EQ(Cells(pc, c.row, 11, 20), c.otherLabel);
  EXPECT_EQ(OptionLamp(pc, c.buttonY), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Options, SwitchOption,
    ::testing::Values(
        OptionCase{2, 147, 20, "ON", "OFF", "AutoDate          ON", "AutoDate         OFF", 14},
        OptionCase{3, 163, 22, "ON", "OFF", "Memory            ON", "Memory           OFF", 14},
        OptionCase{4, 179, 24, "FREQ", "DATE", "Program         FREQ", "Program         DATE", 14},
        OptionCase{5, 195, 26, "ON", "OFF", "Screen Savers     ON", "Screen Savers    OFF", 14}));

TEST(Configuration, DrawsProgramFreqGreenAtTheNextDrawing) {
  TestPc pc;
  MenuInstall install(pc);
  install.SetOptions({.listColumn = "FREQ"});
  RunMenu(pc, std::string(kOpenConfiguration) + "wait 0.1\n");
  EXPECT_EQ(Cells(pc, 24, 11, 20), "Program         FREQ");
  EXPECT_EQ(OptionLamp(pc, 179), 10);
  EXPECT_EQ(Cells(pc, 17, 7, 13), "Program Setup");
  EXPECT_EQ(pc.Pixel(165 + 15, 27 + 7), 14);  // its own command lamp yellow
  EXPECT_EQ(pc.Pixel(10 + 15, 27 + 7), 12);   // the others red
}

TEST(Configuration, PasswordOptionAsksForANewPasswordAndOffKeepsIt) {
  TestPc pc;
  MenuInstall install(pc);
  RunMenu(pc, std::string(kOpenConfiguration) +
                  "click 150 235\nkey \"Se1\" enter\nwait 0.5\n");  // Password DOS on
  EXPECT_EQ(ConfigRecord(pc, 7), "ON");
  EXPECT_EQ(ConfigRecord(pc, 8), "Se1     ");
  EXPECT_EQ(Cells(pc, 30, 11, 20), "Password DOS      ON");  // the screen was drawn anew
  EXPECT_EQ(Cells(pc, 17, 7, 13), "Program Setup");
  EXPECT_TRUE(pc.machine.MouseCursorVisible());  // prompt and redraw hid it in pairs
  for (const auto& row : pc.TextRows()) EXPECT_EQ(row.find("Se1"), std::string::npos);

  RunMenu(pc, std::string(kOpenConfiguration) + "click 150 235\nwait 0.5\n");  // off
  EXPECT_EQ(ConfigRecord(pc, 7), "OFF");
  EXPECT_EQ(ConfigRecord(pc, 8), "Se1     ");

  // On again: a new password replaces the old one; Enter at once stores blanks.
  RunMenu(pc, std::string(kOpenConfiguration) + "click 150 219\nkey enter\nwait 0.5\n");
  EXPECT_EQ(ConfigRecord(pc, 6), "ON");
  EXPECT_EQ(ConfigRecord(pc, 9), "        ");
}

TEST(Configuration, AnEmptyFileShowsOffStatesAndNoPasswordRows) {
  TestPc pc;
  MenuInstall install(pc);
  std::filesystem::resize_file(install.Folder() / "ZEBMENU.CFG", 0);
  RunMenu(pc, std::string(kOpenConfiguration) + "wait 0.1\n");
  EXPECT_EQ(Cells(pc, 20, 11, 20), "AutoDate         OFF");
  EXPECT_EQ(Cells(pc, 24, 11, 20), "Program         DATE");
  EXPECT_EQ(Cells(pc, 28, 11, 20), std::string(20, ' '));
  EXPECT_EQ(Cells(pc, 30, 11, 20), std::string(20, ' '));
  EXPECT_EQ(pc.Pixel(45, 220), 7);  // no button drawn: the panel face

  RunMenu(pc, std::string(kOpenConfiguration) + "click 150 219\nkey enter\nwait 0.5\n");
  EXPECT_EQ(ConfigRecord(pc, 6), "ON");
  EXPECT_EQ(ConfigRecord(pc, 9), "        ");
  EXPECT_EQ(Cells(pc, 28, 11, 20), "Password Config.  ON");
}

TEST(Configuration, HoldingTheButtonChangesAgainAfterEachPause) {
  struct Hold {
    const char* wait;
    const char* expected;
  };
  for (const Hold& hold : {Hold{"0.5", "ON"}, Hold{"1.5", "OFF"}, Hold{"2.5", "ON"}}) {
    TestPc pc;
    MenuInstall install(pc);
    RunMenu(pc, std::string(kOpenConfiguration) + "wait 0.1\nmouse 150 155\nbuttons 1\nwait " +
                    hold.wait + "\n");
    EXPECT_EQ(ConfigRecord(pc, 2), hold.expected) << "held for " << hold.wait << " s";
  }
}

TEST(Configuration, ClickAreasAreStrictAndReachPastTheButtons) {
  struct Spot {
    int x, y;
    const char* expected;  // record 2 afterwards
  };
  for (const Spot& c :
       {Spot{150, 162, "OFF"}, Spot{150, 163, "OFF"}, Spot{150, 164, "OFF"}, Spot{150, 148, "OFF"},
        Spot{47, 155, "OFF"}, Spot{40, 155, "OFF"}, Spot{278, 155, "OFF"}, Spot{48, 155, "ON"},
        Spot{251, 155, "ON"}, Spot{277, 149, "ON"}}) {
    TestPc pc;
    MenuInstall install(pc);
    RunMenu(pc, std::string(kOpenConfiguration) + test::Click(c.x, c.y) + "wait 0.5\n");
    EXPECT_EQ(ConfigRecord(pc, 2), c.expected) << c.x << "," << c.y;
  }
}

TEST(Configuration, ClosesItself60SecondsAfterItWasDrawnAndTheMainScreenShowsTheChanges) {
  TestPc pc;
  MenuInstall install(pc);
  install.SetProgram(1, 1, MenuInstall::ProgramText("Game", "03-04-1995", "", "      42"));
  install.SetRememberedGroup(" 1");
  install.SetOptions({.memory = "ON"});
  // Program to FREQ at once, Password DOS on at 30 s (a redraw restarts the 60 s).
  RunMenu(pc, std::string(kOpenConfiguration) +
                  "click 150 187\nwait 30\nclick 150 235\nkey enter\nwait 59\n");
  EXPECT_EQ(Cells(pc, 17, 7, 13), "Program Setup");  // 59 s after the redraw: still open
  RunMenu(pc, std::string(kOpenConfiguration) + "wait 60.5\n");
  EXPECT_NE(Cells(pc, 17, 7, 13), "Program Setup");
  EXPECT_TRUE(pc.machine.MouseCursorVisible());
  EXPECT_EQ(Cells(pc, 14, 47, 4), "Game");
  EXPECT_EQ(Cells(pc, 14, 69, 10), "        42");  // the count column now
  EXPECT_EQ(pc.Pixel(10 + 15, 43 + 7), 11);        // "Exit to DOS" guarded
  EXPECT_EQ(pc.Pixel(165 + 15, 27 + 7), 10);       // Configuration at rest
}

TEST(Configuration, TimeOutCountsOnAcrossMidnight) {
  // Drawn 30 s before midnight: open at 59 s, closed at 61 s.
  for (const auto& [wait, open] : {std::pair{"59", true}, std::pair{"61", false}}) {
    test::TestPcOptions options;
    options.start = {1995, 12, 31, 23, 59, 30};
    TestPc pc(options);
    MenuInstall install(pc);
    RunMenu(pc, std::string(kOpenConfiguration) + "wait " + wait + "\n");
    EXPECT_EQ(Cells(pc, 17, 7, 13) == "Program Setup", open) << "after " << wait << " s";
  }
}

}  // namespace
}  // namespace zeb
