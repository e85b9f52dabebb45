// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/desktop_entry.h"

#include <map>
#include <set>

#include "pc/text_lines.h"

namespace zeb {

namespace {

// Parses a desktop entry in two passes. ReadDesktopEntry walks the lines, has GroupHeader and
// KeyLine check their form, and collects the keys of the main group as raw text with their line
// numbers. FromKeys then looks keys up in that map, undoes escapes, picks translations and checks
// what must be present, so the order of keys within the group does not matter. A fault in either
// pass is thrown as DesktopEntryError, and no partly filled entry is returned. ParseLocale
// prepares the locale that the translation lookup uses.
constexpr std::string_view kMainGroup = "Desktop Entry";

// The text is kept as written, escapes included, because List has to see "\;" before UnescapeValue
// runs. The line lets FromKeys name the place of a fault found after reading.
struct Value {
  std::string text;
  int line;
};

// The keys of the main group, by key and locale ("Name", "Name[de]").
using Keys = std::map<std::string, Value, std::less<>>;

bool IsKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// Of a line whose leading blanks are gone.
bool IsComment(std::string_view text) {
  return text.empty() || text.front() == '#';
}

// "[Group Name]": printable ASCII without brackets.
std::optional<std::string> GroupHeader(std::string_view line, int number) {
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::string_view text = TrimEnd(line);
  // Three characters are the least, so "[]" with its empty name is refused.
  if (text.size() < 3 || text.back() != ']') {
    throw DesktopEntryError(number, "a group header ends with ]");
  }
  const std::string_view name = text.substr(1, text.size() - 2);
  for (const char c : name) {
    // A byte above 0x7F is refused whether char is signed or not: it is either negative, so below
    // 0x20, or above 0x7E.
    if (c < 0x20 || c > 0x7E || c == '[' || c == ']') {
      throw DesktopEntryError(number, "bad character in a group name");
    }
  }
  return std::string(name);
}

// "Key[locale] = value" -> the key with its locale, and the value.
std::pair<std::string, std::string> KeyLine(std::string_view line, int number) {
  // The first "=" splits the line, so "Exec=env A=b" gives the key "Exec" and the value "env A=b".
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    throw DesktopEntryError(number, "neither a key, a group header nor a comment");
  }
  const std::string_view key = TrimEnd(line.substr(0, equals));
  std::size_t at = 0;
  while (at < key.size() && IsKeyCharacter(key[at])) ++at;
  if (at == 0) throw DesktopEntryError(number, "a key name is letters, digits and -");
  if (at < key.size()) {
    const std::string_view locale = key.substr(at);
    // For "Name[de]" the scan stops at 4 and leaves "[de]". A blank before the bracket, as in
    // "Name [de]", fails here, and so does an empty "[]".
    const bool bracketed =
        locale.size() > 2 && locale.front() == '[' && locale.back() == ']' &&
        locale.substr(1, locale.size() - 2).find_first_of("[] \t") == std::string_view::npos;
    if (!bracketed) throw DesktopEntryError(number, "a key name is letters, digits and -");
  }
  return {std::string(key), std::string(TrimStart(line.substr(equals + 1)))};
}

// Gives nullptr for a missing key, which Text would flatten to "", so callers that must tell
// missing from empty ask here. The pointer leads into the map and lives no longer than it.
const Value* Find(const Keys& keys, std::string_view key) {
  const auto found = keys.find(key);
  return found == keys.end() ? nullptr : &found->second;
}

std::string Text(const Keys& keys, std::string_view key) {
  const Value* value = Find(keys, key);
  return value ? UnescapeValue(value->text) : std::string();
}

bool Boolean(const Keys& keys, std::string_view key) {
  const Value* value = Find(keys, key);
  if (value == nullptr || value->text == "false") return false;
  if (value->text == "true") return true;
  throw DesktopEntryError(value->line, std::string(key) + " is neither true nor false");
}

// A list of strings separated by ";" ("\;" is a semicolon of a string).
std::vector<std::string> List(const Keys& keys, std::string_view key) {
  std::vector<std::string> items;
  const Value* value = Find(keys, key);
  if (value == nullptr) return items;
  std::string item;
  for (std::size_t i = 0; i < value->text.size(); ++i) {
    const char c = value->text[i];
    if (c == '\\' && i + 1 < value->text.size()) {
      // "\;" is a semicolon of the string; other escapes wait for UnescapeValue.
      const char next = value->text[++i];
      // "a\;b;c" gives "a;b" and "c". In "a\\;b" the first backslash takes the second with it, so
      // the semicolon still separates, and both backslashes are kept for UnescapeValue to turn
      // into one.
      if (next != ';') item += c;
      item += next;
    } else if (c == ';') {
      items.push_back(UnescapeValue(item));
      item.clear();
    } else {
      item += c;
    }
  }
  // The closing ";" is optional: "GNOME;KDE" and "GNOME;KDE;" both give two items.
  if (!item.empty()) items.push_back(UnescapeValue(item));
  return items;
}

// The best translation of a key for the locale: lang_COUNTRY@MODIFIER,
// lang_COUNTRY, lang@MODIFIER, lang, then the untranslated key.
std::string Localised(const Keys& keys, std::string_view key, const DesktopLocale& locale) {
  std::vector<std::string> tries;
  const std::string k(key);
  if (!locale.lang.empty()) {
    const std::string& l = locale.lang;
    const std::string& c = locale.country;
    const std::string& m = locale.modifier;
    if (!c.empty() && !m.empty()) tries.push_back(k + "[" + l + "_" + c + "@" + m + "]");
    if (!c.empty()) tries.push_back(k + "[" + l + "_" + c + "]");
    if (!m.empty()) tries.push_back(k + "[" + l + "@" + m + "]");
    tries.push_back(k + "[" + l + "]");
  }
  tries.push_back(k);
  for (const std::string& name : tries) {
    // The first key present wins, even if its value is empty.
    if (Find(keys, name) != nullptr) return Text(keys, name);
  }
  return "";
}

DesktopEntry FromKeys(const Keys& keys, const DesktopLocale& locale) {
  DesktopEntry entry;
  // Hidden=true marks the entry deleted (a user's file of two lines often
  // hides a system one this way): none of the other keys has to be there.
  if (Boolean(keys, "Hidden")) {
    entry.hidden = true;
    entry.type = Text(keys, "Type");
    entry.name = Localised(keys, "Name", locale);
    return entry;
  }
  const Value* type = Find(keys, "Type");
  if (type == nullptr) throw DesktopEntryError(0, "no Type key");
  // The plain key is required: a translation alone, such as Name[de], does not satisfy this.
  if (Find(keys, "Name") == nullptr) throw DesktopEntryError(0, "no Name key");
  entry.type = Text(keys, "Type");
  // An entry says what it is: one that does not is no entry of any type.
  if (entry.type.empty()) throw DesktopEntryError(type->line, "Type is empty");
  entry.name = Localised(keys, "Name", locale);
  entry.untranslatedName = Text(keys, "Name");
  entry.exec = Text(keys, "Exec");
  if (const Value* exec = Find(keys, "Exec")) entry.execLine = exec->line;
  entry.path = Text(keys, "Path");
  entry.tryExec = Text(keys, "TryExec");
  entry.icon = Text(keys, "Icon");
  entry.terminal = Boolean(keys, "Terminal");
  entry.noDisplay = Boolean(keys, "NoDisplay");
  entry.dbusActivatable = Boolean(keys, "DBusActivatable");
  entry.onlyShowIn = List(keys, "OnlyShowIn");
  entry.notShowIn = List(keys, "NotShowIn");
  // An empty Exec counts as a missing one. Other types, such as links, pass without it.
  if (entry.type == "Application" && entry.exec.empty() && !entry.dbusActivatable) {
    throw DesktopEntryError(0, "an application without an Exec key");
  }
  return entry;
}

}  // namespace

