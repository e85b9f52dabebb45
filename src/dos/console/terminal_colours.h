// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A terminal's colours on the text page. The 16 ANSI colours are the page's
// own sixteen; every other colour (the 256-colour set, direct RGB) is shown
// as the nearest of the sixteen that lies on its own side of light and dark,
// so a light background never turns dark and dark text never turns light.
#include <array>
#include <cstdint>

namespace zeb {

// A cell's colour as a terminal knows it.
struct TerminalColour {
  enum class Kind { Default, Indexed, Rgb };
  Kind kind = Kind::Default;
  std::uint8_t index = 0;  // Indexed: 0-15 the ANSI colours, 16-255 the 256-colour set
  std::uint8_t red = 0, green = 0, blue = 0;  // Rgb
};

struct ColourRgb {
  int red = 0, green = 0, blue = 0;
  constexpr bool operator==(const ColourRgb&) const = default;
};

// Light: a luminance (ITU-R BT.601 weights) of at least half the full scale.
constexpr bool IsLight(const ColourRgb& colour) {
  return 299 * colour.red + 587 * colour.green + 114 * colour.blue >= 1000 * 128;
}

// The page's sixteen colours under the EGA's default palette, by PC colour.
inline constexpr std::array<ColourRgb, 16> kPageRgb = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// What a colour of the 256-colour set is: 0-15 the page's own colours, the
// rest as xterm defines them (a 6 x 6 x 6 cube, then 24 greys).
ColourRgb RgbOfIndex(int index);
// The PC colour (0-15) showing a colour of the 256-colour set.
std::uint8_t PcColourOfIndex(int index);
// The PC colour (0-15) showing an RGB colour: the nearest on its side.
std::uint8_t NearestPcColour(int red, int green, int blue);
// The nearest PC colour on the side of `colour` other than `besides`: the
// foreground's colour when its nearest is the background's.
std::uint8_t NearestPcColourBesides(const ColourRgb& colour, int besides);
// The ANSI colour index (0-15) of a PC colour; the inverse of the first 16.
std::uint8_t AnsiIndexOfPcColour(int pcColour);

}  // namespace zeb
