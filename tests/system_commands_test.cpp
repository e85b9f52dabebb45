// SPDX-License-Identifier: GPL-2.0-or-later
// The commands about the PC itself: MEM with the hardware screen's figures,
// DATE and TIME on the emulated clock, VOL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/probes/fixed_probes.h"
#include "pc/probes/probes.h"
#include "support/interpreter_machine.h"

namespace zeb {
namespace {

using test::Machine;

// The expected figures hang together: 640K conventional less 40K used leaves 600K, which is
// 614,400 bytes, and adding 15,360K of extended memory gives the totals of 16,000K and 15,960K.
// The second machine reports expanded memory, which adds two rows at the end.
TEST(SystemCommands, MemShowsTheFiguresOfTheHardwareScreen) {
  Machine m;
  FixedProbes probes;
  m.interpreter.SetProbes(probes);
  m.pc.machine.SetFreeMemory(kFreeMemoryBytes);
  m.RunLines("MEM");
  const std::vector<std::string> rows = m.Rows();
  EXPECT_EQ(rows.at(3), "Conventional         640K       40K      600K");
  EXPECT_EQ(rows.at(6), "Extended (XMS)    15,360K        0K   15,360K");
  EXPECT_EQ(rows.at(8), "Total memory      16,000K       40K   15,960K");
  EXPECT_EQ(rows.at(12), "Largest executable program size      600K (614,400 bytes)");
  EXPECT_EQ(m.RowShowing("Expanded (EMS)"), 0);  // no expanded memory manager

  Machine withEms;
  ProbeAnswers answers;
  answers.emsPresent = probe::kYes;
  answers.emsTotalBytes = 16 * 1024 * 1024;
  // The odd 512 bytes tell the two units apart: 8,389,120 bytes are shown exactly, while the K
  // figure rounds down to 8,192K.
  answers.emsFreeBytes = 8 * 1024 * 1024 + 512;
  FixedProbes emsProbes(answers);
  withEms.interpreter.SetProbes(emsProbes);
  withEms.RunLines("MEM");
  const std::vector<std::string> emsRows = withEms.Rows();
  EXPECT_EQ(emsRows.at(14), "Total Expanded (EMS)              16,384K (16,777,216 bytes)");
  EXPECT_EQ(emsRows.at(15), "Free Expanded (EMS)                8,192K (8,389,120 bytes)");
}

// One run on a fresh machine: shown holds the expected rows from the top of the page, today and
// time the clock's state afterwards.
struct ClockCase {
  const char* lines;
  const char* typed;  // keys typed ahead for DATE's or TIME's question
  std::vector<std::string> shown;
  const char* today;
  const char* time;
};

// A lone Enter at the question keeps the current setting. Two-digit years fall in either century:
// 96 becomes 1996 and 26 becomes 2026. 02-29-95 is refused because 1995 has no 29 February, and a
// refused value leaves the clock unchanged. The ECHO after a TIME with an argument must land on
// the first row, which shows that setting the time prints nothing.
TEST(SystemCommands, DateAndTimeShowAndSetTheEmulatedClock) {
  // The headless PC starts at 01-01-1995 09:00:00, a Sunday.
  const std::vector<ClockCase> cases = {
      {"DATE",
       "\r",
       {"Current date is Sun 01-01-1995", "Enter new date (mm-dd-yy):"},
       "01-01-1995",
       "09:00:00"},
      // A date given is set without the current one shown.
      {"DATE 12-24-26\r\nDATE",
       "\r",
       {"Current date is Thu 12-24-2026", "Enter new date (mm-dd-yy):"},
       "12-24-2026",
       "09:00:00"},
      {"DATE",
       "2/29/96\r",
       {"Current date is Sun 01-01-1995", "Enter new date (mm-dd-yy): 2/29/96"},
       "02-29-1996",
       "09:00:00"},
      {"DATE 02-29-95\r\nDATE 13-01-95\r\nDATE 1-1-1979\r\nDATE today",
       "",
       {"Invalid date", "Invalid date", "Invalid date", "Invalid date"},
       "01-01-1995",
       "09:00:00"},
      {"TIME 11:30p\r\nECHO set", "", {"set"}, "01-01-1995", "23:30:00"},
      {"TIME 7\r\nTIME",
       "\r",
       {"Current time is  7:00:00.00a", "Enter new time:"},
       "01-01-1995",
       "07:00:00"},
      {"TIME 23:59:59.99\r\nECHO set", "", {"set"}, "01-01-1995", "23:59:59"},
      {"TIME 25:00\r\nTIME 12:60\r\nTIME 13p",
       "",
       {"Invalid time", "Invalid time", "Invalid time"},
       "01-01-1995",
       "09:00:00"},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.lines);
    Machine m;
    m.pc.backend.KeepPowerAfterScript(true);  // the question's key loop idles
    // The keys must be waiting before the lines run, since DATE and TIME read their answer during
    // RunLines.
    m.TypeAhead(c.typed);
    m.RunLines(c.lines);
    const std::vector<std::string> rows = m.Rows();
    // Only as many rows as the case lists are compared, so whatever follows them on the page is
    // ignored.
    EXPECT_EQ(
        std::vector<std::string>(rows.begin(), rows.begin() + static_cast<long>(c.shown.size())),
        c.shown);
    EXPECT_EQ(m.pc.machine.Today(), c.today);
    // TimeOfDay gives whole seconds, so a time set as 23:59:59.99 reads 23:59:59.
    EXPECT_EQ(m.pc.machine.TimeOfDay(), c.time);
  }
}

// Three seconds after 23:59:58 is 00:00:01 of the next day, so the date has to carry through day,
// month and year, from 12-31-1999 to 01-01-2000.
TEST(SystemCommands, TheSetClockRunsOnAcrossMidnight) {
  Machine m;
  m.RunLines("DATE 12-31-99\r\nTIME 23:59:58");
  m.pc.backend.Advance(3);
  EXPECT_EQ(m.pc.machine.Today(), "01-01-2000");
  EXPECT_EQ(m.pc.machine.TimeOfDay(), "00:00:01");
}

TEST(SystemCommands, VolNamesTheDrive) {
  Machine m;
  m.RunLines("VOL\r\nVOL D:\r\nvol c:");
  const std::vector<std::string> rows = m.Rows();
  // The five rows are two for VOL, one for D: and two for c:. The label line has an empty row
  // before it, the error has none, and the lower-case drive letter is shown as a capital.
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 5),
            (std::vector<std::string>{"", " Volume in drive C has no label",
                                      "Invalid drive specification", "",
                                      " Volume in drive C has no label"}));
}

}  // namespace
}  // namespace zeb
