// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Code page 437, the PC's character set, and UTF-8, the host's.
#include <optional>
#include <string>
#include <string_view>

namespace zeb {
// Unicode character `c` as UTF-8, appended to `out`.
void AppendUtf8(std::string& out, char32_t c);
// Code page 437 byte to UTF-8, with the PC's graphic forms for 01h-1Fh and 7Fh.
std::string Cp437ToUtf8(unsigned char character);
// The code page 437 byte showing Unicode character `c`, if there is one
// (printable ASCII, the upper half, the graphic forms of 01h-1Fh and 7Fh).
std::optional<unsigned char> Cp437Code(char32_t c);
// What becomes of a character that code page 437 lacks (or of a byte that is
// not UTF-8).
enum class Unmapped { Drop, Question };
// UTF-8 text to code page 437 bytes.
std::string Utf8ToCp437(std::string_view text, Unmapped unmapped = Unmapped::Drop);

}  // namespace zeb
