// SPDX-License-Identifier: GPL-2.0-or-later
// FIND, SORT, MORE and CHOICE on fed text: their switches, their messages
// and what they write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <variant>
#include <vector>

#include "dos/shell/line_source.h"
#include "dos/shell/tools/choice_keys.h"
#include "dos/shell/tools/find_tool.h"
#include "dos/shell/tools/more_pager.h"
#include "dos/shell/tools/sort_tool.h"

namespace zeb {
namespace {

// What a tool wrote, a string per line ("|" marks where a row ended
// without a line end, e.g. before "-- More --").
struct Written : TextOutput {
  void Write(std::string_view text) override { current += text; }
  void EndLine() override {
    lines.push_back(current);
    current.clear();
  }
  std::vector<std::string> lines;
  std::string current;
};

constexpr std::string_view kText =
    "apple pie\r\nBanana split\r\nCherry\r\napple TART\r\n\x1a"
    "after the mark\r\n";

struct FindCase {
  const char* line;
  const char* name;  // "" for standard input
  std::vector<std::string> shown;
  std::size_t matched;
};

TEST(FindTool, ShowsCountsAndNumbersLinesAsDosFind) {
  const std::vector<FindCase> cases = {
      {R"("apple")", "", {"apple pie", "apple TART"}, 2},
      {R"("APPLE")", "", {}, 0},
      {R"(/I "APPLE")", "", {"apple pie", "apple TART"}, 2},
      {R"(/v "apple")", "", {"Banana split", "Cherry"}, 2},
      {R"(/N "an")", "", {"[2]Banana split"}, 1},
      {R"(/C "a")", "", {"3"}, 3},
      {R"(/C /V "a")", "", {"1"}, 1},
      {R"("apple" /C)", "fruit.txt", {"", "---------- FRUIT.TXT: 2"}, 2},
      {R"("Cherry")", "fruit.txt", {"", "---------- FRUIT.TXT", "Cherry"}, 1},
      // Nothing holds "": FIND /V "" is how DOS users showed every line.
      {R"("")", "", {}, 0},
      {R"(/V "")", "", {"apple pie", "Banana split", "Cherry", "apple TART"}, 4},
      // A space inside the quotes is part of the string; "" is a quote.
      {R"("e p")", "", {"apple pie"}, 1},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseFind(c.line);
    ASSERT_TRUE(std::holds_alternative<FindOptions>(parsed));
    TextLines in{std::string(kText)};
    Written out;
    EXPECT_EQ(FindLines(std::get<FindOptions>(parsed), in, c.name, out), c.matched);
    EXPECT_EQ(out.lines, c.shown);
  }
}

TEST(FindTool, ReadsItsStringAndFilesAndRefusesTheRest) {
  const auto quoted = ParseFind(R"(/i "say ""hi"" now" A.TXT b.txt)");
  ASSERT_TRUE(std::holds_alternative<FindOptions>(quoted));
  const FindOptions& options = std::get<FindOptions>(quoted);
  EXPECT_EQ(options.text, R"(say "hi" now)");
  EXPECT_EQ(options.files, (std::vector<std::string>{"A.TXT", "b.txt"}));
  EXPECT_EQ(options.letters, LetterCase::Ignored);

  const std::vector<std::pair<const char*, const char*>> wrong = {
      {"", "FIND: Parameter format not correct"},
      {"apple", "FIND: Parameter format not correct"},
      {R"("apple)", "FIND: Parameter format not correct"},
      {"/C", "FIND: Parameter format not correct"},
      {R"(/X "apple")", "FIND: Invalid switch"},
      {R"(/CV "apple")", "FIND: Invalid switch"},
  };
  for (const auto& [line, message] : wrong) {
    SCOPED_TRACE(line);
    const auto parsed = ParseFind(line);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), message);
  }
}

struct SortCase {
  const char* line;
  const char* text;
  std::vector<std::string> sorted;
};

