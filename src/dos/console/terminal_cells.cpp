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
    // DEC special graphics that code page 437 draws in other forms: the
    // diamond as the card suit, the slanted comparisons as the upright ones,
    // and the scan lines above the middle one (5, which is U+2500) as the
    // middle line, those below it as the underline.
    {0x25C6, 0x04},
    {0x2A7D, 0xF3},
    {0x2A7E, 0xF2},
    {0x23BA, kLight},
    {0x23BB, kLight},
    {0x23BC, '_'},
    {0x23BD, '_'},
};

constexpr bool StandInsAreOrdered() {
  for (const Stand& stand : kStandIns) {
    if (stand.first > stand.last) return false;
  }
  return true;
}
static_assert(StandInsAreOrdered(), "each range runs upwards");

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

namespace {

constexpr std::uint8_t kDefaultForeground = 7, kDefaultBackground = 0;
constexpr std::uint8_t kBright = 8;

// A colour on the page and the colour it was meant to be: when the page's
// colour must give way, the next nearest to that is taken.
struct Ink {
  std::uint8_t pc;
  ColourRgb meant;
  bool isDefault;
};

Ink InkOf(const TerminalColour& colour, std::uint8_t fallback) {
  switch (colour.kind) {
    case TerminalColour::Kind::Default:
      break;
    case TerminalColour::Kind::Indexed:
      return {PcColourOfIndex(colour.index), RgbOfIndex(colour.index), false};
    case TerminalColour::Kind::Rgb: {
      const ColourRgb meant{colour.red, colour.green, colour.blue};
      return {NearestPcColour(meant.red, meant.green, meant.blue), meant, false};
    }
  }
  return {fallback, kPageRgb[fallback], true};
}

void Become(Ink& ink, std::uint8_t pc) {
  ink.pc = pc;
  ink.meant = kPageRgb[pc];
}

// The darker form of a PC colour: a bright one's dark half, light grey's
// dark grey, dark grey's black; the other dark colours are dark already.
std::uint8_t Darker(std::uint8_t pc) {
  if (pc == 7) return 8;
  return pc >= kBright ? pc - kBright : pc;
}

bool IsDarkAnsi(const TerminalColour& colour) {
  return colour.kind == TerminalColour::Kind::Default ||
         (colour.kind == TerminalColour::Kind::Indexed && colour.index < 8);
}

// Italic, underline and strike: the default colour takes the rendition's
// own, a dark colour its bright form.
void MarkRendition(const TerminalRendition& rendition, Ink& ink) {
  const std::uint8_t own = rendition.italic      ? kItalicColour
                           : rendition.underline ? kUnderlineColour
                           : rendition.strike    ? kStrikeColour
                                                 : kDefaultForeground;
  if (own == kDefaultForeground) return;
  if (ink.isDefault) {
    Become(ink, own);
  } else if (ink.pc < kBright) {
    Become(ink, ink.pc | kBright);
  }
}

}  // namespace

std::uint8_t TextAttributeFor(const TerminalRendition& rendition) {
  Ink foreground = InkOf(rendition.foreground, kDefaultForeground);
  Ink background = InkOf(rendition.background, kDefaultBackground);
  const bool sameColour = foreground.meant == background.meant;
  MarkRendition(rendition, foreground);
  if (rendition.bold && IsDarkAnsi(rendition.foreground))
    Become(foreground, foreground.pc | kBright);
  if (rendition.dim) Become(foreground, Darker(foreground.pc));
  if (rendition.reverse) std::swap(foreground, background);
  if (rendition.blink) Become(background, background.pc ^ kBright);
  if (rendition.conceal) {
    foreground = background;
  } else if (!sameColour && foreground.pc == background.pc) {
    foreground.pc = NearestPcColourBesides(foreground.meant, background.pc);
  }
  return static_cast<std::uint8_t>(foreground.pc | background.pc << 4);
}

}  // namespace zeb
