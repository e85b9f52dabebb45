// SPDX-License-Identifier: GPL-2.0-or-later
// The commands about the PC itself and the environment: MEM, DATE, TIME,
// VOL, SET, PATH and PROMPT, and the prompt text PROMPT describes.
#include <cstdio>

#include "dos/drives/dos_error.h"
#include "dos/shell/clock_entry.h"
#include "dos/shell/command_line.h"
#include "dos/shell/dir_listing.h"
#include "dos/shell/interpreter.h"
#include "pc/civil_date.h"

namespace zeb {

namespace {

// DATE and TIME share one path: show the current value when nothing was typed, take an answer
// through GivenOrAsked, parse it, and hand pc_ the difference in seconds. SET, PATH and PROMPT
// write to environment_, and PromptText reads PROMPT back from there each time it builds the text,
// so nothing about the prompt is kept here. MEM only reads, from the optional probes_ and from
// pc_. A wrong date, time or drive gets a message and Flow::Next, with nothing changed.
constexpr std::string_view kVersionNumber = "6.22";
constexpr std::uint32_t kConventionalKb = 640;
constexpr std::int64_t kSecondsPerDay = 86400;

// "Sun" for 01-01-1995: the weekday of a month-day-year date.
std::string_view Weekday(int month, int day, int year) {
  // Sunday is index 0. The offsets carry the days of the months before, modulo 7, for a year
  // counted from March. For 01-01-1995 the year becomes 1994, and 1994 + 498 - 19 + 4 + 0 + 1 =
  // 2478, which 7 divides evenly: "Sun".
  constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  constexpr int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // Another month would index outside kMonthOffsets, so it gets an empty name.
  if (month < 1 || month > 12) return "";
  // January and February belong to the year before, so that a leap day counts only for the dates
  // after it.
  if (month < 3) --year;
  const int index =
      (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + day) % 7;
  return kDays[index];
}

std::string Kilobytes(std::uint32_t kb) {
  return GroupedNumber(kb) + "K";
}

// `used` must not exceed `total`: the free column is an unsigned subtraction and would wrap to a
// huge number.
std::string MemoryRow(std::string_view label, std::uint32_t total, std::uint32_t used) {
  char row[96];
  std::snprintf(row, sizeof row, "%-16s%9s %9s %9s", std::string(label).c_str(),
                Kilobytes(total).c_str(), Kilobytes(used).c_str(), Kilobytes(total - used).c_str());
  return row;
}

// "Total Expanded (EMS)     16,384K (16,777,216 bytes)": the figures the
// hardware screen shows for the expanded memory manager.
std::string ExpandedRow(std::string_view label, std::uint32_t bytes) {
  char row[96];
  // The kilobytes are rounded down, while the bytes in parentheses are exact.
  std::snprintf(row, sizeof row, "%-32s%9s (%s bytes)", std::string(label).c_str(),
                Kilobytes(bytes / 1024).c_str(), GroupedNumber(bytes).c_str());
  return row;
}

}  // namespace

CommandInterpreter::Flow CommandInterpreter::Memory(std::string_view) {
  // The figures the hardware screen shows: conventional memory from the
  // probes, free as the PC reports it, extended memory from the XMS figures.
  const std::uint32_t conventional =
      probes_ != nullptr ? static_cast<std::uint32_t>(probes_->ProbeBaseMemory()) : kConventionalKb;
  // The cap at `conventional` keeps conventional - freeKb from wrapping below zero in the rows
  // that follow. With 640K in all and 614,400 bytes free, freeKb is 600 and 40K counts as used.
  const std::uint32_t freeKb = std::min(conventional, pc_.FreeMemory() / 1024);
  // Stays 0 without probes or without XMS, and the row is printed all the same.
  std::uint32_t extended = 0;
  if (probes_ != nullptr && probes_->ProbeXmsPresent() == probe::kYes) {
    std::uint16_t largest = 0, total = 0;
    probes_->ProbeXmsFigures(largest, total);
    extended = total;
  }
  PrintLine("");
  PrintLine("Memory Type        Total  =   Used  +   Free");
  PrintLine("----------------  -------   -------   -------");
  PrintLine(MemoryRow("Conventional", conventional, conventional - freeKb));
  PrintLine(MemoryRow("Upper", 0, 0));
  PrintLine(MemoryRow("Reserved", 0, 0));
  PrintLine(MemoryRow("Extended (XMS)", extended, 0));
  PrintLine("----------------  -------   -------   -------");
  // Upper and Reserved add nothing, and extended memory counts as wholly free, so the used column
  // is that of conventional memory alone.
  PrintLine(MemoryRow("Total memory", conventional + extended, conventional - freeKb));
  PrintLine("");
  PrintLine(MemoryRow("Total under 1 MB", conventional, conventional - freeKb));
  PrintLine("");
  char line[96];
  std::snprintf(line, sizeof line, "Largest executable program size %9s (%s bytes)",
                Kilobytes(freeKb).c_str(), GroupedNumber(pc_.FreeMemory()).c_str());
  PrintLine(line);
  PrintLine("Largest free upper memory block         0K       (0 bytes)");
  if (probes_ != nullptr && probes_->ProbeEmsPresent() == probe::kYes) {
    PrintLine(ExpandedRow("Total Expanded (EMS)", probes_->ProbeEmsTotalBytes()));
    PrintLine(ExpandedRow("Free Expanded (EMS)", probes_->ProbeEmsFreeBytes()));
  }
  PrintLine("MS-DOS is resident in the high memory area.");
  return Flow::Next;
}

// The value typed after the command, else the one typed at `question`.
std::string CommandInterpreter::GivenOrAsked(std::string_view rest, std::string_view question) {
  // An empty result means Enter alone at the question; DATE and TIME take it as leaving the clock
  // as it is.
  std::string typed(TrimBlanks(rest));
  if (!typed.empty()) return typed;
  pc_.PrintText(question);
  typed = TrimBlanks(ReadPromptLine());
  PrintLine("");
  return typed;
}

// DATE and TIME set the emulated PC's clock only: it runs on from the host's
// moved by whole seconds.
CommandInterpreter::Flow CommandInterpreter::Date(std::string_view rest) {
  // The fixed width matters: month, day and year are cut out at offsets 0, 3 and 6, and std::stoi
  // throws on a part that does not start with a number.
  const std::string today = pc_.Today();  // MM-DD-YYYY
  const int month = std::stoi(today.substr(0, 2)), day = std::stoi(today.substr(3, 2)),
            year = std::stoi(today.substr(6));
  // A date typed after the command is set without the current one shown.
  if (TrimBlanks(rest).empty()) {
    PrintLine("Current date is " + std::string(Weekday(month, day, year)) + " " + today);
  }
  const std::string typed = GivenOrAsked(rest, "Enter new date (mm-dd-yy): ");
  if (typed.empty()) return Flow::Next;
  const std::optional<DateEntry> date = ParseDate(typed);
  if (!date) {
    PrintLine("Invalid date");
    return Flow::Next;
  }
  // Only whole days are added, so the time of day runs on. From 01-31-1995 to 02-02-1995 is 2
  // days, or 172,800 seconds; an earlier date gives a negative shift.
  pc_.ShiftClock(
      (DaysFromCivil(date->year, date->month, date->day) - DaysFromCivil(year, month, day)) *
      kSecondsPerDay);
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Time(std::string_view rest) {
  const double seconds = pc_.SecondsSinceMidnight();
  // Every field is cut from this one count, so they agree with each other. At 13:05:09.50 it is
  // 4,710,950: hour 13, minute 785 % 60 = 5, second 47,109 % 60 = 9 and 50 hundredths, shown as "
  // 1:05:09.50p". Hours 0 and 12 both show as 12, with a and p telling them apart.
  const auto hundredths = static_cast<long>(seconds * 100);
  const long hour = hundredths / 360000;
  char shown[48];
  std::snprintf(shown, sizeof shown, "Current time is %2ld:%02ld:%02ld.%02ld%c",
                hour % 12 == 0 ? 12 : hour % 12, hundredths / 6000 % 60, hundredths / 100 % 60,
                hundredths % 100, hour < 12 ? 'a' : 'p');
  if (TrimBlanks(rest).empty()) PrintLine(shown);
  const std::string typed = GivenOrAsked(rest, "Enter new time: ");
  if (typed.empty()) return Flow::Next;
  const std::optional<int> time = ParseTime(typed);
  if (!time) {
    PrintLine("Invalid time");
    return Flow::Next;
  }
  // Both sides are whole seconds since midnight, so the fraction of the running second is kept.
  // Going from 13:05:09.50 to 14:00:00 shifts by 50,400 - 47,109 = 3,291 seconds.
  pc_.ShiftClock(*time - static_cast<long>(seconds));
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Volume(std::string_view rest) {
  const std::string_view named = TrimBlanks(rest);
  // Without an argument the current drive is meant. Text that DriveLine does not take for a drive
  // leaves this empty, which has to be tested before `*drive` is read.
  const std::optional<char> drive = named.empty() ? drives_.CurrentDrive() : DriveLine(named);
  if (!drive || !drives_.IsMapped(*drive)) {
    PrintLine("Invalid drive specification");
    return Flow::Next;
  }
  PrintLine("");
  PrintLine(std::string(" Volume in drive ") + *drive + " has no label");
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::SetVariable(std::string_view rest) {
  const std::string_view text = TrimBlanks(rest);
  if (text.empty()) {
    for (const auto& [name, value] : environment_.Entries()) PrintLine(name + "=" + value);
    return Flow::Next;
  }
  // The first equals sign splits the text, so a value may hold more of them: "A=B=C" sets A to
  // "B=C". Without one, or with no name before it, the line is a syntax error.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) return SyntaxError();
  if (environment_.Set(text.substr(0, equals), text.substr(equals + 1)) == SetResult::OutOfSpace) {
    PrintLine("Out of environment space");
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::SetPath(std::string_view rest) {
  std::string_view text = TrimBlanks(rest);
  if (text.empty()) {
    const std::optional<std::string> path = environment_.Get("PATH");
    PrintLine(path ? "PATH=" + *path : std::string("No Path"));
    return Flow::Next;
  }
  // "PATH=C:\DOS" and "PATH C:\DOS" mean the same. The text is known not to be empty here, so
  // front() is valid; what is left after the sign may be empty, and is then stored just as ";" is.
  if (text.front() == '=') text = TrimBlanks(text.substr(1));
  // "PATH ;" clears the search path.
  if (environment_.Set("PATH", text == ";" ? std::string() : ToUpper(text)) ==
      SetResult::OutOfSpace) {
    PrintLine("Out of environment space");
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::SetPrompt(std::string_view rest) {
  std::string_view text = TrimBlanks(rest);
  // PROMPT alone is no query, unlike PATH alone: it goes on to store an empty value. That is why
  // emptiness is tested before front(). The letters keep their case, since they may be plain text
  // to show.
  if (!text.empty() && text.front() == '=') text = TrimBlanks(text.substr(1));
  if (environment_.Set("PROMPT", text) == SetResult::OutOfSpace) {
    PrintLine("Out of environment space");
  }
  return Flow::Next;
}

// PROMPT's codes: $P path, $G >, $L <, $B |, $Q =, $$ $, $T time, $D date,
// $V version, $N drive, $_ line end, $E escape, $H backspace. No PROMPT: $N$G.
std::string CommandInterpreter::PromptText() const {
  const std::string spec = environment_.Get("PROMPT").value_or("$N$G");
  std::string text;
  for (std::size_t i = 0; i < spec.size(); ++i) {
    // A dollar sign at the very end has no code after it and is shown as it is.
    if (spec[i] != '$' || i + 1 == spec.size()) {
      text += spec[i];
      continue;
    }
    // The increment steps onto the code letter, so the loop goes on behind it. Small letters work
    // as capitals do: with C as the current drive, "$n$g" gives "C>".
    switch (ToUpper(spec.substr(++i, 1))[0]) {
      case 'P':
        text += drives_.CurrentPath();
        break;
      case 'G':
        text += '>';
        break;
      case 'L':
        text += '<';
        break;
      case 'B':
        text += '|';
        break;
      case 'Q':
        text += '=';
        break;
      case '$':
        text += '$';
        break;
      case 'T':
        text += pc_.TimeOfDay() + ".00";
        break;
      case 'D': {
        // "Sun 01-01-1995", as DOS showed the date.
        const std::string today = pc_.Today();
        text += std::string(Weekday(std::stoi(today.substr(0, 2)), std::stoi(today.substr(3, 2)),
                                    std::stoi(today.substr(6)))) +
                " " + today;
        break;
      }
      case 'V':
        text += "ZEB-DOS Version " + std::string(kVersionNumber);
        break;
      case 'N':
        text += drives_.CurrentDrive();
        break;
      case '_':
        text += '\n';
        break;
      case 'E':
        text += '\x1b';
        break;
      case 'H':
        // Takes back the last character built so far, whichever code gave it: "$D" and five "$H"
        // turn "Sun 01-01-1995" into "Sun 01-01". At the start there is nothing to take, and
        // pop_back on an empty string is undefined.
        if (!text.empty()) text.pop_back();
        break;
      // An unknown code shows nothing: both the dollar sign and its letter are dropped.
      default:
        break;
    }
  }
  return text;
}

}  // namespace zeb
