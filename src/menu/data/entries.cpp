// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/entries.h"

#include <cmath>
#include <limits>

#include "dos/drives/dos_error.h"

namespace zeb {

namespace {

constexpr std::string_view kProgramFileStem = "ZEBMENU.MN";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// Never fails: a text without a number, such as "" or "ABC", gives 0, and "12A4" gives 12. Only
// one sign is taken, and blanks after it end the number.
double NumericValue(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  double sign = 1;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  // A double, so that a long run of digits grows large instead of overflowing; RoundToInt16 then
  // saturates it.
  double value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) value = value * 10 + (text[at] - '0');
  // Keeps "-0" from giving a negative zero.
  return value == 0 ? 0 : sign * value;
}

std::int16_t RoundToInt16(double value) {
  using Limits = std::numeric_limits<std::int16_t>;
  // NaN fails both limit comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);  // half to even, as the BASIC rounding does
  // The limits are tested before the cast, because casting a double outside the 16-bit range is
  // undefined.
  if (rounded >= Limits::max()) return Limits::max();
  if (rounded <= Limits::min()) return Limits::min();
  return static_cast<std::int16_t>(rounded);
}

std::string Field(std::string_view text, int first, int last) {
  if (first < 1) first = 1;
  // Must come before substr, which throws when it starts beyond the end of the text.
  if (last < first || static_cast<std::size_t>(first) > text.size()) return "";
  const std::size_t begin = static_cast<std::size_t>(first - 1);
  // The count may reach past the end, as substr clips it: positions 2 to 9 of "ABC" give "BC".
  return std::string(text.substr(begin, static_cast<std::size_t>(last) - begin));
}

std::string NumberText(int value) {
  // 16-bit arithmetic: the launch after count 32767 stores -32768.
  const int wrapped = static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
  // The blank holds the place of the sign; NumericValue skips it when the count is read back.
  return wrapped < 0 ? std::to_string(wrapped) : " " + std::to_string(wrapped);
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

std::string InInstallDirectory(std::string_view name) {
  return std::string(kInstallDirectory) + "\\" + std::string(name);
}

std::string ProgramFileName(int group, WithPath withPath) {
  if (group < 1 || group > kGroupCount) {
    throw DosError(err::kIllegalFunctionCall, "No program file for group " + std::to_string(group));
  }
  // Groups 1 to 9 end in their digit, later ones in a letter: 10 gives 'A', 15 gives 'F'.
  const char last = static_cast<char>(group <= 9 ? '0' + group : 'A' + group - 10);
  std::string name = std::string(kProgramFileStem) + last;
  return withPath == WithPath::Yes ? InInstallDirectory(name) : name;
}

namespace {

// 1-based, inclusive positions of the fields of a record.
struct Span {
  int first, last;
  // Both ends count, so 23 to 24 is 2 wide.
  std::size_t Width() const { return static_cast<std::size_t>(last - first + 1); }
};
constexpr Span kGroupName{1, 21};
constexpr Span kGroupState{22, 22};
constexpr Span kName{1, 21};
constexpr Span kState{22, 22};
constexpr Span kDrive{23, 24};
constexpr Span kDirectory{25, 45};
constexpr Span kCommand{46, 66};
constexpr Span kLastUsed{67, 76};
constexpr Span kPassword{77, 84};
// The position before the count: CountText reads from 86, so the character here is carried along
// but never counted.
constexpr int kCountLead = 85;
// NewProgramText joins the fields without positions, so a gap or overlap here would shift every
// field behind it.
static_assert(kState.first == kName.last + 1 && kDrive.first == kState.last + 1 &&
              kDirectory.first == kDrive.last + 1 && kCommand.first == kDirectory.last + 1 &&
              kLastUsed.first == kCommand.last + 1 && kPassword.first == kLastUsed.last + 1 &&
              kCountLead == kPassword.last + 1);

constexpr std::string_view kNeverUsed = "00-00-0000";
constexpr std::string_view kNoLaunches = "00000000";

// Puts `value`, padded or cut to the field's width, in place; a shorter text
// is first padded with blanks so that the field lands at its position.
void Overwrite(std::string& text, Span span, std::string_view value) {
  if (text.size() < static_cast<std::size_t>(span.last)) {
    text.resize(static_cast<std::size_t>(span.last), ' ');
  }
  // Replaces exactly as many characters as it removes, so the fields behind the span stay at their
  // positions.
  text.replace(static_cast<std::size_t>(span.first - 1), span.Width(),
               PadRight(value, span.Width()));
}

// State, last use and count have no ProgramField, so an edit cannot reach them.
Span SpanOf(ProgramField field) {
  switch (field) {
    case ProgramField::Name:
      return kName;
    case ProgramField::Drive:
      return kDrive;
    case ProgramField::Directory:
      return kDirectory;
    case ProgramField::Command:
      return kCommand;
    case ProgramField::Password:
      return kPassword;
  }
  return kName;
}

}  // namespace

std::string NewGroupText(std::string_view name) {
  return PadRight(name, kGroupName.Width()) + "1";
}

// An empty record gives 21 blanks and "0", which is how a fresh group file gets its free groups.
std::string DeletedGroupText(std::string_view record) {
  std::string text(record);
  Overwrite(text, kGroupName, "");
  Overwrite(text, kGroupState, "0");
  return text;
}

std::string NewProgramText(std::string_view name, std::string_view drive,
                           std::string_view directory, std::string_view command,
                           std::string_view password) {
  // Each part is padded to its full width, since the next one lands right behind it. The eight
  // zeros fill 85 to 92, of which CountText reads the last seven.
  return PadRight(name, kName.Width()) + "1" + PadRight(drive, kDrive.Width()) +
         PadRight(directory, kDirectory.Width()) + PadRight(command, kCommand.Width()) +
         std::string(kNeverUsed) + PadRight(password, kPassword.Width()) + std::string(kNoLaunches);
}

std::string ChangedProgramText(std::string_view record, ProgramField field,
                               std::string_view value) {
  // Rebuilds positions 1 to 84 in full even from a short record, so that the tail appended below
  // starts at 85 again.
  std::string text =
      PadRight(Field(record, 1, kPassword.last), static_cast<std::size_t>(kPassword.last));
  Overwrite(text, SpanOf(field), value);
  // A record that ends before 85 has no tail, and Field gives "".
  return text + Field(record, kCountLead, static_cast<int>(record.size()));
}

std::string DeletedProgramText(std::string_view record) {
  std::string text(record);
  Overwrite(text, kName, "");
  Overwrite(text, kState, "0");
  // The whole password goes too: the free line must neither keep part of it in
  // the clear nor ask for it. The count from 85 on survives.
  Overwrite(text, Span{kDrive.first, kPassword.last}, "");
  return text;
}

std::string LaunchedProgramText(std::string_view record, std::string_view today) {
  // Cutting after 85 drops the old count whole; otherwise its last digits could remain behind a
  // shorter new one.
  std::string text = PadRight(Field(record, 1, kCountLead), kCountLead);
  Overwrite(text, kLastUsed, today);
  // The count comes from the untouched record, as `text` no longer holds it. A new program reads
  // "0000000", so its first launch writes " 1" at 86 and 87. The sum is an int, so 32767 + 1
  // reaches NumberText as 32768 and wraps there.
  return text + NumberText(ProgramEntry{std::string(record)}.Count() + 1);
}

}  // namespace zeb
