// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_cells.h"

#include <array>
#include <utility>

#include "pc/cp437.h"

namespace zeb {
namespace {

constexpr std::uint8_t kLight = 0xC4, kLightVertical = 0xB3;
constexpr std::uint8_t kDownRight = 0xDA, kDownLeft = 0xBF, kUpRight = 0xC0, kUpLeft = 0xD9;
constexpr std::uint8_t kVerticalRight = 0xC3, kVerticalLeft = 0xB4;
constexpr std::uint8_t kDownHorizontal = 0xC2, kUpHorizontal = 0xC1, kCross = 0xC5;
constexpr std::uint8_t kUpperHalf = 0xDF, kLowerHalf = 0xDC, kFull = 0xDB;
constexpr std::uint8_t kLeftHalf = 0xDD, kRightHalf = 0xDE, kMedium = 0xB1;
constexpr std::uint8_t kFallback = '?';

// Ranges of characters code page 437 lacks, each shown by one it has: heavy,
// dashed and rounded box drawing as the light lines, the finer block
// elements as the nearest half or full block, and typographic dashes and
// quotes as their ASCII forms.
struct Stand {
  char32_t first, last;
  std::uint8_t code;
};
constexpr Stand kStandIns[] = {
    {0x2501, 0x2501, kLight},
    {0x2503, 0x2503, kLightVertical},
    {0x2504, 0x2505, kLight},
    {0x2506, 0x2507, kLightVertical},
    {0x2508, 0x2509, kLight},
    {0x250A, 0x250B, kLightVertical},
    {0x250D, 0x250F, kDownRight},
    {0x2511, 0x2513, kDownLeft},
    {0x2515, 0x2517, kUpRight},
    {0x2519, 0x251B, kUpLeft},
    {0x251D, 0x2523, kVerticalRight},
    {0x2525, 0x252B, kVerticalLeft},
    {0x252D, 0x2533, kDownHorizontal},
    {0x2535, 0x253B, kUpHorizontal},
    {0x253D, 0x254B, kCross},
    {0x254C, 0x254D, kLight},
    {0x254E, 0x254F, kLightVertical},
    {0x256D, 0x256D, kDownRight},
    {0x256E, 0x256E, kDownLeft},
    {0x256F, 0x256F, kUpLeft},
    {0x2570, 0x2570, kUpRight},
    {0x2571, 0x2571, '/'},
    {0x2572, 0x2572, '\\'},
    {0x2573, 0x2573, 'X'},
    {0x2574, 0x2574, kLight},
    {0x2575, 0x2575, kLightVertical},
    {0x2576, 0x2576, kLight},
    {0x2577, 0x2577, kLightVertical},
    {0x2578, 0x257F, kLight},  // heavy and mixed half lines; the vertical ones below
    {0x2581, 0x2581, '_'},
    {0x2582, 0x2585, kLowerHalf},
    {0x2586, 0x258A, kFull},
    {0x258B, 0x258F, kLeftHalf},
    {0x2594, 0x2594, kUpperHalf},
    {0x2595, 0x2595, kRightHalf},
    {0x2596, 0x2597, kLowerHalf},
    {0x2598, 0x2598, kUpperHalf},
    {0x2599, 0x259F, kFull},
    {0x2010, 0x2014, '-'},
    {0x2212, 0x2212, '-'},
};

// Exceptions inside the ranges above, looked up first.
constexpr std::pair<char32_t, std::uint8_t> kSingles[] = {
    {0x2579, kLightVertical},
    {0x257B, kLightVertical},
    {0x257D, kLightVertical},
    {0x257F, kLightVertical},
    {0x259A, kMedium},
    {0x259E, kMedium},
    {0x259D, kUpperHalf},
    {0x2015, kLight},
    {0x2018, '\''},
    {0x2019, '\''},
    {0x201C, '"'},
    {0x201D, '"'},
};

constexpr bool StandInsAreOrdered() {
  for (const Stand& stand : kStandIns) {
    if (stand.first > stand.last) return false;
  }
  return true;
}
static_assert(StandInsAreOrdered(), "each range runs upwards");

// ANSI order (black, red, green, yellow, blue, magenta, cyan, white) to the
// PC's (black, blue, green, cyan, red, magenta, brown, light grey): bits 0
// and 2 change places.
constexpr std::uint8_t SwapRedBlue(int colour) {
  return static_cast<std::uint8_t>((colour & 0x0A) | ((colour & 1) << 2) | ((colour & 4) >> 2));
}
static_assert(SwapRedBlue(1) == 4 && SwapRedBlue(4) == 1 && SwapRedBlue(11) == 14);

// The sixteen colours as xterm shows them by default: a program picking a
// 256-colour or RGB colour picks it among these, so the nearest is taken in
// the terminal's terms (pure green is the bright green, not the dark one).
constexpr std::uint32_t kAnsiRgb[16] = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

constexpr std::uint8_t kDefaultForeground = 7, kDefaultBackground = 0;
constexpr int kCubeStart = 16, kGreyStart = 232;
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

}  // namespace

std::uint8_t Cp437ForTerminal(char32_t c) {
  if (c == 0) return ' ';
  if (const std::optional<unsigned char> code = Cp437Code(c)) return *code;
  for (const auto& [character, code] : kSingles) {
    if (character == c) return code;
  }
  for (const Stand& stand : kStandIns) {
    if (c >= stand.first && c <= stand.last) return stand.code;
  }
  return kFallback;
}

std::uint8_t NearestPcColour(int red, int green, int blue) {
  int best = 0;
  long bestDistance = -1;
  for (int ansi = 0; ansi < 16; ++ansi) {
    const std::uint32_t rgb = kAnsiRgb[ansi];
    const long dr = red - static_cast<int>(rgb >> 16 & 0xFF);
    const long dg = green - static_cast<int>(rgb >> 8 & 0xFF);
    const long db = blue - static_cast<int>(rgb & 0xFF);
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = ansi;
      bestDistance = distance;
    }
  }
  return SwapRedBlue(best);
}

