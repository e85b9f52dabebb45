// SPDX-License-Identifier: GPL-2.0-or-later
// Texts of the report made safe for where they go, and durations as a clock.
#include <cstdint>
#include <cstdio>
#include <optional>

#include "history/report_output.h"

namespace zeb {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct Character {
  char32_t code;
  std::size_t length;
};

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The well-formed UTF-8 character at `at` (no overlong forms, surrogates or
// codes past U+10FFFF); nothing when the bytes there form none.
std::optional<Character> DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return Character{lead, 1};
  std::size_t length = 0;
  char32_t code = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return std::nullopt;
    code = (code << 6) | (byte & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Character{code, length};
}

// Calls `each(code, bytes)` for every character of `text`, U+FFFD for bytes
// that start none.
template <typename Each>
void ForEachCharacter(std::string_view text, Each each) {
  for (std::size_t at = 0; at < text.size();) {
    if (const std::optional<Character> c = DecodeAt(text, at)) {
      each(c->code, text.substr(at, c->length));
      at += c->length;
    } else {
      each(char32_t{0xFFFD}, kReplacement);
      ++at;
    }
  }
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  ForEachCharacter(text, [&](char32_t, std::string_view bytes) { valid += bytes; });
  return valid;
}

std::string PrintableText(std::string_view text) {
  std::string printable;
  printable.reserve(text.size());
  ForEachCharacter(text, [&](char32_t code, std::string_view bytes) {
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    if (control) {
      printable += '?';
    } else {
      printable += bytes;
    }
  });
  return printable;
}

std::string ClockDuration(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

}  // namespace zeb