TEST(SortTool, OrdersLinesIgnoringCaseFromItsColumn) {
  const std::vector<SortCase> cases = {
      {"", "pear\r\nApple\r\nbanana\r\n", {"Apple", "banana", "pear"}},
      {"/R", "pear\r\nApple\r\nbanana\r\n", {"pear", "banana", "Apple"}},
      // Lines equal but for case keep their order.
      {"", "b\r\nB\r\na\r\nA\r\n", {"a", "A", "b", "B"}},
      {"/r", "b\r\nB\r\na\r\nA\r\n", {"b", "B", "a", "A"}},
      {"/+3", "zzc\r\naab\r\nmma\r\n", {"mma", "aab", "zzc"}},
      // A line shorter than the column sorts first, as an empty key.
      {"/+3", "zzc\r\nq\r\nmma\r\n", {"q", "mma", "zzc"}},
      {"", "b\r\n\r\na\r\n\x1az\r\n", {"", "a", "b"}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseSort(c.line);
    ASSERT_TRUE(std::holds_alternative<SortOptions>(parsed));
    TextLines in{c.text};
    Written out;
    EXPECT_EQ(SortLines(std::get<SortOptions>(parsed), in, out), SortResult::Sorted);
    EXPECT_EQ(out.lines, c.sorted);
  }
  const std::vector<std::pair<const char*, const char*>> wrong = {
      {"/+0", "Invalid parameter"},
      {"/+x", "Invalid parameter"},
      {"/Q", "Invalid switch"},
      {"A.TXT B.TXT", "Too many parameters"},
  };
  for (const auto& [line, message] : wrong) {
    SCOPED_TRACE(line);
    const auto parsed = ParseSort(line);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), message);
  }
}

// Endless input: SORT stops reading at its bound and writes nothing.
class Endless : public LineSource {
 public:
  std::optional<std::string> NextLine() override {
    ++read;
    return std::string(100, 'x');
  }
  void Restart() override {}
  std::size_t read = 0;
};

TEST(SortTool, SaysInsufficientMemoryPastItsBoundAndStopsReading) {
  Endless in;
  Written out;
  EXPECT_EQ(SortLines(SortOptions{}, in, out), SortResult::OutOfMemory);
  EXPECT_TRUE(out.lines.empty());
  EXPECT_EQ(in.read, kSortMemory / 102 + 1);

  // Just at the bound it still sorts: 3 lines of 8 bytes with their CR LF.
  TextLines fits{"cccccc\r\nbbbbbb\r\naaaaaa\r\n"};
  EXPECT_EQ(SortLines(SortOptions{}, fits, out, 24), SortResult::Sorted);
  TextLines over{"cccccc\r\nbbbbbb\r\naaaaaaa\r\n"};
  EXPECT_EQ(SortLines(SortOptions{}, over, out, 24), SortResult::OutOfMemory);
}

TEST(MorePager, StopsAtEachFullScreenAndWrapsLongLines) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  TextLines in{text};
  Written out;
  int waits = 0;
  const auto wait = [&] {
    ++waits;
    out.current += "|";  // where the key was waited for
    return KeyAnswer::Go;
  };
  EXPECT_EQ(PageLines(in, out, wait, {5, 10}), KeyAnswer::Go);
  // Four rows, then the prompt on the fifth; no prompt after the last line.
  ASSERT_EQ(out.lines.size(), 30u + 7u);
  EXPECT_EQ(out.lines[3], "line 4");
  EXPECT_EQ(out.lines[4], "-- More --|");
  EXPECT_EQ(out.lines[5], "line 5");
  EXPECT_EQ(out.lines.back(), "line 30");
  EXPECT_EQ(waits, 7);

  // A line of 25 characters on 10 columns takes three rows; the one that
  // does not fit is cut where the page ends and goes on after the key.
  TextLines wide{"a\r\nb\r\n" + std::string(25, 'w') + "\r\nc\r\n"};
  Written page;
  const auto go = [&] {
    page.current += "|";
    return KeyAnswer::Go;
  };
  PageLines(wide, page, go, {5, 10});
  EXPECT_EQ(page.lines, (std::vector<std::string>{"a", "b", std::string(20, 'w') + "-- More --|",
                                                  "wwwww", "c"}));

  // Ctrl+C at the prompt stops it.
  TextLines again{text};
  Written stopped;
  EXPECT_EQ(PageLines(again, stopped, [] { return KeyAnswer::Stop; }, {5, 10}), KeyAnswer::Stop);
  EXPECT_EQ(stopped.lines.size(), 4u);
}

