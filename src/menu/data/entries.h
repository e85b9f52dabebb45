// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Readers of stored texts: numbers, fields at 1-based positions, and the names
// of the program files.
#include <cstdint>
#include <string>
#include <string_view>

#include "menu/data/menu_files.h"

namespace zeb {

// The number at the start of a text: leading blanks skipped, an optional sign,
// digits up to the first non-digit; no digits gives 0.
double NumericValue(std::string_view text);
// A read value as a 16-bit signed integer, rounded and saturated (a damaged file
// may hold a number outside the range).
std::int16_t RoundToInt16(double value);
// Characters `first`..`last` (1-based, inclusive) of a text; the part that exists.
std::string Field(std::string_view text, int first, int last);
// Decimal text of a 16-bit integer as the menu writes it: " 3", "-5".
std::string NumberText(int value);
// A text padded with blanks (or cut) to `width` characters.
std::string PadRight(std::string_view text, std::size_t width);

// "C:\ZEB\MENU\" followed by `name`.
std::string InInstallDirectory(std::string_view name);

enum class WithPath { No, Yes };
// "ZEBMENU.MN1" .. "ZEBMENU.MNF", or with "C:\ZEB\MENU\" in front.
std::string ProgramFileName(int group, WithPath withPath);

// A group record: name 1-21, state 22.
struct GroupEntry {
  std::string text;
  std::string Name() const { return Field(text, 1, 21); }
  std::string State() const { return Field(text, 22, 22); }
  bool InUse() const { return State() == "1"; }
  bool Free() const { return State() == "0"; }
  std::int16_t StateValue() const { return RoundToInt16(NumericValue(State())); }
};

// A program record: the fields of the launcher's program files.
struct ProgramEntry {
  std::string text;
  std::string Name() const { return Field(text, 1, 21); }
  std::string State() const { return Field(text, 22, 22); }
  std::string Drive() const { return Field(text, 23, 24); }
  std::string Directory() const { return Field(text, 25, 45); }
  std::string Command() const { return Field(text, 46, 66); }
  std::string LastUsed() const { return Field(text, 67, 76); }
  std::string Password() const { return Field(text, 77, 84); }
  std::string CountText() const { return Field(text, 86, 93); }
  bool InUse() const { return State() == "1"; }
  std::int16_t StateValue() const { return RoundToInt16(NumericValue(State())); }
  std::int16_t Count() const { return RoundToInt16(NumericValue(CountText())); }
  // A record too short to hold a password field has none (an empty, never
  // written line must not ask for one).
  std::string PaddedPassword() const { return PadRight(Password(), 8); }
  bool HasPassword() const { return PaddedPassword() != "        "; }
};

// The compositions of the writers of group and program records. Every one keeps
// the count of a program readable at positions 86-93.
//
// Add a group: name (21) + "1".
std::string NewGroupText(std::string_view name);
// Delete a group: positions 1-21 blanks, 22 "0", the rest as it was.
std::string DeletedGroupText(std::string_view record);
// Add a program: name (21) + "1" + drive (2) + directory (21) + command (21) +
// "00-00-0000" + password (8) + "00000000", 92 characters.
std::string NewProgramText(std::string_view name, std::string_view drive,
                           std::string_view directory, std::string_view command,
                           std::string_view password);
enum class ProgramField { Name, Drive, Directory, Command, Password };
// Change a program: positions 1-84 with the edited field in its place (each
// field at its width), + positions 85 to the end as they were.
std::string ChangedProgramText(std::string_view record, ProgramField field, std::string_view value);
// Delete a program: positions 1-21 and 23-84 blanks, 22 "0", 85 on as they were.
std::string DeletedProgramText(std::string_view record);
// Launch a program: the first 85 characters with 67-76 replaced by `today`,
// + the count plus one (16-bit) as NumberText writes it, starting at 86.
std::string LaunchedProgramText(std::string_view record, std::string_view today);

}  // namespace zeb