DesktopLocale ParseLocale(std::string_view value) {
  DesktopLocale locale;
  if (value.empty() || value == "C" || value == "POSIX" || value.substr(0, 2) == "C.") {
    return locale;
  }
  const std::size_t at = value.find('@');
  // The modifier comes off first because it follows the encoding: "de_DE.UTF-8@euro" gives "euro",
  // then "de_DE", then "de" and "DE". Where a mark is missing, find returns npos and substr(0,
  // npos) takes the whole text.
  if (at != std::string_view::npos) locale.modifier = value.substr(at + 1);
  const std::string_view rest = value.substr(0, at);
  const std::string_view noEncoding = rest.substr(0, rest.find('.'));
  const std::size_t underscore = noEncoding.find('_');
  locale.lang = noEncoding.substr(0, underscore);
  if (underscore != std::string_view::npos) locale.country = noEncoding.substr(underscore + 1);
  // Without a language there is nothing to look up, so "@euro" drops its modifier too.
  if (locale.lang.empty()) return {};
  return locale;
}

std::string UnescapeValue(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has no partner and is copied as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    switch (value[i + 1]) {
      case 's':
        text += ' ';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case '\\':
        text += '\\';
        break;
      default:
        text += value.substr(i, 2);
    }
    // Passes the escaped character as well, so that in "\\n" the second backslash is not read
    // again as the start of a line feed.
    ++i;
  }
  return text;
}

DesktopEntry ReadDesktopEntry(std::string_view content, const DesktopLocale& locale) {
  Keys keys;
  std::set<std::string, std::less<>> groups, groupKeys;
  std::optional<std::string> group;
  int number = 0;
  for (std::optional<TextLine> line = LineAt(content, 0, CarriageReturn::Dropped); line;
       line = LineAt(content, line->next, CarriageReturn::Dropped)) {
    // Counted before comments and empty lines are skipped, so that the number in an error matches
    // the file.
    ++number;
    // Blanks before a line are passed over, as the desktops' own readers do.
    const std::string_view text = TrimStart(line->text);
    if (IsComment(text)) continue;
    if (std::optional<std::string> header = GroupHeader(text, number)) {
      if (!group && *header != kMainGroup) {
        throw DesktopEntryError(number, "the first group is not [Desktop Entry]");
      }
      // This also keeps the main group from being reopened further down.
      if (!groups.insert(*header).second) {
        throw DesktopEntryError(number, "group [" + *header + "] given twice");
      }
      group = std::move(header);
      // Keys must be unique within their group only; another group may use the same key again.
      groupKeys.clear();
      continue;
    }
    auto [key, value] = KeyLine(text, number);
    if (!group) throw DesktopEntryError(number, "a key before the [Desktop Entry] group");
    if (!groupKeys.insert(key).second) {
      throw DesktopEntryError(number, "key " + key + " given twice");
    }
    // Keys of other groups have passed the same checks by now but are dropped. The move comes last
    // because the duplicate check and its message still need the key.
    if (*group == kMainGroup) keys.emplace(std::move(key), Value{std::move(value), number});
  }
  if (!group) throw DesktopEntryError(0, "no [Desktop Entry] group");
  return FromKeys(keys, locale);
}

}  // namespace zeb
