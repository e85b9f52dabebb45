// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A desktop entry (the XDG Desktop Entry format that Linux desktops use to
// list installed applications) read into what a launcher needs of it. Only
// the [Desktop Entry] group is kept; the other groups are checked for form.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

// A fault in a desktop entry, with the line it was found on (from 1; 0 when
// it concerns the whole entry, such as a missing key).
class DesktopEntryError : public std::runtime_error {
 public:
  DesktopEntryError(int line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// The user's message locale as lang_COUNTRY.ENCODING@MODIFIER, the encoding
// dropped; all empty for "C", "POSIX" or nothing.
struct DesktopLocale {
  std::string lang, country, modifier;
};
DesktopLocale ParseLocale(std::string_view value);

struct DesktopEntry {
  std::string type;
  std::string name;              // in the user's locale where the entry has it
  std::string untranslatedName;  // the Name key itself
  std::string exec;              // unescaped, still quoted and with its field codes
  int execLine = 0;
  std::string path, tryExec, icon;
  bool terminal = false;
  bool noDisplay = false;
  bool hidden = false;
  bool dbusActivatable = false;
  std::vector<std::string> onlyShowIn, notShowIn;
};

// Reads one entry (lines end in a line feed, a carriage return before it
// dropped); throws DesktopEntryError for a line that is not a comment,
// a group header or a key, a duplicate key or group, a bad boolean, or a
// missing Type or Name (or Exec, for an application not started over D-Bus).
// An entry with Hidden=true needs none of those keys.
DesktopEntry ReadDesktopEntry(std::string_view content, const DesktopLocale& locale);

// The string escapes of a value: \s \n \t \r \\. Any other backslash stays
// as written, for the quoting rules of Exec to read.
std::string UnescapeValue(std::string_view value);

}  // namespace zeb
