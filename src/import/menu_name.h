// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Names from the host (UTF-8, in any language) for the menu's 21-character
// fields, which hold code page 437. A letter the code page has stays as it
// is ("é"); another is transliterated the way iconv does it ("č" -> "c",
// "…" -> "...", "’" -> "'"); what neither knows becomes "?".
#include <cstddef>
#include <string>
#include <string_view>

namespace zeb {

inline constexpr std::size_t kMenuNameWidth = 21;

struct Cp437Name {
  std::string text;         // code page 437, no control codes: line ends and tabs as blanks
  std::size_t letters = 0;  // characters of the UTF-8 name that are not blanks
  std::size_t lost = 0;     // of those, how many became "?"
};

Cp437Name TransliteratedName(std::string_view utf8);

// Longer than `width`: cut after the last word that leaves at least 12
// characters ("ImageMagick (color depth q16)" -> "ImageMagick (color"),
// else at `width`. Blanks at the end go.
std::string CutName(std::string_view cp437, std::size_t width = kMenuNameWidth);

// A name transliterated and cut to the field.
std::string MenuName(std::string_view utf8);

// The name in the user's language, unless code page 437 keeps more than a
// quarter of its letters (its characters, blanks aside) only as "?"
// (Russian, Japanese): then the untranslated one, which the menu can show.
std::string MenuName(std::string_view localised, std::string_view untranslated);

}  // namespace zeb
