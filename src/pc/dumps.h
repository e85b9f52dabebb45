#pragma once
// What the headless backend's screenshot, dump-page and dump-text write.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace zeb {

// 640 x 350 RGB of what the display shows (graphics page through the palette,
// or the text page), without the mouse cursor.
std::vector<std::uint32_t> DisplayRgb(const Pc& pc);
// Renders the page pixels of `area` into `rgb` (640 x 350); on the text page
// every cell the area touches, whole.
void RenderArea(const Pc& pc, const Rect& area, std::vector<std::uint32_t>& rgb);
void WriteScreenshot(const Pc& pc, const std::filesystem::path& file);
// 224,000 bytes, one attribute per pixel, rows from the top.
void WritePageDump(const Pc& pc, const std::filesystem::path& file);
// One UTF-8 line of 80 characters per row (43 graphics rows or 25 text rows).
std::vector<std::string> TextDump(const Pc& pc);
void WriteTextDump(const Pc& pc, const std::filesystem::path& file);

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
