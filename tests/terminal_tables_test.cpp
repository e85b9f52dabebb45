// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's tables: Unicode to code page 437, terminal colours and
// renditions to text attributes, PC keys to the bytes a terminal sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/console/terminal_cells.h"
#include "dos/console/terminal_screen.h"
#include "pc/input/key_table.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

struct GlyphCase {
  char32_t unicode;
  std::uint8_t cp437;
};

TEST(TerminalGlyphs, UnicodeLandsOnItsCodePage437Glyph) {
  const std::vector<GlyphCase> cases = {
      {U'A', 'A'},  {U' ', ' '},  {0, ' '},      // an empty cell
      {U'é', 0x82}, {U'ß', 0xE1}, {U'π', 0xE3},  // the upper half
      {U'─', 0xC4}, {U'│', 0xB3}, {U'╔', 0xC9},  // its own box drawing
      {U'█', 0xDB}, {U'░', 0xB0}, {U'▀', 0xDF},  // and blocks
      {U'═', 0xCD}, {U'║', 0xBA}, {U'▲', 0x1E},  // double lines and triangles: their own
      {U'☺', 0x01}, {U'•', 0x07}, {U'⌂', 0x7F},  // graphic forms of controls
      {U'━', 0xC4}, {U'┃', 0xB3}, {U'┏', 0xDA},  // heavy lines as light ones
      {U'╭', 0xDA}, {U'╮', 0xBF}, {U'╯', 0xD9},  // rounded corners
      {U'╰', 0xC0}, {U'┄', 0xC4}, {U'┊', 0xB3},  // dashed lines
      {U'╋', 0xC5}, {U'┣', 0xC3}, {U'┫', 0xB4},  // heavy tees and cross
      {U'▁', '_'},  {U'▃', 0xDC}, {U'▇', 0xDB},  // eighths of a block
      {U'▎', 0xDD}, {U'▕', 0xDE}, {U'▚', 0xB1},  // and quadrants
      {U'▝', 0xDF}, {U'╹', 0xB3}, {U'╸', 0xC4},  // half lines
      {U'‘', '\''}, {U'”', '"'},  {U'—', '-'},   // typography
      {U'−', '-'},  {U'―', 0xC4},                // minus, horizontal bar
      {U'中', '?'}, {U'😀', '?'},  {U'⠿', '?'},   // the fallback
  };
  for (const GlyphCase& c : cases) {
    EXPECT_EQ(Cp437ForTerminal(c.unicode), c.cp437) << "U+" << std::hex << int(c.unicode);
  }
}

using Kind = TerminalColour::Kind;
TerminalColour Indexed(int index) {
  return TerminalColour{Kind::Indexed, static_cast<std::uint8_t>(index)};
}
TerminalColour Rgb(int r, int g, int b) {
  return TerminalColour{Kind::Rgb, 0, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                        static_cast<std::uint8_t>(b)};
}

TEST(TerminalColours, TheSixteenAnsiColoursAreThePcsInItsOrder) {
  // black red green yellow blue magenta cyan white, then the bright ones
  const std::vector<int> pc = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int ansi = 0; ansi < 16; ++ansi) {
    EXPECT_EQ(PcColourOfIndex(ansi), pc[ansi]) << ansi;
    EXPECT_EQ(AnsiIndexOfPcColour(pc[ansi]), ansi) << ansi;
  }
}

struct NearestCase {
  int index;  // of the 256-colour set
  int pc;
};

// The nearest of the page's own colours (#AA0000 is nearer pure red than
// #FF5555 is), on the colour's side of light and dark.
TEST(TerminalColours, TheOthersTakeTheNearestOfTheSixteen) {
  const std::vector<NearestCase> cases = {
      {16, 0},  {231, 15}, {196, 4}, {46, 10},  {21, 1},  {226, 14}, {201, 5},  {51, 11},
      {232, 0}, {243, 8},  {250, 7}, {255, 15}, {248, 7}, {130, 6},  {208, 12}, {39, 11},
  };
  for (const NearestCase& c : cases) EXPECT_EQ(PcColourOfIndex(c.index), c.pc) << c.index;
  EXPECT_EQ(NearestPcColour(0xCD, 0xCD, 0x00), 14);  // a light yellow, not the dark brown
  EXPECT_EQ(NearestPcColour(250, 240, 230), 15);
  EXPECT_EQ(NearestPcColour(10, 10, 160), 1);
  EXPECT_EQ(NearestPcColour(90, 250, 90), 10);
}

struct RenditionCase {
  const char* what;
  TerminalRendition rendition;
  std::uint8_t attribute;
};

