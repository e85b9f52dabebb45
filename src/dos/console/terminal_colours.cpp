// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_colours.h"

namespace zeb {
namespace {

// ANSI order (black, red, green, yellow, blue, magenta, cyan, white) to the
// PC's (black, blue, green, cyan, red, magenta, brown, light grey): bits 0
// and 2 change places.
constexpr std::uint8_t SwapRedBlue(int colour) {
  return static_cast<std::uint8_t>((colour & 0x0A) | ((colour & 1) << 2) | ((colour & 4) >> 2));
}
static_assert(SwapRedBlue(1) == 4 && SwapRedBlue(4) == 1 && SwapRedBlue(11) == 14);

constexpr int kCubeStart = 16, kGreyStart = 232;
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

constexpr ColourRgb XtermRgb(int index) {
  if (index >= kGreyStart) {
    const int grey = 8 + 10 * (index - kGreyStart);
    return {grey, grey, grey};
  }
  const int cube = index - kCubeStart;
  return {kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]};
}

// Distance as brightness and two colour differences (B - Y, R - Y), the
// brightness counting twice: a grey's nearest other colour is a grey, not
// a green of about its brightness.
constexpr long long Distance(const ColourRgb& a, const ColourRgb& b) {
  const auto luma = [](const ColourRgb& c) {
    return 299LL * c.red + 587LL * c.green + 114LL * c.blue;
  };
  const long long y = luma(a) - luma(b);
  const long long u = 1000LL * (a.blue - b.blue) - y;
  const long long v = 1000LL * (a.red - b.red) - y;
  return 2 * y * y + u * u + v * v;
}

constexpr std::uint8_t Nearest(const ColourRgb& colour, int besides) {
  int best = -1;
  for (int pc = 0; pc < 16; ++pc) {
    if (pc == besides || IsLight(kPageRgb[pc]) != IsLight(colour)) continue;
    if (best < 0 || Distance(colour, kPageRgb[pc]) < Distance(colour, kPageRgb[best])) best = pc;
  }
  return static_cast<std::uint8_t>(best);
}

// Each side holds at least two of the sixteen, so a colour always has a
// nearest other than the background's.
constexpr bool BothSidesHoldTwo() {
  int light = 0;
  for (const ColourRgb& colour : kPageRgb) light += IsLight(colour) ? 1 : 0;
  return light >= 2 && 16 - light >= 2;
}
static_assert(BothSidesHoldTwo());

constexpr std::array<std::uint8_t, 256> kIndexColours = [] {
  std::array<std::uint8_t, 256> table{};
  for (int index = 0; index < 256; ++index) {
    table[index] = index < kCubeStart ? SwapRedBlue(index) : Nearest(XtermRgb(index), -1);
  }
  return table;
}();
// Greys that fell to black or dark grey before the side was kept.
static_assert(kIndexColours[248] == 7 && kIndexColours[250] == 7 && kIndexColours[255] == 15);
static_assert(kIndexColours[46] == 10 && kIndexColours[226] == 14 && kIndexColours[21] == 1);

}  // namespace

ColourRgb RgbOfIndex(int index) {
  index &= 0xFF;
  return index < kCubeStart ? kPageRgb[SwapRedBlue(index)] : XtermRgb(index);
}

std::uint8_t PcColourOfIndex(int index) {
  return kIndexColours[index & 0xFF];
}

std::uint8_t NearestPcColour(int red, int green, int blue) {
  return Nearest(ColourRgb{red, green, blue}, -1);
}

std::uint8_t NearestPcColourBesides(const ColourRgb& colour, int besides) {
  return Nearest(colour, besides);
}

std::uint8_t AnsiIndexOfPcColour(int pcColour) {
  return SwapRedBlue(pcColour & 15);
}

}  // namespace zeb
