// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a terminal's cells land on the PC's text page: characters through code
// page 437, colours and renditions as the 16 text attributes.
#include <cstdint>

#include "dos/console/terminal_colours.h"

namespace zeb {

struct TerminalRendition {
  TerminalColour foreground, background;
  bool bold = false, blink = false, reverse = false;
  bool underline = false, italic = false, strike = false, dim = false, conceal = false;
};

// The colours that stand for renditions the page cannot draw, as the Linux
// console's "underline" and "italic" colours do: text of the default colour
// takes them; text of a dark colour of its own takes its bright form.
inline constexpr std::uint8_t kUnderlineColour = 3;  // cyan
inline constexpr std::uint8_t kItalicColour = 2;     // green
inline constexpr std::uint8_t kStrikeColour = 5;     // magenta

// The code page 437 character that shows `c`: its own glyph, a close one for
// box drawing, block and line characters it lacks, or '?'.
std::uint8_t Cp437ForTerminal(char32_t c);

// The text attribute with bright backgrounds (TextBit7::BrightBackground):
// foreground in bits 0-3, background in bits 4-7. Default colours are light
// grey on black; bold brightens the eight dark colours as terminals do; dim
// darkens; italic, underline and strike take their colours (italic first,
// then underline, then strike); reverse swaps the two; blink, which cannot
// blink beside bright backgrounds, toggles the background's intensity as on
// the Linux console; concealed text is drawn in its background. Two
// different colours never show as one: a foreground that would takes the
// next nearest colour on its side.
std::uint8_t TextAttributeFor(const TerminalRendition& rendition);

}  // namespace zeb
