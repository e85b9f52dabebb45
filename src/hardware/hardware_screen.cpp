/*
 * Draws a table of the PC's hardware, fills it from the probes and waits until the user closes it.
 * Drawing comes in two passes: DrawHardwareScreen paints the panels, labels and a red "OK" lamp
 * without asking a probe, then ShowValues runs the probes and prints their answers into the same
 * text rows. The two passes share no data but the row and column constants, so a strip that moves
 * has to move in both. The lamp turns green once the values stand, and WaitForClose then watches
 * keys, mouse and clock before the main screen is asked for again.
 */
#include "hardware/hardware_screen.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "hardware/hardware_texts.h"
#include "screen/clock.h"
#include "screen/drawing.h"
#include "screen/main_screen.h"

namespace zeb {
namespace {

// One sunken strip of the table and the labels of its text row.
struct Strip {
  int y;
  int row;
  std::string_view left;
  std::string_view right;  // empty: the strip has no right-hand label
};

constexpr int kStripX1 = 20;
constexpr int kStripX2 = 618;
// A strip from y 140 ends at 155, one pixel above the next, which starts at 156.
constexpr int kStripHeight = 15;
constexpr int kLabelColumn = 5;
constexpr int kRightLabelColumn = 41;
// A label with its bar and closing blank is 17 characters, so the values start at 5 + 17 = 22 on
// the left and 41 + 17 = 58 on the right.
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
  // The text row follows from the pixel position with 8 pixels to a row, counted from 1: y 140
  // gives 145 / 8 = 18, plus 1 is row 19. Steps of 16 pixels therefore move the text by two rows.
  for (std::size_t i = 0; i < kStrips.size(); ++i) {
    const Strip& strip = kStrips[i];
    if (strip.y != 140 + 16 * static_cast<int>(i)) return false;
    if (strip.row != (strip.y + 5) / 8 + 1) return false;
  }
  return true;
}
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
// Only the first and last names are checked against the table; the rows between have to be kept
// equal to their strips by hand.
static_assert(row::kProcessor == kStrips[0].row && row::kVersion == kStrips[10].row);

// Value columns beside the first one.
constexpr int kDiskFreeColumn = 53;
// The columns make figures of different widths end together. On the left, 7 characters from column
// 25 and 10 from column 22 both end at 31; on the right, 7 from 59, 10 from 56 and 13 from 53 all
// end at 65.
constexpr int kDosMemoryTotalColumn = 25;
constexpr int kDosMemoryFreeColumn = 59;
constexpr int kExtraMemoryFreeColumn = 56;

constexpr std::string_view kDiskPicture = "#,###,###,###";
constexpr std::string_view kDosMemoryPicture = "###,###";
constexpr std::string_view kExtraMemoryPicture = "##,###,###";
constexpr std::string_view kVersionPicture = "#.##";
constexpr std::string_view kNotInstalled = "Not Installed";
constexpr std::string_view kMenuVersion = "2.61 E";

// The "OK" button, its sunken frame and the face a click must hit.
constexpr ButtonOrigin kOkButton{252, 323};
constexpr int kOkWidth = 126;
constexpr int kOkRow = 42;
constexpr int kOkColumn = 40;
static_assert(kOkRow == (kOkButton.y + 5) / 8 + 1);

constexpr double kTimeoutSeconds = 60;
constexpr double kSecondsPerDay = 86400;

void DrawStrips(Screen& screen) {
  for (const Strip& strip : kStrips) {
    DrawSunkenPanel(screen, kStripX1, strip.y, kStripX2, strip.y + kStripHeight);
    PrintAt(screen, colour::kBlack, strip.row, kLabelColumn, strip.left);
    if (!strip.right.empty()) {
      PrintAt(screen, colour::kBlack, strip.row, kRightLabelColumn, strip.right);
    }
  }
}

void PrintValue(Screen& screen, int row, int column, std::string_view text) {
  PrintAt(screen, colour::kBlue, row, column, text);
}

void PrintNumberAt(Screen& screen, int row, int column, std::string_view picture, double value) {
  // The colour stays set after the number, and ShowDosMemory and ShowMemoryFigures count on that
  // for their second figure.
  screen.SetColor(colour::kBlue);
  screen.Locate(row, column);
  screen.PrintUsing(picture, value);
}

void ShowProcessors(Screen& screen, HardwareProbes& probes) {
  PrintValue(screen, row::kProcessor, kValueColumn, ProcessorText(probes.ProbeCpuType()));
  PrintValue(screen, row::kProcessor, kRightValueColumn, CoprocessorText(probes.ProbeFpuType()));
}

// The video memory is not probed.
void ShowVideo(Screen& screen, HardwareProbes& probes) {
  int code = 0;
  probes.ProbeVideoAdapter(code);
  PrintValue(screen, row::kVideo, kValueColumn, VideoAdapterText(code));
  PrintAt(screen, colour::kRed, row::kVideo, kRightValueColumn, "N/D");
}

// The game port flag is not shown.
void ShowPorts(Screen& screen, HardwareProbes& probes) {
  int parallel = 0, serial = 0, gamePort = 0;
  probes.ProbeEquipment(parallel, serial, gamePort);
  PrintValue(screen, row::kPorts, kValueColumn, PortCountText(parallel));
  PrintValue(screen, row::kPorts, kRightValueColumn, PortCountText(serial));
}

// The status test runs whatever the type, also for a drive that is not there.
void ShowDiskette(Screen& screen, HardwareProbes& probes, int drive, int textRow) {
  PrintValue(screen, textRow, kValueColumn, DisketteTypeText(probes.ProbeFloppyType(drive)));
  PrintValue(screen, textRow, kRightValueColumn, DriveStatusText(probes.ProbeDriveStatus(drive)));
}

void ShowNotInstalled(Screen& screen, int textRow) {
  screen.SetColor(colour::kBlue);
  screen.Locate(textRow, kValueColumn);
  screen.PrintText(kNotInstalled);
}

void ShowHardDisk(Screen& screen, HardwareProbes& probes, std::string_view letter, int textRow) {
  // The space probe runs only for a drive that answers yes; for the others the whole line is "Not
  // Installed".
  if (probes.ProbeDriveExists(letter) != probe::kYes) {
    ShowNotInstalled(screen, textRow);
    return;
  }
  std::uint64_t total = 0, free = 0;
  int error = 0;
  probes.ProbeDiskSpace(letter, total, free, error);
  PrintNumberAt(screen, textRow, kValueColumn, kDiskPicture, static_cast<double>(total));
  screen.SetColor(colour::kBlack);
  // No Locate here: the words go on where the number ended. The free figure has a column of its
  // own, and PrintNumberAt brings back the blue.
  screen.PrintText(" Bytes Total");
  PrintNumberAt(screen, textRow, kDiskFreeColumn, kDiskPicture, static_cast<double>(free));
  screen.SetColor(colour::kBlack);
  screen.PrintText(" Bytes Free");
}

void ShowDosMemory(Screen& screen, HardwareProbes& probes) {
  // The probe counts in KB. It is widened to 32 bits before the multiplication: 640 KB becomes
  // 655,360, which fills the six digits of the picture.
  const auto baseBytes = static_cast<std::uint32_t>(probes.ProbeBaseMemory()) * 1024u;
  PrintNumberAt(screen, row::kDosMemory, kDosMemoryTotalColumn, kDosMemoryPicture, baseBytes);
  screen.Locate(row::kDosMemory, kDosMemoryFreeColumn);
  screen.PrintUsing(kDosMemoryPicture, screen.FreeMemory());
}

// Rewrites a memory line's label: with both column headings when the manager
// answers, else the bare label, before "Not Installed".
void ShowMemoryLabel(Screen& screen, int textRow, std::string_view label) {
  screen.SetColor(colour::kBlack);
  screen.Locate(textRow, kLabelColumn);
  screen.PrintText(label);
}

void ShowMemoryFigures(Screen& screen, int textRow, std::uint32_t first, std::uint32_t second) {
  PrintNumberAt(screen, textRow, kValueColumn, kExtraMemoryPicture, first);
  screen.Locate(textRow, kExtraMemoryFreeColumn);
  screen.PrintUsing(kExtraMemoryPicture, second);
}

void ShowXms(Screen& screen, HardwareProbes& probes) {
  if (probes.ProbeXmsPresent() != probe::kYes) {
    // The bar stands in the same column as in the label DrawStrips printed, so this text falls
    // exactly on the old one.
    ShowMemoryLabel(screen, row::kXms, "XMS Memory     |");
    ShowNotInstalled(screen, row::kXms);
    return;
  }
  // The label has to come before the figures, because its blanks run across the columns they are
  // printed in.
  ShowMemoryLabel(screen, row::kXms,
                  "XMS Memory     |            Bytes Continue                    Bytes Free");
  std::uint16_t largestKb = 0, totalKb = 0;
  probes.ProbeXmsFigures(largestKb, totalKb);
  // The largest block goes under "Bytes Continue", the total under "Bytes Free". The most 16 bits
  // can hold, 65535 KB, makes 67,107,840 bytes, which fits both 32 bits and the eight digits of
  // the picture.
  ShowMemoryFigures(screen, row::kXms, std::uint32_t{largestKb} * 1024u,
                    std::uint32_t{totalKb} * 1024u);
}

void ShowEms(Screen& screen, HardwareProbes& probes) {
  if (probes.ProbeEmsPresent() != probe::kYes) {
    ShowMemoryLabel(screen, row::kEms, "EMS Memory     |");
    ShowNotInstalled(screen, row::kEms);
    return;
  }
  ShowMemoryLabel(screen, row::kEms,
                  "EMS Memory     |            Bytes Total                       Bytes Free");
  // Unlike the XMS figures these are already in bytes and are printed as they come.
  ShowMemoryFigures(screen, row::kEms, probes.ProbeEmsTotalBytes(), probes.ProbeEmsFreeBytes());
}

void ShowVersions(Screen& screen, HardwareProbes& probes) {
  int major = 0, minor = 0;
  probes.ProbeDosVersion(major, minor);
  PrintNumberAt(screen, row::kVersion, kValueColumn, kVersionPicture,
                DosVersionValue(major, minor));
  screen.SetColor(colour::kBlue);
  screen.Locate(row::kVersion, kRightValueColumn);
  screen.PrintText(kMenuVersion);
}

void ShowValues(Screen& screen, HardwareProbes& probes) {
  ShowProcessors(screen, probes);
  ShowVideo(screen, probes);
  ShowPorts(screen, probes);
  // Drive numbers count from 0, so 0 is A: and 1 is B:.
  ShowDiskette(screen, probes, 0, row::kFloppyA);
  ShowDiskette(screen, probes, 1, row::kFloppyB);
  ShowHardDisk(screen, probes, "c", row::kDiskC);
  ShowHardDisk(screen, probes, "d", row::kDiskD);
  ShowDosMemory(screen, probes);
  ShowXms(screen, probes);
  ShowEms(screen, probes);
  ShowVersions(screen, probes);
}

bool OnOkFace(const MouseState& mouse) {
  // The limits themselves do not count: the face is x 253 to 377 and y 324 to 335, inside the
  // button's edges (252 + 126 = 378). The button state must be exactly 1, so a click with a second
  // button held is no hit. The numbers repeat kOkButton and kOkWidth and have to follow them.
  return mouse.buttons == 1 && mouse.x > 252 && mouse.x < 378 && mouse.y > 323 && mouse.y < 336;
}

// Seconds since `start`, counted on across midnight, when the clock starts
// again at 0.
double SecondsSince(Screen& screen, double start) {
  double now = screen.SecondsSinceMidnight();
  // The result stays on the scale of `start`, to be compared with a deadline that may lie past
  // midnight: with a start of 86390 the deadline is 86450, and a clock reading of 5 counts as
  // 86405.
  if (now < start) now += kSecondsPerDay;
  return now;
}

// Waits for a key, a click on the "OK" face or the time-out.
void WaitForClose(Menu& menu) {
  Screen& screen = menu.screen;
  const double start = screen.SecondsSinceMidnight();
  // Rounded to a whole second, so the wait lasts 60 seconds give or take a half: a start of 100.4
  // gives 160, not 160.4.
  const double deadline = std::round(start + kTimeoutSeconds);
  for (;;) {
    const MouseState mouse = screen.PollMouse();
    if (!screen.ReadKey().empty()) return;
    if (OnOkFace(mouse)) return;
    // The clock on the screen has to be kept going from here, as this loop holds control until the
    // screen closes.
    RefreshClock(screen, menu.state.lastClock);
    if (deadline <= SecondsSince(screen, start)) return;
    screen.Idle();
  }
}

}  // namespace

