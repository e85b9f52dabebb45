// SPDX-License-Identifier: GPL-2.0-or-later
// Terminal input a program left unread, back as PC keys, and where the
// terminal's echo of it began on the page.
#include "dos/console/type_ahead.h"

#include <gtest/gtest.h>

#include <string>

namespace zeb {
namespace {

// Keys as text: the character, or <scan> for an extended key.
std::string Shown(const std::vector<KeyEvent>& keys) {
  std::string text;
  for (const KeyEvent& key : keys) {
    text += key.ascii != 0 ? std::string(1, static_cast<char>(key.ascii))
                           : "<" + std::to_string(key.scan) + ">";
  }
  return text;
}

TEST(TypeAhead, TerminalInputBecomesThePromptsKeys) {
  const struct {
    std::string_view input, keys;
  } cases[] = {
      {"dir\n", "dir\r"},
      {"a\rb\tc", "a\rb\tc"},
      {"ab\x7f", "ab\b"},
      {"x\x1b[Ay\x1bOPz", "xyz"},              // cursor and function keys dropped
      {"\x1b[200~pasted\x1b[201~", "pasted"},  // bracketed paste marks
      {"\x1b", "\x1b"},                        // Escape alone
      {"\x01\x04q", "q"},                      // control characters
      {"\xc3\xa9t\xc3\xa9", "\x82t\x82"},      // UTF-8 in code page 437
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(TypeAheadKeys(c.input)), c.keys) << c.input;
  }
}

TEST(TypeAhead, TheEchoIsTheLineDisciplines) {
  const struct {
    std::string_view input, echo;
  } cases[] = {
      {"dir\n", "dir\r\n"}, {"a\rb", "a\r\nb"}, {"\x01z", "^Az"}, {"\x7f", "^?"}, {"\tx", "\tx"},
  };
  for (const auto& c : cases) EXPECT_EQ(EchoOf(c.input), c.echo) << c.input;
}

TEST(TypeAhead, TheEchoIsFoundAtTheEndOfTheOutputOnly) {
  using P = CellPosition;
  const struct {
    const char* what;
    std::vector<std::pair<P, std::string>> passes;
    std::string echo;
    P end;
    std::optional<P> start;
  } cases[] = {
      {"a pass of its own", {{{0, 0}, "out\r\n"}, {{1, 0}, "dir\r\n"}}, "dir\r\n", {2, 0}, P{1, 0}},
      {"over passes", {{{0, 3}, "ab"}, {{0, 5}, "c\r\nd"}}, "abc\r\nd", {1, 1}, P{0, 3}},
      {"scrolled at the bottom", {{{24, 0}, "x\r\ny"}}, "x\r\ny", {24, 1}, P{23, 0}},
      {"output after it", {{{1, 0}, "dir\r\n"}, {{2, 0}, "more"}}, "dir\r\n", {2, 4}, std::nullopt},
      {"begun inside a pass", {{{1, 0}, "outdir\r\n"}}, "dir\r\n", {2, 0}, std::nullopt},
      {"wrapped", {{{0, 78}, "abcd"}}, "abcd", {1, 2}, std::nullopt},
      {"cursor moved since", {{{1, 0}, "dir"}}, "dir", {5, 0}, std::nullopt},
      {"nothing echoed", {{{1, 0}, "dir"}}, "", {1, 3}, std::nullopt},
  };
  for (const auto& c : cases) {
    OutputTrail trail;
    for (const auto& [cursor, output] : c.passes) trail.Add(cursor, output);
    EXPECT_EQ(trail.EchoStart(c.echo, c.end), c.start) << c.what;
  }
}

}  // namespace
}  // namespace zeb
