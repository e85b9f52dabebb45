// SPDX-License-Identifier: GPL-2.0-or-later
// Code page 437 <-> UTF-8, through glibc's "CP437" conversion for 20h-FFh and
// the PC's graphic forms for the control characters.
#include "pc/cp437.h"

#include <iconv.h>

#include <array>
#include <map>
#include <optional>
#include <stdexcept>

namespace zeb {
namespace {

// Both directions rest on one table of 256 characters, built on first use and then kept. A byte
// becomes UTF-8 by a lookup there, and AppendUtf8 encodes the result. Text goes the other way
// through a hand-written UTF-8 decoder and a map inverted from the same table, with plain ASCII
// bypassing the map.
constexpr std::array<char32_t, 32> kControlGraphics = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kHouse = 0x2302;

std::array<char32_t, 256> BuildTable() {
  std::array<char32_t, 256> table{};
  // Naming the byte order keeps iconv from writing a byte order mark, which would fill the four
  // bytes of `out` before the character came. It also fixes the low byte first, as the shifts
  // below expect on any host.
  iconv_t converter = iconv_open("UTF-32LE", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv has no CP437 conversion");
  }
  for (int byte = 0; byte < 256; ++byte) {
    if (byte < 0x20) {
      table[byte] = kControlGraphics[byte];
      continue;
    }
    if (byte == 0x7F) {
      table[byte] = kHouse;
      continue;
    }
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    // Puts the converter back in its initial state, so that a byte that failed cannot affect the
    // next one.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const bool ok = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
    table[byte] =
        ok ? static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24) : U'?';
  }
  iconv_close(converter);
  return table;
}

const std::array<char32_t, 256>& Table() {
  static const std::array<char32_t, 256> table = BuildTable();
  return table;
}

const std::map<char32_t, unsigned char>& Reverse() {
  static const std::map<char32_t, unsigned char> reverse = [] {
    std::map<char32_t, unsigned char> m;
    // emplace keeps the first entry for a character, so the upper half would win over a control
    // byte with the same graphic. Byte 0 is left out of both loops: it shows as a space, which
    // Cp437Code answers with 20h before it looks here.
    for (int byte = 0x80; byte < 256; ++byte) m.emplace(Table()[byte], byte);
    for (int byte = 1; byte < 0x20; ++byte) m.emplace(Table()[byte], byte);
    m.emplace(kHouse, 0x7F);
    return m;
  }();
  return reverse;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For U+263A the three bytes are E2h, 98h and BAh: the top 4 bits, the middle 6 and the low 6.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp437ToUtf8(unsigned char character) {
  std::string out;
  AppendUtf8(out, Table()[character]);
  return out;
}

std::optional<unsigned char> Cp437Code(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<unsigned char>(c);
  if (const auto found = Reverse().find(c); found != Reverse().end()) return found->second;
  return std::nullopt;
}

std::string Utf8ToCp437(std::string_view text, Unmapped unmapped) {
  std::string out;
  const auto lacking = [&] {
    if (unmapped == Unmapped::Question) out += '?';
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80         ? 1
                 : (lead >> 5) == 6  ? 2
                 : (lead >> 4) == 14 ? 3
                 : (lead >> 3) == 30 ? 4
                                     : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte and
    // counts as one lacking character.
    if (length == 0 || i + length > text.size()) {
      ++i;  // not UTF-8
      lacking();
      continue;
    }
    // The mask leaves the lead byte's payload: 1Fh for two bytes, 0Fh for three, 07h for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // After a bad sequence only the lead byte is skipped, so the bytes behind it are read afresh:
    // E2h 41h 42h still yields "AB".
    i += valid ? length : 1;
    if (!valid) {
      lacking();
      continue;
    }
    // Control characters pass as they are, so a newline stays 0Ah; Cp437Code would find no byte
    // for it.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const std::optional<unsigned char> code = Cp437Code(c)) {
      out += static_cast<char>(*code);
    } else {
      lacking();
    }
  }
  return out;
}

}  // namespace zeb
