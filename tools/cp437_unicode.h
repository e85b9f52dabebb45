// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Code page 437 to Unicode as a PC displays it: glibc's "CP437" conversion for
// 20h-FFh, the graphic forms of the control characters 01h-1Fh and 7Fh, and no
// character for 00h (shown blank).
#include <iconv.h>

#include <array>
#include <optional>
#include <stdexcept>

namespace zeb::tools {

inline constexpr std::array<char32_t, 32> kControlGraphics = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
inline constexpr char32_t kHouse = 0x2302;  // 7Fh

// Converts one byte 20h-FFh through iconv; the converter lives for one call.
inline char32_t IconvCp437(unsigned char byte) {
  iconv_t converter = iconv_open("UTF-32LE", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("iconv has no CP437 conversion");
  char in = static_cast<char>(byte);
  unsigned char out[4] = {};
  char* inPtr = &in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1, outLeft = sizeof out;
  const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || outLeft != 0)
    throw std::runtime_error("iconv cannot convert a CP437 byte");
  return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}

inline std::optional<char32_t> Cp437ToUnicode(unsigned char byte) {
  if (byte == 0) return std::nullopt;
  if (byte < 0x20) return kControlGraphics[byte];
  if (byte == 0x7F) return kHouse;
  return IconvCp437(byte);
}

}  // namespace zeb::tools