TEST(TerminalColours, RenditionsBecomeTextAttributes) {
  const TerminalColour none{};
  const std::vector<RenditionCase> cases = {
      {"defaults", {none, none}, 0x07},
      {"red", {Indexed(1), none}, 0x04},
      {"bold brightens the dark eight", {Indexed(1), none, true}, 0x0C},
      {"bold default is white", {none, none, true}, 0x0F},
      {"bold leaves a bright colour", {Indexed(9), none, true}, 0x0C},
      {"bold leaves 256 colours", {Indexed(88), none, true}, 0x04},
      {"blue on cyan", {Indexed(4), Indexed(6)}, 0x31},
      {"bright background", {Indexed(7), Indexed(12)}, 0x97},
      {"reverse", {none, none, false, false, true}, 0x70},
      {"reverse yellow on blue", {Indexed(3), Indexed(4), false, false, true}, 0x61},
      {"blink", {Indexed(2), none, false, true}, 0x82},
      {"rgb", {Rgb(255, 255, 85), Rgb(0, 0, 170)}, 0x1E},
  };
  for (const RenditionCase& c : cases) {
    EXPECT_EQ(TextAttributeFor(c.rendition), c.attribute) << c.what;
  }
}

// What the terminal sends for keys, captured from its output.
class KeyBytes {
 public:
  KeyBytes() : terminal_([this](std::string_view bytes) { sent_ += bytes; }) {}
  std::string For(const KeyEvent& key) {
    sent_.clear();
    terminal_.Key(key);
    return sent_;
  }
  std::string ForPaste(std::string_view text) {
    sent_.clear();
    terminal_.Paste(text);
    return sent_;
  }
  void ProgramWrites(std::string_view bytes) { terminal_.Write(bytes); }

 private:
  std::string sent_;
  TerminalScreen terminal_;
};

struct KeyCase {
  const char* name;
  std::string bytes;
};

