// SPDX-License-Identifier: GPL-2.0-or-later
// Whatever a program prints, the terminal of the text page survives it and
// shows the same page however the output was cut between reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/console/terminal_screen.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

// A control sequence with `count` parameters of `value`, ended by `final`.
std::string Sequence(int count, std::string_view value, char final, std::string_view leader = "",
                     char separator = ';') {
  std::string text = "\x1b[" + std::string(leader);
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += separator;
    text += value;
  }
  return text + final;
}

struct Page {
  Page() : terminal([](std::string_view) {}) { terminal.Load(pc.machine); }
  void Print(std::string_view bytes, std::size_t piece = std::string_view::npos) {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      terminal.Write(bytes.substr(at, piece));
      terminal.Show(pc.machine);
    }
  }
  std::string Row(int row) const { return pc.TextRow(row); }

  test::TestPc pc;
  TerminalScreen terminal;
};

struct HostileCase {
  const char* what;
  std::string output;
};

// Outputs that crashed libvterm 0.1.4 (each once it gets a 17th parameter),
// whole and cut at every byte.
TEST(TerminalOutput, ControlSequencesWithTooManyParametersAreSurvived) {
  const std::vector<HostileCase> cases = {
      {"rendition, 17 parameters", Sequence(17, "1", 'm')},
      {"cursor position, 17", Sequence(17, "1", 'H')},
      {"erase, 17", Sequence(17, "2", 'J')},
      {"erase in line, 17", Sequence(17, "", 'K')},
      {"scroll region, 40", Sequence(40, "1", 'r')},
      {"cursor up, 300", Sequence(300, "9", 'A')},
      {"empty parameters only", Sequence(64, "", 'm')},
      {"colon separated", Sequence(20, "38", 'm', "", ':')},
      {"private mode with a leader", Sequence(18, "1049", 'h', "?")},
      {"an unknown final", Sequence(17, "7", 'z')},
      {"controls inside", "\x1b[1;1;1;1;1;1;1;1\r;1;1;1;1;1;1;1;1\a;1;1;1m"},
      {"a sequence inside a string", "\x1b]0;\x1b[" + std::string(30, ';') + "m"},
      {"never ended", Sequence(5000, "1", ';')},
      {"upper-half bytes between ESC and [", "\x1b\xff[" + std::string(19, ';') + "m"},
      {"REP after a glyph of no width (libvterm loops)", "\xcc\x81\x1b[5b\x1b[99999b"},
      {"REP before any character", "\x1b[3b"},
      {"REP of ; after a sequence broken off", ";\x1b[\x1b[51b"},
      {"an intermediate between ESC and [", "\x1b*[" + std::string(19, ';') + "m"},
      {"a C1 control in UTF-8 at the left edge", "\r\xc2\x94\xc2\x9b"},
  };
  for (const HostileCase& c : cases) {
    for (const std::size_t piece : {std::string_view::npos, std::size_t{1}, std::size_t{7}}) {
      Page page;
      page.Print(c.output + "\x1b[0m\r\nsurvived", piece);
      EXPECT_NE(page.pc.TextRows()[page.pc.machine.CursorRow() - 1].find("survived"),
                std::string::npos)
          << c.what << ", pieces of " << piece;
    }
  }
}

// The parameters past the sixteenth are dropped; the sixteen act.
TEST(TerminalOutput, TheFirstSixteenParametersStillAct) {
  Page page;
  page.Print("\x1b[0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;31;32;44mX\x1b[0m");
  EXPECT_EQ(page.Row(1)[0], 'X');
  EXPECT_EQ(page.pc.machine.Text().At(1, 1).attribute, 0x04) << "red on black: 32 and 44 dropped";
  page.Print("\x1b[" + std::string(20, ';') + "3;5HY");
  EXPECT_EQ(page.pc.machine.Text().At(1, 1).character, 'Y') << "the position was dropped too";
}

// REP repeats the last character, as many times as asked and a line holds.
TEST(TerminalOutput, RepeatsTheLastCharacter) {
  const struct {
    std::string output;
    std::string row;
  } cases[] = {
      {"ab\x1b[3bc", "abbbbc"},
      {"a\x1b[b", "aa"},
      {"a\x1b[0b", "aa"},
      {"\xe2\x94\x80\x1b[2b", "\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80"},  // a line drawing character
      {"a\x1b[\r2b", "aa"},                                             // the CR acts first
      {"a\x1b[?2b", "a"},                                               // with a leader: no REP
      {"x\x1b[1000b" + std::string(1, '!'), std::string(80, 'x')},      // at most a line
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {std::string_view::npos, std::size_t{1}}) {
      Page page;
      page.Print(c.output, piece);
      EXPECT_EQ(page.Row(1).substr(0, c.row.size()), c.row) << c.output;
    }
  }
}

// The text page has no double-size lines: a line asked to be one stays as it
// was, however the output was cut (the cursor past the half-width line's end).
TEST(TerminalOutput, ALineStaysOfSingleSize) {
  for (const char* size : {"3", "4", "6"}) {
    const std::string output = std::string("\t\t\t\t\t6\x1b#") + size + "x";
    Page whole, cut;
    whole.Print(output);
    cut.Print(output, 1);
    EXPECT_EQ(whole.Row(1), cut.Row(1)) << size;
    EXPECT_EQ(whole.Row(1).substr(40, 2), "6x") << size;
    EXPECT_EQ(whole.pc.machine.CursorColumn(), cut.pc.machine.CursorColumn()) << size;
  }
}

// A character cut between two reads shows as the same glyph as when it comes
// whole, and so does a broken one.
TEST(TerminalOutput, ACharacterCutBetweenReadsShowsAsWhenItCameWhole) {
  const std::vector<std::string> outputs = {
      "caf\xc3\xa9!",              // é
      "\xe2\x94\x80\xe2\x94\x82",  // box drawing, three bytes each
      "\xfc\x65",                  // a six-byte lead broken by a letter
      "a\xf0\x9f\x98\x80z",        // four bytes
      "\xc3\xc3\xa9\x80x",         // broken, then whole, then a stray continuation
      std::string("#\xfc\0m", 4),  // broken off by a control: found by the fuzzer
      "4\xeb\nl",
      "\xe2\x94\x1b[1mx",  // broken off by a control sequence
      ")\r\xcc\x8f",       // a combining character with nothing to combine with
      "\xcc\x81\n6",
      "L\x1b[jjjjjjj\n\n\xd9\x9b\n\nj",            // at the edge of other damage
      "\rl" + std::string(78, 'x') + ")\xcc\x81",  // after the last column
      "\x1b(0;\xf4[?9h",  // line drawing letters after a character: found by the fuzzer
      "\x1b(0q\xc3\xa9qx\x1b(B",
      "\n\x1b\xf4\xf4(0;\xbe\xbe\xbe\xbe"
      "e",  // and after bytes that start no character
      "\x1b(0q\xffq\xfeq",
  };
  for (const std::string& output : outputs) {
    Page whole;
    whole.Print(output);
    for (std::size_t piece = 1; piece < output.size(); ++piece) {
      Page cut;
      cut.Print(output, piece);
      EXPECT_EQ(cut.Row(1), whole.Row(1)) << "pieces of " << piece;
      EXPECT_EQ(cut.pc.machine.CursorColumn(), whole.pc.machine.CursorColumn());
    }
  }
}

}  // namespace
}  // namespace zeb