struct ChoiceCase {
  const char* line;
  const char* prompt;
  std::vector<std::pair<char, int>> keys;  // typed -> position (0: none)
};

TEST(ChoiceKeys, ShowTheirPromptAndGiveTheTypedKeysPosition) {
  const std::vector<ChoiceCase> cases = {
      {"", "[Y,N]?", {{'y', 1}, {'N', 2}, {'x', 0}, {'\0', 0}}},
      {"/C:ync Continue", "Continue[Y,N,C]?", {{'c', 3}, {'C', 3}, {'q', 0}}},
      {"/cabc /n Pick one", "Pick one", {{'b', 2}}},
      {"/C:aB /S", "[a,B]?", {{'a', 1}, {'A', 0}, {'B', 2}, {'b', 0}}},
      {R"("Go on? " /C:YN)", "Go on? [Y,N]?", {{'Y', 1}}},
      {"/T:N,05 Really", "Really[Y,N]?", {{'n', 2}}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseChoice(c.line);
    ASSERT_TRUE(std::holds_alternative<ChoiceOptions>(parsed));
    const ChoiceOptions& options = std::get<ChoiceOptions>(parsed);
    EXPECT_EQ(ChoicePrompt(options), c.prompt);
    for (const auto& [typed, position] : c.keys) {
      EXPECT_EQ(ChoicePosition(options, typed), position) << typed;
    }
  }
  const auto timed = ParseChoice("/C:ABC /T:b,10");
  ASSERT_TRUE(std::holds_alternative<ChoiceOptions>(timed));
  ASSERT_TRUE(std::get<ChoiceOptions>(timed).timeout.has_value());
  EXPECT_EQ(std::get<ChoiceOptions>(timed).timeout->seconds, 10);
  EXPECT_EQ(
      ChoicePosition(std::get<ChoiceOptions>(timed), std::get<ChoiceOptions>(timed).timeout->key),
      2);
}

TEST(ChoiceKeys, RefuseWrongSwitchesWithDosMessages) {
  constexpr const char* kTimeout =
      "CHOICE: Incorrect timeout syntax.  Expected form Tc,nn or T:c,nn";
  const std::vector<std::pair<const char*, const char*>> wrong = {
      {"/C:", "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices"},
      {"/T", kTimeout},
      {"/T:Y", kTimeout},
      {"/T:Y,100", kTimeout},
      {"/T:Y,1x", kTimeout},
      {"/T:Q,5", "CHOICE: Timeout default not in specified (or default) choices."},
      {"/C:yn /S /T:Y,5", "CHOICE: Timeout default not in specified (or default) choices."},
      {"/X", "Invalid switch - /X"},
  };
  for (const auto& [line, message] : wrong) {
    SCOPED_TRACE(line);
    const auto parsed = ParseChoice(line);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), message);
  }
}

// A file read a piece at a time: a line longer than a piece comes in pieces,
// CR LF and LF both end lines, and the end-of-file mark ends the text.
TEST(DescriptorLines, ReadsAnyLengthInBoundedPieces) {
  char path[] = "/tmp/zeb_lines_XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  const std::size_t piece = DescriptorLines::kLongestPiece;
  const std::string text = std::string(piece + 10, 'x') + "\r\nb\nc\r\n\x1a" + "after\r\n";
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::lseek(fd, 0, SEEK_SET);
  ::unlink(path);
  DescriptorLines lines{FileDescriptor(fd)};
  std::vector<std::string> read;
  while (const std::optional<std::string> line = lines.NextLine()) read.push_back(*line);
  EXPECT_EQ(read,
            (std::vector<std::string>{std::string(piece, 'x'), std::string(10, 'x'), "b", "c"}));
  lines.Restart();
  EXPECT_EQ(lines.NextLine(), std::string(piece, 'x'));
}

}  // namespace
}  // namespace zeb
