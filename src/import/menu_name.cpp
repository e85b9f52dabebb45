// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/menu_name.h"

#include <iconv.h>
#include <locale.h>

#include <algorithm>
#include <optional>

#include "pc/cp437.h"

namespace zeb {

namespace {

// A word cut leaves at least this much of a name.
constexpr std::size_t kShortestCut = 12;

// The length of the UTF-8 sequence that `lead` starts; 0 for a byte that
// starts none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 6) return 2;
  if ((lead >> 4) == 14) return 3;
  if ((lead >> 3) == 30) return 4;
  return 0;
}

bool Printable(unsigned char c) {
  return c >= 0x20 && c != 0x7F;
}

// iconv's transliteration into code page 437, with the tables of the C.UTF-8
// locale whatever the user's locale is: every import of one entry gives the
// same name, and those tables strip accents ("č" -> "c"), which the plain C
// locale's do not.
class Transliterator {
 public:
  Transliterator()
      : converter_(iconv_open("CP437//TRANSLIT", "UTF-8")),
        locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {}
  ~Transliterator() {
    if (Usable()) iconv_close(converter_);
    if (locale_ != locale_t{}) freelocale(locale_);
  }
  Transliterator(const Transliterator&) = delete;
  Transliterator& operator=(const Transliterator&) = delete;

  // One character's transliteration, when it has one of printable bytes
  // ("" for a combining accent); nullopt when iconv knows none.
  std::optional<std::string> Of(std::string_view character) {
    if (!Usable()) return std::nullopt;
    const locale_t before = locale_ != locale_t{} ? uselocale(locale_) : locale_t{};
    std::string in(character);
    char out[16];
    char* inAt = in.data();
    char* outAt = out;
    std::size_t inLeft = in.size(), outLeft = sizeof out;
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    const bool converted = iconv(converter_, &inAt, &inLeft, &outAt, &outLeft) != std::size_t(-1);
    if (before != locale_t{}) uselocale(before);
    const std::string text(out, outAt);
    // iconv writes "?" for what it cannot transliterate.
    if (!converted || text.find('?') != std::string::npos) return std::nullopt;
    for (const char c : text) {
      if (!Printable(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return text;
  }

 private:
  bool Usable() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t converter_;
  locale_t locale_;
};

Transliterator& SharedTransliterator() {
  static Transliterator transliterator;
  return transliterator;
}

// What one UTF-8 character becomes, or nullopt when it is lost.
std::optional<std::string> Cp437Of(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character.front());
  if (character.size() == 1) {
    if (lead == '\n' || lead == '\r' || lead == '\t') return " ";
    if (Printable(lead) && lead < 0x80) return std::string(1, static_cast<char>(lead));
    return std::nullopt;
  }
  // The code page's own letter first; its graphic forms of the control codes
  // ("→" is 1Ah, the end-of-file mark) would be control codes in a record.
  const std::string own = Utf8ToCp437(character, Unmapped::Drop);
  if (own.size() == 1 && Printable(static_cast<unsigned char>(own.front()))) return own;
  return SharedTransliterator().Of(character);
}

}  // namespace

Cp437Name TransliteratedName(std::string_view utf8) {
  Cp437Name name;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[at]));
    const bool whole = length > 0 && at + length <= utf8.size() &&
                       std::all_of(utf8.begin() + at + 1, utf8.begin() + at + length,
                                   [](char c) { return (c & 0xC0) == 0x80; });
    // A byte that is not UTF-8 is lost on its own; what follows it is read anew.
    const std::string_view character = utf8.substr(at, whole ? length : 1);
    at += character.size();
    const std::optional<std::string> text = whole ? Cp437Of(character) : std::nullopt;
    const bool blank = text && *text == " ";
    if (!blank) ++name.letters;
    if (text) {
      name.text += *text;
    } else {
      name.text += '?';
      ++name.lost;
    }
  }
  return name;
}

std::string CutName(std::string_view cp437, std::size_t width) {
  std::string_view cut = cp437;
  if (cut.size() > width) {
    cut = cp437.substr(0, width);
    // A blank at `end` ends a word of the name; the last one that keeps enough.
    for (std::size_t end = width; end >= kShortestCut; --end) {
      if (cp437[end] == ' ' && cp437[end - 1] != ' ') {
        cut = cp437.substr(0, end);
        break;
      }
    }
  }
  while (!cut.empty() && cut.back() == ' ') cut.remove_suffix(1);
  return std::string(cut);
}

std::string MenuName(std::string_view utf8) {
  return CutName(TransliteratedName(utf8).text);
}

std::string MenuName(std::string_view localised, std::string_view untranslated) {
  const Cp437Name name = TransliteratedName(localised);
  if (name.lost * 4 > name.letters && !untranslated.empty()) return MenuName(untranslated);
  return CutName(name.text);
}

}  // namespace zeb
