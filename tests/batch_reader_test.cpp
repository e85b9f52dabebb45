// SPDX-License-Identifier: GPL-2.0-or-later
// Reading batch lines at byte offsets, as COMMAND.COM reopens a batch file
// before every line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "dos/shell/batch_line.h"
#include "dos/shell/line_source.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

using namespace std::string_literals;

std::vector<std::string> AllLines(LineSource& source) {
  std::vector<std::string> lines;
  while (std::optional<std::string> line = source.NextLine()) lines.push_back(*line);
  return lines;
}

struct LineCase {
  const char* name;
  std::string content;
  std::vector<std::string> lines;
};

TEST(ReadBatchLine, SplitsLinesAsDosDoes) {
  const std::vector<LineCase> cases = {
      {"CR LF", "ZEBSTART\r\nC:\r\n", {"ZEBSTART", "C:"}},
      {"bare LF", "A\nB\n", {"A", "B"}},
      {"mixed", "A\r\nB\nC\r\n", {"A", "B", "C"}},
      {"last line without line end", "A\r\nB", {"A", "B"}},
      {"last line ending in CR only", "A\r\nB\r", {"A", "B"}},
      {"empty lines kept", "\r\n\r\nX\r\n", {"", "", "X"}},
      {"CR inside a line stays", "A\rB\r\n", {"A\rB"}},
      {"trailing blanks kept", "CD\\                     \r\n", {"CD\\                     "}},
      {"empty file", "", {}},
      {"end-of-file mark ends it", "A\r\nB\x1a\r\nC\r\n", {"A", "B"}},
      {"end-of-file mark first",
       "\x1a"
       "A\r\n",
       {}},
      {"NUL bytes are text", "A\0B\r\n"s, {"A\0B"s}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextLines source(c.content);
    EXPECT_EQ(AllLines(source), c.lines);
  }
}

TEST(ReadBatchLine, OffsetIsJustAfterTheLineEnd) {
  const std::string content = "ZEBSTART\r\nC:\nX";
  std::optional<BatchLine> line = ReadBatchLine(content, 0);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->next, 10u);
  line = ReadBatchLine(content, line->next);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->next, 13u);
  line = ReadBatchLine(content, line->next);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "X");
  EXPECT_EQ(line->next, content.size());
  EXPECT_FALSE(ReadBatchLine(content, content.size()));
  EXPECT_FALSE(ReadBatchLine(content, content.size() + 5));  // the file shrank
}

TEST(TextLines, ARewriteGoesOnAtTheSavedOffset) {
  TextLines source("ZEBSTART\r\nECHO old\r\n");
  EXPECT_EQ(source.NextLine(), "ZEBSTART");
  source.Replace("ZEBSTART\r\nC:\r\nCD\\\r\n");
  EXPECT_EQ(AllLines(source), (std::vector<std::string>{"C:", "CD\\"}));
}

TEST(TextLines, AShorterRewriteEndsTheBatch) {
  TextLines source("ZEBSTART\r\nECHO one\r\nECHO two\r\n");
  EXPECT_EQ(source.NextLine(), "ZEBSTART");
  EXPECT_EQ(source.NextLine(), "ECHO one");
  source.Replace("ZEBSTART\r\n");
  EXPECT_EQ(source.NextLine(), std::nullopt);
  EXPECT_FALSE(source.Missing());
}

class BatchFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& bytes) { pc.WriteHostFile("ZEB/MENU/ZEBMENU.BAT", bytes); }

  test::TestPc pc;
};

TEST_F(BatchFileTest, ReopensTheFileByNameBeforeEveryLine) {
  Write("ZEBSTART\r\nECHO old\r\n");
  BatchFile batch(pc.drives, "C:\\ZEB\\MENU\\ZEBMENU.BAT");
  EXPECT_EQ(batch.NextLine(), "ZEBSTART");
  // Replaced as a whole (new file renamed over the old), as the menu does it.
  pc.WriteHostFile("ZEB/MENU/new.tmp", "ZEBSTART\r\nD:\r\nCD\\GAMES\r\n");
  std::filesystem::rename(pc.CFolder() / "ZEB/MENU/new.tmp", pc.CFolder() / "ZEB/MENU/ZEBMENU.BAT");
  EXPECT_EQ(batch.NextLine(), "D:");
  Write("ZEBSTART\r\nD:\r\nCD\\OTHER\r\nZEBMENU");  // rewritten in place
  EXPECT_EQ(batch.NextLine(), "CD\\OTHER");
  EXPECT_EQ(batch.NextLine(), "ZEBMENU");
  EXPECT_EQ(batch.Offset(), 31u);
  EXPECT_EQ(batch.NextLine(), std::nullopt);
  EXPECT_FALSE(batch.Missing());
}

TEST_F(BatchFileTest, NameMatchesInAnyCaseAndDirectoryChangesDoNotMoveIt) {
  pc.WriteHostFile("zeb/menu/zebmenu.bat", "A\r\nB\r\n");
  BatchFile batch(pc.drives, "C:\\ZEB\\MENU\\ZEBMENU.BAT");
  EXPECT_EQ(batch.NextLine(), "A");
  pc.drives.ChangeDirectory("\\ZEB");
  EXPECT_EQ(batch.NextLine(), "B");
}

TEST_F(BatchFileTest, AFileGoneBetweenLinesIsMissing) {
  Write("A\r\nB\r\n");
  BatchFile batch(pc.drives, "C:\\ZEB\\MENU\\ZEBMENU.BAT");
  EXPECT_EQ(batch.NextLine(), "A");
  std::filesystem::remove(pc.CFolder() / "ZEB/MENU/ZEBMENU.BAT");
  EXPECT_EQ(batch.NextLine(), std::nullopt);
  EXPECT_TRUE(batch.Missing());
  Write("A\r\nB\r\n");  // once missing, the batch has ended for good
  EXPECT_EQ(batch.NextLine(), std::nullopt);
}

TEST_F(BatchFileTest, ANeverExistingFileIsMissing) {
  BatchFile batch(pc.drives, "C:\\NOSUCH.BAT");
  EXPECT_EQ(batch.NextLine(), std::nullopt);
  EXPECT_TRUE(batch.Missing());
}

TEST_F(BatchFileTest, LongLinesAndAFinalLineWithoutLineEnd) {
  const std::string longLine(10000, 'x');
  Write(longLine + "\nlast");
  BatchFile batch(pc.drives, "C:\\ZEB\\MENU\\ZEBMENU.BAT");
  EXPECT_EQ(AllLines(batch), (std::vector<std::string>{longLine, "last"}));
}

}  // namespace
}  // namespace zeb
