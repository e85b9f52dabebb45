// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/hardware/hardware_screen.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "menu/data/menu_files.h"
#include "menu/hardware/hardware_texts.h"
#include "menu/main_screen/main_screen.h"
#include "menu/widgets/clock.h"
#include "menu/widgets/deadline.h"
#include "menu/widgets/drawing.h"

namespace zeb {
namespace {

// One sunken strip of the table and the labels of its text row.
struct Strip {
  // The top edge in pixels; the text row counts from 1 in cells 8 pixels high.
  int y;
  int row;
  std::string_view left;
  std::string_view right;  // empty: the strip has no right-hand label
};

constexpr int kStripX1 = 20;
constexpr int kStripX2 = 618;
constexpr int kStripHeight = 15;
constexpr int kLabelColumn = 5;
constexpr int kRightLabelColumn = 41;
// The labels are 17 characters wide with their bar and blank, so values start at 5 + 17 = 22 and
// 41 + 17 = 58. A longer label would run into its value.
constexpr int kValueColumn = 22;
constexpr int kRightValueColumn = 58;

constexpr std::array<Strip, 11> kStrips{{
    {140, 19, "Processor      | ", "Co-Processor   | "},
    {156, 21, "Video Adapter  | ", "Video Memory   | "},
    {172, 23, "Parallel  Adap.|", "Serial Adapter |"},
    {188, 25, "Floppy A:      | ", "Status         | "},
    {204, 27, "Floppy B:      | ", "Status         | "},
    {220, 29, "HardDrive C:   | ", ""},
    {236, 31, "HardDrive D:   | ", ""},
    {252, 33, "DOS Memory     |            Bytes Total                       Bytes Free", ""},
    {268, 35, "XMS Memory     | ", ""},
    {284, 37, "EMS Memory     | ", ""},
    {300, 39, "Version DOS    | ", "Version Menu   | "},
}};

// Each strip is 16 pixels below the one before and holds the text row whose
// cells it frames.
constexpr bool StripsLineUp() {
  for (std::size_t i = 0; i < kStrips.size(); ++i) {
    const Strip& strip = kStrips[i];
    if (strip.y != 140 + 16 * static_cast<int>(i)) return false;
    // The division drops the remainder: y 156 gives 161 / 8 = 20, so row 21.
    if (strip.row != (strip.y + 5) / 8 + 1) return false;
  }
  return true;
}
// Checked while compiling, so moving a strip without its text row stops the build.
static_assert(StripsLineUp());

// Text rows of the values.
namespace row {
constexpr int kProcessor = 19;
constexpr int kVideo = 21;
constexpr int kPorts = 23;
constexpr int kFloppyA = 25;
constexpr int kFloppyB = 27;
constexpr int kDiskC = 29;
constexpr int kDiskD = 31;
constexpr int kDosMemory = 33;
constexpr int kXms = 35;
constexpr int kEms = 37;
constexpr int kVersion = 39;
}  // namespace row
// Ties the first and last value rows to the table; the rows between must be changed together with
// kStrips.
static_assert(row::kProcessor == kStrips[0].row && row::kVersion == kStrips[10].row);

// Value columns beside the first one.
constexpr int kDiskFreeColumn = 53;
// The seven characters of the DOS memory picture from column 25 end at column 31, as do the ten of
// the extra memory picture from column 22. The free figures from 59 and 56 both end at 65. That
// keeps the figures right-aligned under each other and clear of the headings inside the labels.
constexpr int kDosMemoryTotalColumn = 25;
constexpr int kDosMemoryFreeColumn = 59;
constexpr int kExtraMemoryFreeColumn = 56;

// Each # has room for one digit: ten for a disk, up to 9,999,999,999, and six for DOS memory, such
// as 655,360.
constexpr std::string_view kDiskPicture = "#,###,###,###";
constexpr std::string_view kDosMemoryPicture = "###,###";
constexpr std::string_view kExtraMemoryPicture = "##,###,###";
constexpr std::string_view kVersionPicture = "#.##";
constexpr std::string_view kNotInstalled = "Not Installed";

// The "OK" button, its sunken frame and the face a click must hit.
constexpr ButtonOrigin kOkButton{252, 323};
constexpr int kOkWidth = 126;
constexpr int kOkRow = 42;
constexpr int kOkColumn = 40;
static_assert(kOkRow == (kOkButton.y + 5) / 8 + 1);

// Counted from the moment the finished screen starts to wait, not from when drawing began.
constexpr double kTimeoutSeconds = 60;

// Each panel is drawn before its labels, so the text lies on top of it.
void DrawStrips(Pc& pc) {
  for (const Strip& strip : kStrips) {
    DrawSunkenPanel(pc, kStripX1, strip.y, kStripX2, strip.y + kStripHeight);
    PrintAt(pc, colour::kBlack, strip.row, kLabelColumn, strip.left);
    if (!strip.right.empty()) {
      PrintAt(pc, colour::kBlack, strip.row, kRightLabelColumn, strip.right);
    }
  }
}

void PrintValue(Pc& pc, int row, int column, std::string_view text) {
  PrintAt(pc, colour::kBlue, row, column, text);
}

// Leaves blue as the current colour. ShowDosMemory and ShowMemoryFigures count on that for their
// second figure, which they print without setting a colour.
void PrintNumberAt(Pc& pc, int row, int column, std::string_view picture, double value) {
  pc.SetColor(colour::kBlue);
  pc.Locate(row, column);
  pc.PrintUsing(picture, value);
}

void ShowProcessors(Pc& pc, HardwareProbes& probes) {
  PrintValue(pc, row::kProcessor, kValueColumn, ProcessorText(probes.ProbeCpuType()));
  PrintValue(pc, row::kProcessor, kRightValueColumn, CoprocessorText(probes.ProbeFpuType()));
}

// The video memory is not probed.
void ShowVideo(Pc& pc, HardwareProbes& probes) {
  int code = 0;
  probes.ProbeVideoAdapter(code);
  PrintValue(pc, row::kVideo, kValueColumn, VideoAdapterText(code));
  PrintAt(pc, colour::kRed, row::kVideo, kRightValueColumn, "N/D");
}

// The game port flag is not shown.
void ShowPorts(Pc& pc, HardwareProbes& probes) {
  int parallel = 0, serial = 0, gamePort = 0;
  probes.ProbeEquipment(parallel, serial, gamePort);
  PrintValue(pc, row::kPorts, kValueColumn, PortCountText(parallel));
  PrintValue(pc, row::kPorts, kRightValueColumn, PortCountText(serial));
}

// The status test runs whatever the type, also for a drive that is not there.
void ShowDiskette(Pc& pc, HardwareProbes& probes, int drive, int textRow) {
  PrintValue(pc, textRow, kValueColumn, DisketteTypeText(probes.ProbeFloppyType(drive)));
  PrintValue(pc, textRow, kRightValueColumn, DriveStatusText(probes.ProbeDriveStatus(drive)));
}

void ShowNotInstalled(Pc& pc, int textRow) {
  pc.SetColor(colour::kBlue);
  pc.Locate(textRow, kValueColumn);
  pc.PrintText(kNotInstalled);
}

void ShowHardDisk(Pc& pc, HardwareProbes& probes, std::string_view letter, int textRow) {
  // Any answer other than kYes counts as no drive, and the space probe is then not run.
  if (probes.ProbeDriveExists(letter) != probe::kYes) {
    ShowNotInstalled(pc, textRow);
    return;
  }
  std::uint64_t total = 0, free = 0;
  int error = 0;
  probes.ProbeDiskSpace(letter, total, free, error);
  // A double holds whole numbers exactly up to 2^53, well beyond the ten digits of the picture.
  PrintNumberAt(pc, textRow, kValueColumn, kDiskPicture, static_cast<double>(total));
  pc.SetColor(colour::kBlack);
  // Printed without a Locate, so the words follow straight on from the number: 13 picture
  // characters from column 22 end at 34, and the leading blank takes column 35.
  pc.PrintText(" Bytes Total");
  PrintNumberAt(pc, textRow, kDiskFreeColumn, kDiskPicture, static_cast<double>(free));
  pc.SetColor(colour::kBlack);
  pc.PrintText(" Bytes Free");
}

void ShowDosMemory(Pc& pc, HardwareProbes& probes) {
  // The probe counts in kilobytes: 640 becomes 655,360 bytes. The headings for both figures are
  // already on the row, as part of its strip label.
  const auto baseBytes = static_cast<std::uint32_t>(probes.ProbeBaseMemory()) * 1024u;
  PrintNumberAt(pc, row::kDosMemory, kDosMemoryTotalColumn, kDosMemoryPicture, baseBytes);
  pc.Locate(row::kDosMemory, kDosMemoryFreeColumn);
  pc.PrintUsing(kDosMemoryPicture, pc.FreeMemory());
}

// Rewrites a memory line's label: with both column headings when the manager
// answers, else the bare label, before "Not Installed".
void ShowMemoryLabel(Pc& pc, int textRow, std::string_view label) {
  pc.SetColor(colour::kBlack);
  pc.Locate(textRow, kLabelColumn);
  pc.PrintText(label);
}

void ShowMemoryFigures(Pc& pc, int textRow, std::uint32_t first, std::uint32_t second) {
  PrintNumberAt(pc, textRow, kValueColumn, kExtraMemoryPicture, first);
  pc.Locate(textRow, kExtraMemoryFreeColumn);
  pc.PrintUsing(kExtraMemoryPicture, second);
}

void ShowXms(Pc& pc, HardwareProbes& probes) {
  if (probes.ProbeXmsPresent() != probe::kYes) {
    ShowMemoryLabel(pc, row::kXms, "XMS Memory     |");
    ShowNotInstalled(pc, row::kXms);
    return;
  }
  // This label spans the whole row and its blanks run through the value cells, so it has to be
  // printed before the figures.
  ShowMemoryLabel(pc, row::kXms,
                  "XMS Memory     |            Bytes Continue                    Bytes Free");
  std::uint16_t largestKb = 0, totalKb = 0;
  probes.ProbeXmsFigures(largestKb, totalKb);
  // Widened to 32 bits before the multiplication: the highest count, 65,535 KB, gives 67,107,840
  // bytes, which also fits the eight digits of the picture. The largest figure goes under "Bytes
  // Continue" and the total under "Bytes Free".
  ShowMemoryFigures(pc, row::kXms, std::uint32_t{largestKb} * 1024u,
                    std::uint32_t{totalKb} * 1024u);
}

void ShowEms(Pc& pc, HardwareProbes& probes) {
  if (probes.ProbeEmsPresent() != probe::kYes) {
    ShowMemoryLabel(pc, row::kEms, "EMS Memory     |");
    ShowNotInstalled(pc, row::kEms);
    return;
  }
  ShowMemoryLabel(pc, row::kEms,
                  "EMS Memory     |            Bytes Total                       Bytes Free");
  // These probes give bytes already, so nothing is scaled. C++ does not fix which of the two
  // arguments is evaluated first, so neither probe may depend on the other having run.
  ShowMemoryFigures(pc, row::kEms, probes.ProbeEmsTotalBytes(), probes.ProbeEmsFreeBytes());
}

void ShowVersions(Pc& pc, HardwareProbes& probes) {
  int major = 0, minor = 0;
  probes.ProbeDosVersion(major, minor);
  // DOS 3 with minor 30 comes out as 3.30.
  PrintNumberAt(pc, row::kVersion, kValueColumn, kVersionPicture, DosVersionValue(major, minor));
  pc.SetColor(colour::kBlue);
  pc.Locate(row::kVersion, kRightValueColumn);
  pc.PrintText(kMenuVersion);
}

// Needs the strips on the screen already, since the values go into their cells. The probes run one
// after another from the top row down, and each row's values appear before the next row is probed.
void ShowValues(Pc& pc, HardwareProbes& probes) {
  ShowProcessors(pc, probes);
  ShowVideo(pc, probes);
  ShowPorts(pc, probes);
  // Diskette drives are numbered from 0, so 0 is A: and 1 is B:.
  ShowDiskette(pc, probes, 0, row::kFloppyA);
  ShowDiskette(pc, probes, 1, row::kFloppyB);
  ShowHardDisk(pc, probes, "c", row::kDiskC);
  ShowHardDisk(pc, probes, "d", row::kDiskD);
  ShowDosMemory(pc, probes);
  ShowXms(pc, probes);
  ShowEms(pc, probes);
  ShowVersions(pc, probes);
}

// The corners are written out: 378 is kOkButton.x + kOkWidth, 252 + 126. Moving or resizing the
// button means changing them here too.
constexpr HitArea kOkFace = InsideOf(252, 323, 378, 336);

// The button value must be exactly 1; with 3, for instance, a press over the face does not count.
bool OnOkFace(const MouseState& mouse) {
  return mouse.buttons == 1 && kOkFace.Contains(mouse.x, mouse.y);
}

// Waits for a key, a click on the "OK" face or the time-out.
void WaitForClose(Menu& menu) {
  Pc& pc = menu.pc;
  // Set once before the loop and never renewed, so moving the mouse does not keep the screen open.
  const Deadline deadline(pc, kTimeoutSeconds);
  const PublishedHitAreas targets(pc, {kOkFace});
  for (;;) {
    const MouseState mouse = pc.PollMouse();
    // Whatever key arrives closes the screen, and it is taken out here before the click is looked
    // at.
    if (!pc.ReadKey().empty()) return;
    if (OnOkFace(mouse)) return;
    RefreshClock(pc, menu.state.lastClock);
    if (deadline.Passed()) return;
    pc.Idle();
  }
}

}  // namespace

// Draws the empty form from back to front and asks no probe, so it needs only the Pc. The "OK"
// lamp starts red and RunHardwareScreen turns it green.
void DrawHardwareScreen(Pc& pc) {
  ShowCommandInProgress(pc, command_button::kHardware);
  FillRect(pc, 0, 83, 639, 349, colour::kBlue);
  DrawRaisedPanel(pc, 10, 100, 629, 344);
  DrawSunkenPanel(pc, 200, 107, 438, 123);
  // Row 15 follows from the top of its panel as in the strips: (107 + 5) / 8 + 1.
  PrintAt(pc, colour::kBlue, 15, 32, "HardWare Detection");
  DrawStrips(pc);
  DrawSunkenPanel(pc, 250, 321, 380, 341);
  DrawButton(pc, kOkButton.x, kOkButton.y, kOkWidth, lamp::kRed);
  PrintAt(pc, colour::kBlack, kOkRow, kOkColumn, "OK");
}

// The inner block ends the cursor's hiding before the wait, when the user needs it to hit "OK".
// Key, click and time-out all end the same way: the lamps are reset and the main screen is drawn
// again.
Next RunHardwareScreen(Menu& menu) {
  {
    HiddenCursor hidden(menu.pc);
    DrawHardwareScreen(menu.pc);
    ShowValues(menu.pc, menu.probes);
    // Every value is shown: the "OK" lamp turns green.
    DrawMarker(menu.pc, kOkButton.x, kOkButton.y, lamp::kGreen);
  }
  WaitForClose(menu);
  ResetCommandLamps(menu);
  return Continue(Point::RedrawMainScreen);
}

}  // namespace zeb
