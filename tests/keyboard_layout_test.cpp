// SPDX-License-Identifier: GPL-2.0-or-later
// The host's keyboard layout: from the X server's names, a compositor's XKB
// variables, the system's keyboard file, or the locale; and the DOS code
// DOSBox is given for it.
#include "pc/host/keyboard_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "dos/console/dos_keyboard_code.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

TEST(KeyboardLayout, TheKeyboardFileNamesTheFirstLayout) {
  // Layouts and variants are lists matched by position: "ch,us" with "fr," gives ch the variant fr
  // and leaves us without one. Quotes are optional. A name that merely begins with XKBLAYOUT does
  // not count, and an empty value is the same as no layout.
  const struct {
    const char* text;
    std::optional<KeyboardLayout> layout;
  } cases[] = {
      {"XKBMODEL=\"pc105\"\nXKBLAYOUT=\"de\"\nXKBVARIANT=\"\"\n", KeyboardLayout{"de", ""}},
      {"XKBLAYOUT=\"ch,us\"\nXKBVARIANT=\"fr,\"\n", KeyboardLayout{"ch", "fr"}},
      {"XKBLAYOUT=fr\nXKBVARIANT=oss\n", KeyboardLayout{"fr", "oss"}},
      {"# XKBLAYOUT=\"de\"\nXKBLAYOUTS=\"se\"\n", std::nullopt},  // a comment, another name
      {"XKBLAYOUT=\"\"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutOfKeyboardFile(c.text), c.layout) << c.text;
}

TEST(KeyboardLayout, TheXServersRulesNamesGiveTheFirstLayout) {
  using namespace std::string_view_literals;
  // The fields are separated by zero bytes, with the layout third and the variant fourth. Text
  // that ends after the layout still gives it, with an empty variant, while an empty layout field
  // gives nothing.
  const struct {
    // A string_view made by the sv suffix keeps its full length; a plain char pointer would end at
    // the first zero byte, after "evdev".
    std::string_view names;
    std::optional<KeyboardLayout> layout;
  } cases[] = {
      {"evdev\0pc105\0de\0nodeadkeys\0\0"sv, KeyboardLayout{"de", "nodeadkeys"}},
      {"evdev\0pc105\0ch,us\0fr,\0grp:alt_shift_toggle\0"sv, KeyboardLayout{"ch", "fr"}},
      {"evdev\0pc105\0us\0"sv, KeyboardLayout{"us", ""}},  // cut short
      {"evdev\0pc105\0\0\0\0"sv, std::nullopt},
      {""sv, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutOfXkbRulesNames(c.names), c.layout);
}

TEST(KeyboardLayout, TheLocaleGivesItsTerritory) {
  // The territory in small letters is the layout, with any ".UTF-8" or "@latin" cut off. The
  // language matters for two countries: fr_CH adds the variant fr, and en_CA gives us where fr_CA
  // gives ca. A territory with trailing digits is refused, not shortened to us.
  const struct {
    const char* locale;
    std::optional<KeyboardLayout> layout;
  } cases[] = {
      {"de_DE.UTF-8", KeyboardLayout{"de", ""}},
      {"fr_CH.UTF-8", KeyboardLayout{"ch", "fr"}},
      {"de_CH", KeyboardLayout{"ch", ""}},
      {"en_GB.UTF-8", KeyboardLayout{"gb", ""}},
      {"en_CA.UTF-8", KeyboardLayout{"us", ""}},
      {"fr_CA.UTF-8", KeyboardLayout{"ca", ""}},
      {"sr_RS@latin", KeyboardLayout{"rs", ""}},
      {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},
      {"en_US123", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutOfLocale(c.locale), c.layout) << c.locale;
}

TEST(KeyboardLayout, TheCompositorsVariablesThenTheFileThenTheLocale) {
  test::TempFolder folder;
  const auto file = folder.path() / "keyboard";
  // No environment below mentions Denmark, so a result of dk can have come from this file alone.
  test::Put(file, "XKBLAYOUT=\"dk\"\n");
  // This path is never created: a file that is not there must lead on to the locale, not to an
  // error.
  const auto missing = folder.path() / "none";
  // A variable set to an empty string counts as unset, so the third case reaches the file. A
  // locale without a territory is different: LC_ALL=C.UTF-8 still hides LANG, and the result is
  // the default us.
  const struct {
    std::map<std::string, std::string> environment;
    std::filesystem::path file;
    KeyboardLayout layout;
  } cases[] = {
      {{{"XKB_DEFAULT_LAYOUT", "no"}, {"LANG", "de_DE.UTF-8"}}, file, {"no", ""}},
      {{{"XKB_DEFAULT_LAYOUT", "ch"}, {"XKB_DEFAULT_VARIANT", "fr"}}, file, {"ch", "fr"}},
      {{{"XKB_DEFAULT_LAYOUT", ""}, {"LANG", "de_DE.UTF-8"}}, file, {"dk", ""}},
      {{{"LANG", "de_DE.UTF-8"}}, missing, {"de", ""}},
      {{{"LC_ALL", "it_IT.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, missing, {"it", ""}},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, missing, {"us", ""}},  // LC_ALL decides
      {{}, missing, {"us", ""}},
  };
  for (const auto& c : cases) {
    // Behaves like getenv, with a null pointer for an unset name and an empty string for one set
    // to nothing. The pointer refers into the case's own map, which outlives the call.
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    const KeyboardLayout layout = HostKeyboardLayout(lookup, c.file);
    EXPECT_EQ(layout, c.layout) << layout.layout << "(" << layout.variant << ")";
  }
}

TEST(KeyboardLayout, DosCodesWhereDosNamedTheLanguage) {
  // The two naming schemes clash: XKB's "gr" is Greece, but DOS's "gr" is German, so passing the
  // name through unchanged would be wrong. A Swiss variant that starts with "fr" selects sf, so
  // fr_mac does as well. An unknown or empty layout falls back to us.
  const struct {
    KeyboardLayout layout;
    const char* code;
  } cases[] = {
      {{"us", ""}, "us"},   {{"de", "nodeadkeys"}, "gr"},
      {{"gr", ""}, "gk"},  // Greek, not German
      {{"gb", ""}, "uk"},   {{"ch", ""}, "sg"},
      {{"ch", "fr"}, "sf"}, {{"ch", "fr_mac"}, "sf"},
      {{"ca", ""}, "cf"},   {{"ca", "eng"}, "us"},
      {{"se", ""}, "sv"},   {{"fi", ""}, "su"},
      {{"es", ""}, "sp"},   {{"xx", ""}, "us"},
      {{"", ""}, "us"},
  };
  for (const auto& c : cases) EXPECT_EQ(DosKeyboardCode(c.layout), c.code) << c.layout.layout;
}

}  // namespace
}  // namespace zeb
