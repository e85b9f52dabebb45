// SPDX-License-Identifier: GPL-2.0-or-later
// Names from desktop entries in any language, for the menu's 21-character
// fields of code page 437: transliterated, given up for the untranslated name
// when too much is lost, and cut at a word.
#include "import/menu_name.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

TEST(MenuName, TransliteratesWhatCodePage437LacksAndFallsBackWhenTooMuchIsLost) {
  const struct {
    const char* localised;
    const char* untranslated;
    const char* name;
  } cases[] = {
      {"Шахматы", "Chess", "Chess"},                 // Russian: no letter survives
      {"端末エミュレータ", "Terminal", "Terminal"},  // Japanese
      {"Šachy", "Chess", "Sachy"},                   // Czech: accents stripped
      {"Kalkulačka", "Calculator", "Kalkulacka"},
      {"Jeu d’échecs", "Chess", "Jeu d'\202checs"},         // French: é is the code page's
      {"Größe ändern", "Resize", "Gr\224\341e \204ndern"},  // German
      {"Öffnen…", "Open...", "\231ffnen..."},               // the ellipsis as three dots
      {"Œuvres → €", "Works", "OEuvres -> EUR"},            // → would be the end-of-file mark
      {"Edit 日本", "Editor", "Editor"},                    // 2 of 6 lost: more than a quarter
      {"Editor 日本", "Editor", "Editor ??"},               // 2 of 8: a quarter stays
      {"日本", "日本", "??"},                               // nothing better to show
      {"A\tB\nC", "ABC", "A B C"},
      {"Bell\a \377ok", "Bell", "Bell? ?ok"},  // a control code, a byte that is not UTF-8
      {"\xc3(xyz", "xyz", "?(xyz"},            // a cut sequence loses one byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuName(c.localised, c.untranslated), c.name) << c.localised;
  }
}

TEST(MenuName, ALongNameIsCutAfterItsLastWordThatKeepsTwelveCharacters) {
  const struct {
    const char* utf8;
    const char* name;
  } cases[] = {
      {"ImageMagick (color depth q16)", "ImageMagick (color"},
      {"LibreOffice Calc Spreadsheet Application", "LibreOffice Calc"},  // 40 characters
      {"Twenty-one characters", "Twenty-one characters"},                // fits as it is
      {"ABCDEFGHIJKLMNOPQRSTU VW", "ABCDEFGHIJKLMNOPQRSTU"},             // the word ends at 21
      {"ABCDEFGHIJKL MNOPQRSTUVWXYZ", "ABCDEFGHIJKL"},                   // 12 are enough
      {"ABCDEFGHIJK LMNOPQRSTUVWXYZ", "ABCDEFGHIJK LMNOPQRST"},          // 11 are not: at 21
      {"A very long application name", "A very long applicati"},
      {"Öffnen… und Speichern unter", "\231ffnen... und"},  // counted in the code page
      {"Trailing blanks          go", "Trailing blanks"},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuName(c.utf8), c.name) << c.utf8;
}

}  // namespace
}  // namespace zeb
