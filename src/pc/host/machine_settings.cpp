// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host/machine_settings.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "pc/excerpt.h"
#include "pc/host/host_clock.h"

namespace zeb {

// Each entry (a line indented by two blanks) has its entry in the manual
// page, docs/zebmenu.1.in; a test compares the two.
const char* const kUsage =
    "Usage: zebmenu [install] [settings]\n"
    "       zebmenu import [--group N | --new-group NAME] [--dry-run] [FILE_OR_DIR ...]\n"
    "       zebmenu history [--since DATE] [--top N] [--json|--csv] [--drive C=DIR]\n"
    "Boots the emulated PC that runs ZEB Menu.\n"
    "\n"
    "  install                 create C:\\ZEB\\MENU on the C: drive and exit\n"
    "  import                  add the installed applications to the menu\n"
    "                          (zebmenu import --help tells more)\n"
    "  history                 show the launch history (zebmenu history --help)\n"
    "  --headless              no window: the page lives in memory, input comes from --script\n"
    "  --script FILE           headless input script (mouse, buttons, click, key, wait,\n"
    "                          expect, screenshot, dump-page, dump-text, quit, pointer,\n"
    "                          pad, pad-axis)\n"
    "  --log FILE              event log: one line per tone, beep, menu start and end,\n"
    "                          command the interpreter carries out, exit status of a\n"
    "                          host program, and power-off (past a burst of 100,000\n"
    "                          lines, at most 20 a second, with a note)\n"
    "  --drive C=DIR           map drive C: (default $XDG_DATA_HOME/zebmenu/C)\n"
    "  --drive D=DIR           map drive D: (unmapped by default)\n"
    "  --clock \"MM-DD-YYYY HH:MM:SS\"  headless start time (default 01-01-1995 09:00:00);\n"
    "                          --clock now takes the host's local time\n"
    "  --no-mouse              the mouse driver reports no mouse\n"
    "  --no-pointer-keys       right Ctrl with the arrows, keypad, Space, Enter and Tab\n"
    "                          no longer moves and clicks the mouse: all keys reach the PC\n"
    "  --fixed-probes          the hardware probes give one fixed set of answers\n"
    "  --no-history            keep no launch history (C:\\ZEB\\HISTORY.CSV)\n"
    "  --programs-on-terminal  host programs use the terminal zebmenu was started from\n"
    "                          instead of the PC's text page\n"
    "  --dosbox-config FILE    DOSBox options for DOS programs, read after the PC's own\n"
    "  --no-failure-pause      a failed program of a batch file does not wait for a key\n"
    "  --turn-off-powers-off   the menu's \"Turn OFF\" switches the PC off (zebmenu ends)\n"
    "                          instead of leaving it parked with the clock running\n"
    "  --scale N               window scale factor 1-16, fractions too (default: the\n"
    "                          largest that fits)\n"
    "  --fullscreen            full-screen window\n"
    "  --window-screenshot FILE  save the window's picture once the menu is shown, then power off\n"
    "  --version               the program's version and the menu's, then exit\n"
    "  --help                  this text\n";

namespace {

// The caller must pass a month from 1 to 12, because it indexes the table unchecked. ParseClock
// tests the month's range earlier in the same condition.
int DaysInMonth(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Centuries are leap years only when 400 divides them: 2000 has a February 29, 2100 does not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// A number of digits with at most one decimal point ("1.5", "2"; not "+2",
// "2x", ".5" or "1e1").
double DecimalNumber(const std::string& text, const std::string& what) {
  // Without a point this is npos, which differs from both 0 and the last index, so whole numbers
  // pass the position tests below.
  const std::size_t point = text.find('.');
  // The form is settled before std::stod sees the text, since stod would take "2x" as 2 and accept
  // signs and exponents. The limit of nine characters keeps the value far inside a double's range.
  const bool digits =
      !text.empty() && text.size() <= 9 && point != 0 && point != text.size() - 1 &&
      text.find_first_not_of("0123456789.") == std::string::npos &&
      (point == std::string::npos || text.find('.', point + 1) == std::string::npos);
  if (!digits) throw std::invalid_argument(what);
  return std::stod(text);
}

}  // namespace

// The optional itself records that the drive was mapped, so "--drive C=/a --drive c=/b" is refused
// at the second one. The folder is moved in only after that test.
void SetDriveFolder(std::optional<std::string>& setting, DriveMapping drive) {
  if (setting) {
    throw std::invalid_argument(std::string("--drive ") + drive.letter + "= is given twice");
  }
  setting = std::move(drive.folder);
}

DriveMapping ParseDriveMapping(const std::string& value) {
  // The length is tested first so that value[1] exists. Three characters are the least, as in
  // "C=x", so a mapping never has an empty folder.
  if (value.size() < 3 || value[1] != '=') {
    throw std::invalid_argument("--drive wants C=DIR or D=DIR");
  }
  // Clearing bit 0x20 turns a lower-case letter into its capital: 'c' (0x63) becomes 'C' (0x43).
  // Callers therefore compare with capitals only.
  const char letter = static_cast<char>(value[0] & ~0x20);
  if (letter != 'C' && letter != 'D') {
    throw std::invalid_argument("only drives C: and D: can be mapped");
  }
  // Only the first "=" separates, so "C=/a=b" names the folder "/a=b".
  return {letter, value.substr(2)};
}

LocalTime ParseClock(const std::string& text) {
  LocalTime t;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // Exactly six conversions must succeed. The closing %c is there to catch leftovers: "01-01-1995
  // 09:00:00x" gives seven and is refused. As %2d also takes a sign, negative values are tested
  // too. The month's range comes before DaysInMonth, which relies on it; 02-29-1996 passes, while
  // 02-29-1995 does not, as that February has 28 days.
  if (std::sscanf(text.c_str(), "%2d-%2d-%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute,
                  &second, &tail) != 6 ||
      month < 1 || month > 12 || year < 1980 || year > 9999 || day < 1 ||
      day > DaysInMonth(month, year) || hour > 23 || minute > 59 || second > 59 || hour < 0 ||
      minute < 0 || second < 0) {
    throw std::invalid_argument("--clock wants \"MM-DD-YYYY HH:MM:SS\" or now, not " +
                                Excerpt(text));
  }
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

LocalTime HostLocalTime() {
  LocalTime now = HostClock().Now();
  // Rounding down keeps the second below 60: 59.9 becomes 59, where rounding to nearest would give
  // 60 and need a carry into the minute.
  now.second = std::floor(now.second);
  return now;
}

// Goes through the arguments once, left to right, over the defaults of MachineSettings. Paths are
// only stored here; CheckMachineSettings looks at them. A repeated --script, --log or --scale
// replaces the earlier value, while a repeated drive is refused.
MachineSettings ParseMachineSettings(const std::vector<std::string>& args) {
  MachineSettings s;
  // Takes the index by reference and moves it onto the value, so the loop's own step then goes to
  // the next setting. The value is taken as it stands, even when it begins with dashes. The error
  // names the setting because the index has not moved yet.
  auto value = [&](std::size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Counts as the command only in first place; anywhere else the word ends up as an unknown
    // setting.
    if (a == "install" && i == 0) {
      s.install = true;
    } else if (a == "--headless") {
      s.backend = BackendKind::Headless;
    } else if (a == "--script") {
      s.script = value(i);
    } else if (a == "--log") {
      s.log = value(i);
    } else if (a == "--drive") {
      DriveMapping drive = ParseDriveMapping(value(i));
      // The letter is a plain char, which a move merely copies, so it reads right whichever
      // argument is evaluated first.
      SetDriveFolder(drive.letter == 'C' ? s.driveC : s.driveD, std::move(drive));
    } else if (a == "--clock") {
      const std::string& c = value(i);
      if (c == "now") {
        // Only a flag is set: the host's time is not read during parsing, and the clock field
        // keeps its value.
        s.clockNow = true;
      } else {
        s.clock = ParseClock(c);
      }
    } else if (a == "--no-mouse") {
      s.mouseButtons = 0;
    } else if (a == "--no-pointer-keys") {
      s.pointerKeys = PointerKeys::Off;
    } else if (a == "--fixed-probes") {
      s.probes = ProbeSet::Fixed;
    } else if (a == "--no-history") {
      s.history = HistorySetting::Off;
    } else if (a == "--turn-off-powers-off") {
      s.turnOff = ParkedPower::Off;
    } else if (a == "--no-failure-pause") {
      s.failurePause = FailurePauseSetting::Off;
    } else if (a == "--dosbox-config") {
      s.dosboxConfig = value(i);
    } else if (a == "--programs-on-terminal") {
      s.programs = ProgramConsole::HostTerminal;
    } else if (a == "--scale") {
      constexpr const char* kScaleRange = "--scale wants 1 to 16";
      // DecimalNumber refuses a wrong form and the next line a wrong size, both with the same
      // message: "1.5" passes, "0.5" and "16.5" have the right form but fail the range. An
      // accepted scale is thus never 0, the value that stands for the backend's default.
      s.scale = DecimalNumber(value(i), kScaleRange);
      if (s.scale < 1 || s.scale > 16) throw std::invalid_argument(kScaleRange);
    } else if (a == "--fullscreen") {
      s.windowMode = WindowMode::Fullscreen;
    } else if (a == "--window-screenshot") {
      s.windowScreenshot = value(i);
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a wrong argument following --help still throws.
      s.help = true;
    } else if (a == "--version") {
      s.version = true;
    } else {
      throw std::invalid_argument("unknown setting " + Excerpt(a) + " (see --help)");
    }
  }
  return s;
}

namespace {

namespace fs = std::filesystem;

// Whether CheckFolder accepts a folder that does not exist yet.
enum class Missing { Allowed, Refused };
constexpr std::size_t kPathExcerptLength = 200;

// What a path names, links followed; not_found when nothing (or when it
// cannot be looked at).
fs::file_type TypeOf(const std::string& path) {
  // The overload with an error code does not throw for a failed lookup, so callers report it
  // through Refuse as std::invalid_argument rather than a filesystem_error.
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  return ec ? fs::file_type::not_found : status.type();
}

// The path follows the setting directly, so callers pass the setting with its own ending, "--drive
// C=" or "--script " with the blank.
[[noreturn]] void Refuse(const std::string& setting, const std::string& path,
                         std::string_view why) {
  throw std::invalid_argument(setting + Excerpt(path, kPathExcerptLength) + ": " +
                              std::string(why));
}

void CheckFolder(const std::string& setting, const std::string& path, Missing missing) {
  const fs::file_type type = TypeOf(path);
  if (type == fs::file_type::directory) return;
  // Something that exists but is no folder is refused whatever `missing` says; that choice only
  // matters once nothing was found.
  if (type != fs::file_type::not_found) Refuse(setting, path, "not a folder");
  if (missing == Missing::Refused) Refuse(setting, path, "no such folder");
  // A folder still to be made needs a folder to be made in.
  const fs::path parent = fs::absolute(path).parent_path();
  // Only the nearest parent is looked at. One that is missing too is accepted, so C: may name a
  // path several folders deep that is still to be made.
  const fs::file_type above = TypeOf(parent.string());
  if (above != fs::file_type::directory && above != fs::file_type::not_found) {
    Refuse(setting, path, "cannot be made inside a file");
  }
}

// A file to be written: not a folder, inside a folder that exists.
void CheckOutputFile(const std::string& setting, const std::string& path) {
  if (TypeOf(path) == fs::file_type::directory) Refuse(setting, path, "is a folder");
  // Made absolute first because a bare name such as "run.log" has an empty parent path, which
  // would be refused; this way its parent is the current folder.
  const fs::path parent = fs::absolute(path).parent_path();
  if (TypeOf(parent.string()) != fs::file_type::directory) {
    Refuse(setting, path, "its folder does not exist");
  }
}

void CheckInputFile(const std::string& setting, const std::string& path) {
  // Whatever exists and is not a folder passes, so a pipe or a device can serve as input.
  const fs::file_type type = TypeOf(path);
  if (type == fs::file_type::not_found) Refuse(setting, path, "no such file");
  if (type == fs::file_type::directory) Refuse(setting, path, "is a folder");
}

}  // namespace

// The first failing check throws, so one problem is reported at a time. The drives come before the
// return for install, so that a wrong folder stops an installation as well.
void CheckMachineSettings(const MachineSettings& s) {
  if (s.driveC) CheckFolder("--drive C=", *s.driveC, Missing::Allowed);
  if (s.driveD) CheckFolder("--drive D=", *s.driveD, Missing::Refused);
  if (s.install) return;  // the rest is for a boot
  if (s.script) CheckInputFile("--script ", *s.script);
  if (s.dosboxConfig) CheckInputFile("--dosbox-config ", *s.dosboxConfig);
  if (s.log) CheckOutputFile("--log ", *s.log);
  if (s.windowScreenshot) CheckOutputFile("--window-screenshot ", *s.windowScreenshot);
}

}  // namespace zeb
