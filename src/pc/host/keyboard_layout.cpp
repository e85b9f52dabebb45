// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host/keyboard_layout.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zeb {

namespace {

// Finds the host's keyboard layout by asking several sources in turn: the XKB_DEFAULT variables,
// the system's keyboard file, then the locale. The first to name a layout wins, and a default
// KeyboardLayout is returned if none does. XKB settings may be comma-separated lists, so Layout
// takes the first entry of the layouts and of the variants; an empty first layout counts as no
// answer and lets the search go on.
std::string_view FirstOfList(std::string_view list) {
  return list.substr(0, list.find(','));
}

// Changes A to Z only, so the result does not depend on the C locale in force.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<KeyboardLayout> Layout(std::string_view layouts, std::string_view variants) {
  const std::string_view layout = FirstOfList(layouts);
  if (layout.empty()) return std::nullopt;
  return KeyboardLayout{std::string(layout), std::string(FirstOfList(variants))};
}

// A shell assignment's value, its quotes taken off: NAME="value".
std::optional<std::string_view> Assigned(std::string_view line, std::string_view name) {
  // The "=" must follow the name directly, so XKBLAYOUT does not match a longer name that begins
  // with it. Taking substr(0, 1) stays valid when the line ends right after the name.
  if (!line.starts_with(name) || line.substr(name.size()).substr(0, 1) != "=") return std::nullopt;
  std::string_view value = line.substr(name.size() + 1);
  // The size test stops a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// A locale's territory where the language picks among a country's layouts.
struct TerritoryVariant {
  std::string_view territory, language, layout, variant;
};
// An empty language matches any. "fr_CH" gives layout "ch" with variant "fr"; "de_CH" matches no
// row, so LayoutOfLocale uses the territory itself, "ch" without a variant.
constexpr TerritoryVariant kTerritoryVariants[] = {
    {"ch", "fr", "ch", "fr"},
    {"ca", "en", "us", ""},
    {"gb", "", "gb", ""},
    {"us", "", "us", ""},
};
constexpr bool TwoLetterTerritories() {
  for (const TerritoryVariant& known : kTerritoryVariants) {
    if (known.territory.size() != 2) return false;
  }
  return true;
}
static_assert(TwoLetterTerritories());

}  // namespace

std::optional<KeyboardLayout> LayoutOfKeyboardFile(std::string_view text) {
  std::string_view layouts, variants;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // A later assignment replaces an earlier one, as it would in a shell.
    if (const auto value = Assigned(line, "XKBLAYOUT")) layouts = *value;
    if (const auto value = Assigned(line, "XKBVARIANT")) variants = *value;
  }
  return Layout(layouts, variants);
}

std::optional<KeyboardLayout> LayoutOfXkbRulesNames(std::string_view names) {
  // The fields are separated by NUL characters, with the layouts third and the variants fourth.
  // Fields absent from a short property stay empty, so without a third one there is no layout.
  std::string_view fields[4];
  for (std::string_view& field : fields) {
    const std::size_t end = names.find('\0');
    field = names.substr(0, end);
    names = end == std::string_view::npos ? std::string_view() : names.substr(end + 1);
  }
  return Layout(fields[2], fields[3]);
}

std::optional<KeyboardLayout> LayoutOfLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t underscore = locale.find('_');
  // Locales such as "C" or "POSIX" name no territory and so give no layout.
  if (underscore == std::string_view::npos) return std::nullopt;
  const std::string language = Lower(locale.substr(0, underscore));
  const std::string territory = Lower(locale.substr(underscore + 1));
  if (territory.size() != 2) return std::nullopt;
  for (const TerritoryVariant& known : kTerritoryVariants) {
    if (known.territory == territory && (known.language.empty() || known.language == language)) {
      return KeyboardLayout{std::string(known.layout), std::string(known.variant)};
    }
  }
  return KeyboardLayout{territory, ""};
}

KeyboardLayout HostKeyboardLayout(const EnvironmentLookup& environment,
                                  const std::filesystem::path& systemFile) {
  const auto variable = [&](const char* name) {
    const char* value = environment(name);
    return std::string_view(value ? value : "");
  };
  if (auto layout = Layout(variable("XKB_DEFAULT_LAYOUT"), variable("XKB_DEFAULT_VARIANT"))) {
    return *layout;
  }
  std::ifstream file(systemFile);
  std::ostringstream text;
  // A file that cannot be opened leaves `text` empty, which yields no layout, and the locale is
  // tried next.
  text << file.rdbuf();
  if (auto layout = LayoutOfKeyboardFile(text.str())) return *layout;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    if (variable(name).empty()) continue;
    // The first locale set decides, as for the C library.
    if (auto layout = LayoutOfLocale(variable(name))) return *layout;
    break;
  }
  return {};
}

KeyboardLayout HostKeyboardLayout() {
  return HostKeyboardLayout([](const char* name) { return std::getenv(name); },
                            "/etc/default/keyboard");
}

}  // namespace zeb
