// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a terminal's cells land on the PC's text page: characters through code
// page 437, colours and renditions as the 16 text attributes.
#include <cstdint>

namespace zeb {

// A cell's colour as a terminal knows it.
struct TerminalColour {
  enum class Kind { Default, Indexed, Rgb };
  Kind kind = Kind::Default;
  std::uint8_t index = 0;  // Indexed: 0-15 the ANSI colours, 16-255 the 256-colour set
  std::uint8_t red = 0, green = 0, blue = 0;  // Rgb
};

struct TerminalRendition {
  TerminalColour foreground, background;
  bool bold = false, blink = false, reverse = false;
};

// The code page 437 character that shows `c`: its own glyph, a close one for
// box drawing, block and line characters it lacks, or '?'.
std::uint8_t Cp437ForTerminal(char32_t c);

// The PC colour (0-15) nearest to a colour of the 256-colour set.
std::uint8_t PcColourOfIndex(int index);
// The PC colour (0-15) nearest to an RGB colour, among the sixteen as a
// terminal shows them.
std::uint8_t NearestPcColour(int red, int green, int blue);
// The ANSI colour index (0-15) of a PC colour; the inverse of the first 16.
std::uint8_t AnsiIndexOfPcColour(int pcColour);

// The text attribute: foreground in bits 0-3, background (dark half only) in
// bits 4-6, blink in bit 7. Default colours are light grey on black; bold
// brightens the eight dark colours as terminals do; reverse swaps the two.
std::uint8_t TextAttributeFor(const TerminalRendition& rendition);

}  // namespace zeb
