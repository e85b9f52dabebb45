// SPDX-License-Identifier: GPL-2.0-or-later
#include "history/history_command.h"

#include <fcntl.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "dos/drives/dos_drives.h"
#include "dos/drives/dos_error.h"
#include "dos/history/history_file.h"
#include "history/history_lines.h"
#include "pc/host/machine_settings.h"

namespace zeb {

const char* const kHistoryUsage =
    "Usage: zebmenu history [--since DATE] [--top N] [--json|--csv] [--drive C=DIR]\n"
    "Shows the launch history the PC keeps in C:\\ZEB\\HISTORY.CSV: the most used\n"
    "programs (runs, total time, failures, last use) and the recent launches.\n"
    "\n"
    "  --since DATE    launches from DATE on: YYYY-MM-DD, or with a time\n"
    "                  YYYY-MM-DDTHH:MM[:SS] (the PC's clock)\n"
    "  --top N         programs and recent launches shown (default 10, 0: all)\n"
    "  --json          one JSON object: since, launches, programs, recent\n"
    "  --csv           CSV: the programs, a blank line, the recent launches in the\n"
    "                  columns of HISTORY.CSV\n"
    "  --drive C=DIR   the host folder of drive C: (default $XDG_DATA_HOME/zebmenu/C)\n"
    "  --help          this text\n";

namespace {

constexpr std::size_t kMaxTopDigits = 9;

std::size_t TopCount(const std::string& text) {
  // Signs and blanks are refused here because std::stoul would take them, and "-1" would become a
  // huge count. Nine digits, at most 999,999,999, fit an unsigned long of 32 bits, so std::stoul
  // cannot throw std::out_of_range, which the handler for bad settings in RunHistoryCommand does
  // not catch.
  if (text.empty() || text.size() > kMaxTopDigits ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    throw std::invalid_argument("--top wants a number of programs (0: all), not " + text);
  }
  return static_cast<std::size_t>(std::stoul(text));
}

void SetFormat(HistoryCommand& command, ReportFormat format) {
  // Table doubles as "nothing chosen yet", so giving the same format twice is accepted.
  if (command.format != ReportFormat::Table && command.format != format) {
    throw std::invalid_argument("--json and --csv exclude each other");
  }
  command.format = format;
}

// The history file, opened beneath drive C: (a link leading out of it, or
// swapped in while it opens, is not followed), and its host name to show.
struct OpenedHistory {
  FileDescriptor file;
  std::filesystem::path shown;
};

OpenedHistory OpenHistory(const HistoryCommand& command) {
  const std::filesystem::path c =
      command.driveC ? std::filesystem::path(*command.driveC) : DefaultCFolder();
  std::error_code error;
  // With an error code the test gives false instead of throwing. A missing drive folder is thus
  // reported as an error of its own and not taken for a history that has not begun.
  if (!std::filesystem::is_directory(c, error)) {
    throw std::runtime_error("drive C: (" + c.string() + ") is not a folder");
  }
  DosDrives drives;
  drives.Map('C', c);
  OpenedHistory history;
  history.shown = drives.Resolve(kHistoryFilePath, PathUse::Existing);
  history.file = drives.Open(kHistoryFilePath, O_RDONLY);
  return history;
}

}  // namespace

std::string SinceTime(const std::string& text) {
  std::string time = text;
  // The steps build on each other by length: "1995-01-31 09:30" gets its T, has 16 characters and
  // gets ":00". A bare date grows from 10 to 19 at once and skips the last step. Other lengths
  // pass unchanged to the check below.
  if (time.size() > 10 && time[10] == ' ') time[10] = 'T';
  if (time.size() == 10) time += "T00:00:00";
  if (time.size() == 16) time += ":00";
  if (!IsIsoTime(time)) {
    throw std::invalid_argument("--since wants YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS], not " + text);
  }
  return time;
}

HistoryCommand ParseHistoryCommand(const std::vector<std::string>& args) {
  HistoryCommand command;
  auto value = [&](std::size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    // Moves the caller's index onto the value, so the loop goes on behind it. The next word is
    // taken whatever it looks like: in "--since --json" the second word is read as the date and
    // refused.
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--since") {
      command.report.since = SinceTime(value(i));
    } else if (a == "--top") {
      command.report.top = TopCount(value(i));
    } else if (a == "--json") {
      SetFormat(command, ReportFormat::Json);
    } else if (a == "--csv") {
      SetFormat(command, ReportFormat::Csv);
    } else if (a == "--drive") {
      DriveMapping drive = ParseDriveMapping(value(i));
      if (drive.letter != 'C') throw std::invalid_argument("the history is on drive C:");
      SetDriveFolder(command.driveC, std::move(drive));
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad setting after --help still ends in an error.
      command.help = true;
    } else {
      throw std::invalid_argument("unknown setting of history " + a + " (see history --help)");
    }
  }
  return command;
}

int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& errors) {
  HistoryCommand command;
  try {
    command = ParseHistoryCommand(args);
  } catch (const std::invalid_argument& error) {
    errors << "zebmenu: " << error.what() << "\n";
    return 2;
  }
  if (command.help) {
    out << kHistoryUsage;
    return 0;
  }
  HistoryReport report;
  try {
    std::optional<OpenedHistory> history;
    try {
      history = OpenHistory(command);
    } catch (const DosError& error) {
      // Only a path that is not found means no history yet: `history` stays empty, an empty report
      // is written and the status is 0. Other DOS errors are thrown on.
      if (error.number() != err::kPathNotFound) throw;
      errors << "zebmenu: no launch history yet (" << kHistoryFilePath << " does not exist)\n";
    }
    if (history) {
      HistoryFileLines lines(std::move(history->file));
      report = BuildReport(lines, command.report);
      if (report.badLines > 0) {
        // Notes go to `errors`, which keeps the JSON or CSV on `out` readable for other tools.
        errors << "zebmenu: skipped " << report.badLines
               << (report.badLines == 1 ? " bad line" : " bad lines") << " of "
               << history->shown.string() << " (the first is line " << report.firstBadLine << ")\n";
      }
    }
    // Set after BuildReport, whose result replaces the whole report, and also when there was no
    // file to read.
    report.since = command.report.since;
  } catch (const std::exception& error) {
    errors << "zebmenu: cannot read the launch history: " << error.what() << "\n";
    return 1;
  }
  // Written only after all reading is done, so a failed read leaves nothing on `out`.
  WriteReport(report, command.format, out);
  return 0;
}

}  // namespace zeb
