// SPDX-License-Identifier: GPL-2.0-or-later
// The maintenance screen's own picture and its group commands, headless, with
// the group file's bytes checked after every run.
#include <gtest/gtest.h>

#include <string>

#include "support/maintenance_fixture.h"

namespace zeb {
namespace {

using test::Button;
using test::Entry;
using test::MaintenanceVisit;
using test::Type;
using namespace test;  // button indices, click helpers and screen names

const std::string kBlankName(21, ' ');

std::string Name(std::string_view name) {
  return PadRight(name, 21);
}

TEST(MaintenanceScreen, DrawsSevenButtonsAndMarksTheCommandLamps) {
  MaintenanceVisit visit;
  visit.install.SetGroup(4, "Games", "1");
  visit.Start();
  visit.Run("");
  ASSERT_EQ(visit.Names(), (std::vector<std::string>{"Add a Group"}));
  const std::vector<std::string>& rows = visit.trail.front().rows;
  const char* captions[] = {"Add a Group",    "Modify a Group", "Delete a Group", "Add a Program",
                            "Modify Program", "Delete Program", "Return to Main"};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(rows[static_cast<std::size_t>(19 + 2 * k)].substr(33, 14),
              Name(captions[k]).substr(0, 14))
        << k;
    EXPECT_EQ(MaintenanceLamp(visit.pc, k), lamp::kGreen) << k;
  }
  // Back at the main screen's resting lamps; the panel stays until the main screen is redrawn.
  EXPECT_EQ(ButtonLamp(visit.pc, command_button::kMaintenance), lamp::kGreen);
  EXPECT_EQ(ButtonLamp(visit.pc, command_button::kEndOfSession), lamp::kGreen);

  // While it runs, "Maintenance" is yellow and every other command red.
  {
    HiddenCursor hidden(visit.pc.machine);
    DrawMaintenanceMenu(visit.menu);
  }
  namespace cb = command_button;
  EXPECT_EQ(ButtonLamp(visit.pc, cb::kMaintenance), lamp::kYellow);
  for (ButtonOrigin other :
       {cb::kEndOfSession, cb::kExitToDos, cb::kDosShell, cb::kConfiguration, cb::kHardware}) {
    EXPECT_EQ(ButtonLamp(visit.pc, other), lamp::kRed) << other.x << "," << other.y;
  }
  EXPECT_EQ(visit.pc.Pixel(5, 100), colour::kBlue);
}

TEST(MaintenanceScreen, NewGroupsTakeTheLowestFreeRecordUntilNoneIsLeft) {
  MaintenanceVisit visit;
  for (int g = 2; g <= 15; ++g) visit.install.SetGroup(g, "G" + std::to_string(g), "1");
  visit.install.SetGroup(2, "", "0");
  visit.install.SetGroup(5, "", "0");
  visit.Start();

  EXPECT_EQ(visit.Run(Button(kAddGroup) + Type("Games")).point, Point::RedrawMainScreen);
  EXPECT_EQ(visit.Group(2), Name("Games") + "1");
  EXPECT_EQ(visit.Group(5), kBlankName + "0");
  EXPECT_EQ(visit.Names(),
            (std::vector<std::string>{"Add a Group", "Enter the new", "Add a Group"}));
  EXPECT_EQ(MaintenanceLamp(visit.pc, kAddGroup), lamp::kGreen);  // record 5 is still free

  // Enter at once: a nameless group in use.
  visit.Run(Button(kAddGroup) + "key enter\n");
  EXPECT_EQ(visit.Group(5), kBlankName + "1");
  EXPECT_EQ(MaintenanceLamp(visit.pc, kAddGroup), lamp::kRed);
  EXPECT_EQ(MaintenanceLamp(visit.pc, kModifyGroup), lamp::kGreen);

  // Full: the red lamp is the only sign, and a click changes nothing.
  const std::string before = visit.HostFile("ZEBMENU.DAT");
  visit.Run(Button(kAddGroup) + "key \"X\" enter\n");
  EXPECT_EQ(visit.Names(), (std::vector<std::string>{"Add a Group"}));
  EXPECT_EQ(visit.HostFile("ZEBMENU.DAT"), before);
}

TEST(MaintenanceScreen, RenameAndDeleteLeaveTheProgramsToTheNextGroupInTheRecord) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Games", "1");
  visit.install.SetGroup(3, "Tools", "1");
  visit.install.SetProgram(3, 1, MenuInstall::ProgramText("Defrag", "00-00-0000", "", "00000000"));
  visit.Start();
  const std::string programs = visit.HostFile("ZEBMENU.MN3");

