// SPDX-License-Identifier: GPL-2.0-or-later
// The history file read in blocks gives the same lines as the text in memory,
// also for lines that cross a block's end and a torn last line.
#include "history/history_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_pc.h"

namespace zeb {
namespace {

std::vector<std::pair<std::string, bool>> All(HistoryLines& lines) {
  std::vector<std::pair<std::string, bool>> all;
  while (const std::optional<HistoryTextLine> line = lines.Next()) {
    all.emplace_back(std::string(line->text), line->ended);
  }
  return all;
}

TEST(HistoryLines, TheFileInBlocksReadsAsTheTextInMemory) {
  std::string big;
  for (int i = 0; big.size() < 3'500'000; ++i) big += std::string(i % 997, 'a' + i % 26) + "\n";
  const std::string cases[] = {
      "", "\n", "one", "one\ntwo\n", "one\n\ntorn", big, big + std::string(2'000'000, 'x'),
  };
  const test::TempFolder folder;
  for (const std::string& text : cases) {
    test::Put(folder.path() / "HISTORY.CSV", text);
    HistoryFileLines file(folder.path() / "HISTORY.CSV");
    HistoryTextLines memory(text);
    const auto expected = All(memory);
    EXPECT_EQ(All(file), expected) << text.size();
    EXPECT_EQ(expected.empty() || !expected.back().second, text.empty() || text.back() != '\n');
  }
}

TEST(HistoryLines, AFileThatIsNotThereThrows) {
  const test::TempFolder folder;
  EXPECT_THROW(HistoryFileLines(folder.path() / "NONE.CSV"), std::system_error);
}

}  // namespace
}  // namespace zeb
