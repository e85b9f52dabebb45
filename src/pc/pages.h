// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The two display pages of the emulated EGA: a 640 x 350 graphics page of
// attributes, and an 80 x 25 text page of character cells.
#include <array>
#include <cstdint>

namespace zeb {

inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 350;
inline constexpr int kGraphicsRows = 43;  // 8 x 8 cells; row 44 would be cut off
inline constexpr int kTextRows = 25;      // 8 x 14 cells
inline constexpr int kColumns = 80;
inline constexpr int kGraphicsCell = 8;
inline constexpr int kTextCellHeight = 14;
static_assert(kGraphicsRows * kGraphicsCell <= kPageHeight);
static_assert(kTextRows * kTextCellHeight == kPageHeight);
static_assert(kColumns * kGraphicsCell == kPageWidth);

enum class DisplayMode { Text, Graphics };

struct GraphicsPage {
  std::array<std::uint8_t, kPageWidth * kPageHeight> pixels{};  // attributes 0-15
  // The character last printed into each 8 x 8 cell, or 0x20 once drawing touched it.
  std::array<std::uint8_t, kColumns * kGraphicsRows> cells{};

  std::uint8_t At(int x, int y) const { return pixels[y * kPageWidth + x]; }
};

struct TextCell {
  std::uint8_t character = ' ';
  // Bits 0-3 foreground, 4-6 background, 7 blink (or the background's
  // intensity, see TextBit7).
  std::uint8_t attribute = 0x07;
};

// What bit 7 of a text attribute does, as the attribute controller's mode
// register chose (INT 10h AX=1003h): blink the character, or brighten the
// background so that backgrounds have all 16 colours. A mode set blinks.
enum class TextBit7 { Blink, BrightBackground };

// The attribute (0-15) of a text cell's background under `bit7`.
constexpr int TextBackground(std::uint8_t attribute, TextBit7 bit7) {
  return bit7 == TextBit7::Blink ? (attribute >> 4) & 7 : attribute >> 4;
}

struct TextPage {
  std::array<TextCell, kColumns * kTextRows> cells{};
  const TextCell& At(int row, int column) const { return cells[(row - 1) * kColumns + column - 1]; }
};

// EGA palette registers: attribute -> display colour 0-63 (rgbRGB bits).
struct Palette {
  std::array<std::uint8_t, 16> registers{};
  static Palette Default();
};

// 0xRRGGBB of an EGA display colour 0-63.
std::uint32_t EgaRgb(int displayColour);

}  // namespace zeb
