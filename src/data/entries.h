#pragma once
// Readers of stored texts: numbers, fields at 1-based positions, and the names
// of the program files.
#include <cstdint>
#include <string>
#include <string_view>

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

enum class WithPath { No, Yes };
// "ZEBMENU.MN1" .. "ZEBMENU.MNF", or with "C:\ZEB\MENU\" in front.
std::string ProgramFileName(int group, WithPath withPath);

// Fixed file names and slot sizes.
inline constexpr std::string_view kGroupFilePath = "c:\\zeb\\menu\\ZEBMENU.DAT";
inline constexpr std::string_view kConfigFilePath = "c:\\zeb\\menu\\ZEBMENU.CFG";
inline constexpr std::string_view kMemoryFileName = "Memory.zeb";
inline constexpr std::string_view kBatchFileName = "ZEBMENU.BAT";
inline constexpr std::string_view kInstallDirectory = "C:\\ZEB\\MENU";
inline constexpr int kGroupSlot = 50;
inline constexpr int kConfigSlot = 30;
inline constexpr int kProgramSlot = 125;
inline constexpr int kMemorySlot = 10;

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

}  // namespace zeb
