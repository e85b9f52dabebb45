// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One line of the launch history file: a program the interpreter ran, as a
// CSV record of eight fields (start, seconds, exit, directory, command, group,
// line, name). Lines never hold a line break, so a reader can take the file a
// line at a time and drop a torn last line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dos/history/program_label.h"
#include "pc/clock.h"

namespace zeb {

inline constexpr std::string_view kHistoryHeader =
    "start,seconds,exit,directory,command,group,line,name";

// A program waited for, or one START left running on its own, which the PC
// never sees end: its exit field reads "started".
enum class RunKind { Waited, Started };
inline constexpr std::string_view kStartedField = "started";

struct HistoryEntry {
  std::string start;                  // "1995-01-01T09:00:00", the PC's clock
  std::int64_t seconds = 0;           // how long it ran, whole seconds (0 when started)
  std::optional<int> status;          // none: it never ended (power-off), could not start,
                                      // or was started
  std::string directory;              // current drive and directory, "C:\GAMES"
  std::string command;                // the command line, secrets masked
  std::optional<ProgramLabel> label;  // for a program started by the menu (name in UTF-8)
  RunKind kind = RunKind::Waited;
  bool operator==(const HistoryEntry&) const = default;
};

// "YYYY-MM-DDTHH:MM:SS" of the PC's clock (fractions of a second dropped).
std::string IsoTime(const LocalTime& time);
// True for "YYYY-MM-DDTHH:MM:SS" with every part in its range.
bool IsIsoTime(std::string_view text);

// One CSV field: quoted when it holds a comma or a quote; line breaks become
// blanks, so that an entry stays on one line.
std::string CsvField(std::string_view text);

// The line for `entry`, ending in a line feed. Line breaks inside a field
// become blanks.
std::string FormatHistoryLine(const HistoryEntry& entry);

// Reads lines one after another into the same entry, keeping the buffers of
// its texts, so that a file of millions of lines costs no allocation per line.
class HistoryLineReader {
 public:
  // True when `line` (without its line end) is a well-formed entry, which
  // `entry` then holds; the header line is none. On false `entry` holds
  // whatever was read before the fault.
  bool Read(std::string_view line, HistoryEntry& entry);

 private:
  bool ReadLabel(HistoryEntry& entry);

  std::string seconds_, status_, group_, line_, name_;
};

// The same for one line on its own.
std::optional<HistoryEntry> ParseHistoryLine(std::string_view line);

}  // namespace zeb