std::uint8_t PcColourOfIndex(int index) {
  if (index < kCubeStart) return SwapRedBlue(index & 15);
  if (index >= kGreyStart) {
    const int grey = 8 + 10 * (index - kGreyStart);
    return NearestPcColour(grey, grey, grey);
  }
  const int cube = index - kCubeStart;
  return NearestPcColour(kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]);
}

std::uint8_t AnsiIndexOfPcColour(int pcColour) {
  return SwapRedBlue(pcColour & 15);
}

namespace {

std::uint8_t PcColour(const TerminalColour& colour, std::uint8_t fallback) {
  switch (colour.kind) {
    case TerminalColour::Kind::Default:
      return fallback;
    case TerminalColour::Kind::Indexed:
      return PcColourOfIndex(colour.index);
    case TerminalColour::Kind::Rgb:
      return NearestPcColour(colour.red, colour.green, colour.blue);
  }
  return fallback;
}

bool IsDarkAnsi(const TerminalColour& colour) {
  return colour.kind == TerminalColour::Kind::Default ||
         (colour.kind == TerminalColour::Kind::Indexed && colour.index < 8);
}

}  // namespace

std::uint8_t TextAttributeFor(const TerminalRendition& rendition) {
  std::uint8_t foreground = PcColour(rendition.foreground, kDefaultForeground);
  std::uint8_t background = PcColour(rendition.background, kDefaultBackground);
  if (rendition.bold && IsDarkAnsi(rendition.foreground)) foreground |= 8;
  if (rendition.reverse) std::swap(foreground, background);
  return static_cast<std::uint8_t>(foreground | (background & 7) << 4 |
                                   (rendition.blink ? 0x80 : 0));
}

}  // namespace zeb