TEST(TerminalKeys, PcKeysBecomeTheSequencesOfATerminal) {
  const std::vector<KeyCase> cases = {
      {"a", "a"},
      {"shift+a", "A"},
      {"ctrl+c", "\x03"},
      {"ctrl+m", "\x0d"},
      {"ctrl+z", "\x1a"},
      {"ctrl+backslash", "\x1c"},
      {"ctrl+lbracket", "\x1b"},
      {"ctrl+slash", "\x1f"},
      {"alt+period", "\x1b."},
      {"backslash", "\\"},
      {"alt+x", "\x1bx"},
      {"alt+shift+x", "\x1bX"},
      {"alt+1",
       "\x1b"
       "1"},
      {"alt+0",
       "\x1b"
       "0"},
      {"ctrl+space", std::string(1, '\0')},
      {"space", " "},
      {"enter", "\r"},
      {"kpenter", "\r"},
      {"tab", "\t"},
      {"shift+tab", "\x1b[Z"},
      {"backspace", "\x7f"},
      {"escape", "\x1b"},
      {"up", "\x1b[A"},
      {"down", "\x1b[B"},
      {"right", "\x1b[C"},
      {"left", "\x1b[D"},
      {"ctrl+left", "\x1b[1;5D"},
      {"ctrl+up", "\x1b[1;5A"},
      {"shift+right", "\x1b[1;2C"},
      {"home", "\x1b[H"},
      {"end", "\x1b[F"},
      {"ctrl+home", "\x1b[1;5H"},
      {"insert", "\x1b[2~"},
      {"delete", "\x1b[3~"},
      {"pgup", "\x1b[5~"},
      {"pgdn", "\x1b[6~"},
      {"ctrl+pgdn", "\x1b[6;5~"},
      {"f1", "\x1bOP"},
      {"f4", "\x1bOS"},
      {"f5", "\x1b[15~"},
      {"f10", "\x1b[21~"},
      {"f11", "\x1b[23~"},
      {"f12", "\x1b[24~"},
      {"shift+f1", "\x1b[1;2P"},
      {"ctrl+f5", "\x1b[15;5~"},
      {"alt+f12", "\x1b[24;3~"},
  };
  KeyBytes terminal;
  for (const KeyCase& c : cases) {
    const std::optional<KeyEvent> key = KeyForName(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(terminal.For(*key), c.bytes) << c.name;
  }
  EXPECT_EQ(terminal.For(TypedCharacter('\x82')), "é") << "typed text goes as UTF-8";
  EXPECT_EQ(terminal.For(TypedCharacter('\r')), "\r");
  EXPECT_EQ(terminal.For(TypedCharacter('\n')), "\n");
}

// What xterm (379, Debian 12's, TERM=xterm-256color, UTF-8, its default
// resources) sent for each key, recorded by scripts/record-xterm-keys; the
// Alt keys as with its metaSendsEscape, the form readline and editors read
// (by default xterm sets the eighth bit instead). Alt+Enter is the window's
// own (full screen), as in xterm; Pause sends nothing in either.
TEST(TerminalKeys, KeysSendWhatXtermSends) {
  const std::vector<KeyCase> cases = {
      {"enter", "\x0d"},
      {"shift+enter", "\x0d"},
      {"ctrl+enter", "\x0d"},
      {"kpenter", "\x0d"},
      {"backspace", "\x7f"},
      {"shift+backspace", "\x7f"},
      {"ctrl+backspace", "\x08"},
      {"alt+backspace", "\x1b\x7f"},  // metaSendsEscape
      {"tab", "\x09"},
      {"shift+tab", "\x1b[Z"},
      {"ctrl+tab", "\x09"},
      {"escape", "\x1b"},
      {"ctrl+2", std::string(1, '\0')},
      {"ctrl+3", "\x1b"},
      {"ctrl+4", "\x1c"},
      {"ctrl+5", "\x1d"},
      {"ctrl+6", "\x1e"},
      {"ctrl+7", "\x1f"},
      {"ctrl+8", "\x7f"},
      {"ctrl+space", std::string(1, '\0')},
      {"ctrl+a", "\x01"},
      {"ctrl+c", "\x03"},
      {"ctrl+z", "\x1a"},
      {"ctrl+backslash", "\x1c"},
      {"ctrl+lbracket", "\x1b"},
      {"ctrl+rbracket", "\x1d"},
      {"ctrl+slash", "\x1f"},
      {"ctrl+minus", "-"},
      {"alt+x", "\x1bx"},        // metaSendsEscape
      {"alt+shift+x", "\x1bX"},  // metaSendsEscape
      {"alt+1",
       "\x1b"
       "1"},                    // metaSendsEscape
      {"alt+period", "\x1b."},  // metaSendsEscape
      {"up", "\x1b[A"},
      {"down", "\x1b[B"},
      {"left", "\x1b[D"},
      {"right", "\x1b[C"},
      {"shift+up", "\x1b[1;2A"},
      {"ctrl+left", "\x1b[1;5D"},
      {"alt+up", "\x1b[1;3A"},  // metaSendsEscape
      {"home", "\x1b[H"},
      {"end", "\x1b[F"},
      {"ctrl+home", "\x1b[1;5H"},
      {"shift+end", "\x1b[1;2F"},
      {"insert", "\x1b[2~"},
      {"delete", "\x1b[3~"},
      {"ctrl+delete", "\x1b[3;5~"},
      {"shift+delete", "\x1b[3;2~"},
      {"pgup", "\x1b[5~"},
      {"pgdn", "\x1b[6~"},
      {"ctrl+pgup", "\x1b[5;5~"},
      {"f1", "\x1bOP"},
      {"f2", "\x1bOQ"},
      {"f3", "\x1bOR"},
      {"f4", "\x1bOS"},
      {"f5", "\x1b[15~"},
      {"f6", "\x1b[17~"},
      {"f7", "\x1b[18~"},
      {"f8", "\x1b[19~"},
      {"f9", "\x1b[20~"},
      {"f10", "\x1b[21~"},
      {"f11", "\x1b[23~"},
      {"f12", "\x1b[24~"},
      {"shift+f1", "\x1b[1;2P"},
      {"ctrl+f1", "\x1b[1;5P"},
      {"alt+f1", "\x1b[1;3P"},  // metaSendsEscape
      {"shift+f5", "\x1b[15;2~"},
      {"ctrl+f5", "\x1b[15;5~"},
      {"alt+f12", "\x1b[24;3~"},  // metaSendsEscape
      {"menu", "\x1b[29~"},
      {"kpplus", "+"},
      {"kpminus", "-"},
      {"kpmultiply", "*"},
      {"kpdivide", "/"},
  };
  KeyBytes terminal;
  for (const KeyCase& c : cases) {
    const std::optional<KeyEvent> key = KeyForName(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(terminal.For(*key), c.bytes) << c.name;
  }
}

TEST(TerminalKeys, TheProgramsModesChangeTheSequences) {
  KeyBytes terminal;
  terminal.ProgramWrites("\x1b[?1h");  // application cursor keys, as less and vi ask
  EXPECT_EQ(terminal.For(*KeyForName("up")), "\x1bOA");
  EXPECT_EQ(terminal.For(*KeyForName("home")), "\x1bOH");
  EXPECT_EQ(terminal.ForPaste("one\ntwo\r\n"), "one\rtwo\r");
  terminal.ProgramWrites("\x1b[?2004h");  // bracketed paste
  EXPECT_EQ(terminal.ForPaste("x"), "\x1b[200~x\x1b[201~");
}

}  // namespace
}  // namespace zeb