void DrawHardwareScreen(Screen& screen) {
  ShowCommandInProgress(screen, command_button::kHardware);
  // The fill begins at y 83 and leaves what stands above it. The panels follow from the outside
  // in, each over the one before.
  FillRect(screen, 0, 83, 639, 349, colour::kBlue);
  DrawRaisedPanel(screen, 10, 100, 629, 344);
  DrawSunkenPanel(screen, 200, 107, 438, 123);
  PrintAt(screen, colour::kBlue, 15, 32, "HardWare Detection");
  DrawStrips(screen);
  DrawSunkenPanel(screen, 250, 321, 380, 341);
  // Red while the probes are still to run; RunHardwareScreen changes it when they are done.
  DrawButton(screen, kOkButton.x, kOkButton.y, kOkWidth, lamp::kRed);
  PrintAt(screen, colour::kBlack, kOkRow, kOkColumn, "OK");
}

Next RunHardwareScreen(Menu& menu) {
  {
    // The cursor is hidden for this block only: it must be back before WaitForClose, where the
    // user may click "OK".
    HiddenCursor hidden(menu.screen);
    DrawHardwareScreen(menu.screen);
    ShowValues(menu.screen, menu.probes);
    // Every value is shown: the "OK" lamp turns green.
    DrawMarker(menu.screen, kOkButton.x, kOkButton.y, lamp::kGreen);
  }
  WaitForClose(menu);
  ResetCommandLamps(menu);
  // The main screen is not drawn here; the returned step tells the caller to go on with it.
  return Continue(Point::RedrawMainScreen);
}

}  // namespace zeb