  visit.Run(Button(kModifyGroup) + Entry(3) + Type("Disk"));  // overwrites "Tool"
  EXPECT_EQ(visit.Group(3), Name("Disks") + "1");
  EXPECT_EQ(visit.Names(),
            (std::vector<std::string>{"Add a Group", "Select the group for modifying",
                                      "Enter the New Name", "Add a Group"}));
  const Seen& picker = visit.Last("Select the group for modifying");
  EXPECT_EQ(picker.pickerLamps[1], lamp::kRed);  // group 1 is locked
  EXPECT_EQ(picker.pickerLamps[2], lamp::kGreen);
  EXPECT_EQ(picker.pickerLamps[3], lamp::kGreen);
  EXPECT_EQ(picker.pickerLamps[4], lamp::kRed);
  EXPECT_EQ(picker.rows[19].substr(17, 8), "Zebworks");  // listed all the same
  EXPECT_EQ(picker.rows[23].substr(17, 5), "Tools");
  EXPECT_EQ(visit.HostFile("ZEBMENU.MN3"), programs);

  visit.Run(Button(kDeleteGroup) + Entry(3));  // no confirmation
  EXPECT_EQ(visit.Group(3), kBlankName + "0");
  EXPECT_EQ(visit.Group(2), Name("Games") + "1");
  EXPECT_EQ(visit.Names(), (std::vector<std::string>{
                               "Add a Group", "Select the group for deleting.", "Add a Group"}));
  EXPECT_EQ(visit.HostFile("ZEBMENU.MN3"), programs);

  visit.Run(Button(kAddGroup) + Type("Again"));
  EXPECT_EQ(visit.Group(3), Name("Again") + "1");
  EXPECT_EQ(visit.HostFile("ZEBMENU.MN3"), programs);

  // The main screen shows the new group with the old group's program.
  RunMenu(visit.pc, ClickGroup(3) + "wait 0.1\n");
  EXPECT_EQ(visit.pc.TextRow(18).substr(6, 5), "Again");
  EXPECT_EQ(visit.pc.TextRow(14).substr(46, 6), "Defrag");
  EXPECT_EQ(GroupLamp(visit.pc, 3), lamp::kYellow);
  EXPECT_EQ(ProgramLamp(visit.pc, 1), lamp::kGreen);
}

TEST(MaintenanceScreen, ClicksOnBandEdgesAndBothButtonsHitNothing) {
  MaintenanceVisit visit;
  visit.install.SetGroup(2, "Games", "1");
  visit.install.SetGroup(9, "Office", "1");
  visit.Start();
  const std::string before = visit.HostFile("ZEBMENU.DAT");

  const std::string edges =
      Click(320, 162) + Click(247, 155) + Click(398, 155) + Click(320, 147) + "click 320 155 3\n";
  // Picker edges with top 164: its top edge, entry 1, the bottom of the left
  // column, the bottom of the right one and the gap above "Cancel".
  const std::string pickerEdges = Click(200, 164) + Click(200, 156) + Click(200, 274) +
                                  Click(430, 258) + Click(430, 259) + Click(337, 267) +
                                  "click 200 172 3\n";
  visit.Run(edges + Button(kModifyGroup) + pickerEdges + test::kCancel);
  EXPECT_EQ(visit.Names(), (std::vector<std::string>{
                               "Add a Group", "Select the group for modifying", "Add a Group"}));
  EXPECT_EQ(visit.HostFile("ZEBMENU.DAT"), before);

  // Entry 9 in the right column, just inside its band.
  visit.Run(Button(kModifyGroup) + Click(338, 149) + Type("Work"));
  EXPECT_EQ(visit.Group(9), Name("Workce") + "1");
}

}  // namespace
}  // namespace zeb
