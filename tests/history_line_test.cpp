// SPDX-License-Identifier: GPL-2.0-or-later
// The history file's line: written and read back field for field, and what
// the reader refuses.
#include "dos/history/history_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zeb {
namespace {

// Time, duration and folder are fixed, so the expected lines differ only in what a case sets.
// Without a status the exit field is left empty.
HistoryEntry Entry(std::string command, std::optional<int> status,
                   std::optional<ProgramLabel> label = std::nullopt) {
  return HistoryEntry{"1995-01-02T03:04:05", 75, status, "C:\\GAMES", std::move(command),
                      std::move(label)};
}

// Such an entry has the word "started" where the exit status would be.
HistoryEntry Started(HistoryEntry entry) {
  entry.kind = RunKind::Started;
  return entry;
}

struct LineCase {
  HistoryEntry entry;
  const char* line;
};

TEST(HistoryLine, WritesEachEntryOnOneLineAndReadsItBack) {
  // A comma or a quote puts the field in quotes, and quotes inside are doubled: Say "hi" becomes
  // "Say ""hi""". A label with an empty name still writes its two numbers, as in "2,3,", which
  // keeps it distinct from no label at all, ",,,". Letters in UTF-8 pass through unchanged.
  const std::vector<LineCase> cases = {
      {Entry("true", 0, ProgramLabel{1, 6, "Game"}),
       "1995-01-02T03:04:05,75,0,C:\\GAMES,true,1,6,Game\n"},
      {Entry("ls -l", std::nullopt), "1995-01-02T03:04:05,75,,C:\\GAMES,ls -l,,,\n"},
      {Entry("echo a,b", 255, ProgramLabel{15, 15, "Say \"hi\""}),
       "1995-01-02T03:04:05,75,255,C:\\GAMES,\"echo a,b\",15,15,\"Say \"\"hi\"\"\"\n"},
      {Entry("", 1, ProgramLabel{2, 3, ""}), "1995-01-02T03:04:05,75,1,C:\\GAMES,,2,3,\n"},
      {Entry("caf\xc3\xa9 \"", 0), "1995-01-02T03:04:05,75,0,C:\\GAMES,\"caf\xc3\xa9 \"\"\",,,\n"},
      {Started(Entry("xclock", std::nullopt, ProgramLabel{2, 1, "Clock"})),
       "1995-01-02T03:04:05,75,started,C:\\GAMES,xclock,2,1,Clock\n"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(FormatHistoryLine(c.entry), c.line);
    const std::string line = c.line;
    // The parser expects a line without its line break, as std::getline gives it, so the last
    // character is cut off first.
    EXPECT_EQ(ParseHistoryLine(line.substr(0, line.size() - 1)), c.entry) << c.line;
  }
}

TEST(HistoryLine, ALineBreakInAFieldBecomesABlank) {
  // Carriage return and line feed each become one blank, so "a\r\nb" turns into "a  b" with two.
  // The original text can't be read back, but an entry never spreads over two lines.
  const std::string line = FormatHistoryLine(Entry("a\r\nb", 0, ProgramLabel{1, 1, "x\ny"}));
  EXPECT_EQ(line, "1995-01-02T03:04:05,75,0,C:\\GAMES,a  b,1,1,x y\n");
  EXPECT_EQ(line.find('\n'), line.size() - 1);
}

TEST(HistoryLine, RefusesWhatIsNoEntry) {
  // Nearly all of these are a good line with one thing wrong, so each tests a single rule. The
  // header has the right eight fields and fails because "start" isn't a time. Group and line
  // number must come together, and a name needs both.
  for (const char* bad : {
           "",
           "start,seconds,exit,directory,command,group,line,name",  // the header
           "1995-01-02T03:04:05,75,0,C:\\,ls,,",                    // seven fields
           "1995-01-02T03:04:05,75,0,C:\\,ls,,,,",                  // nine
           "1995-01-02 03:04:05,75,0,C:\\,ls,,,",                   // not ISO
           "1995-13-02T03:04:05,75,0,C:\\,ls,,,",                   // month 13
           "1995-01-32T03:04:05,75,0,C:\\,ls,,,",
           "1995-01-02T24:04:05,75,0,C:\\,ls,,,",
           "1995-01-02T03:60:05,75,0,C:\\,ls,,,",
           "1995-01-02T03:04:5x,75,0,C:\\,ls,,,",
           "1995-01-02T03:04:05,,0,C:\\,ls,,,",    // no duration
           "1995-01-02T03:04:05,-1,0,C:\\,ls,,,",  // negative
           "1995-01-02T03:04:05,+1,0,C:\\,ls,,,",
           "1995-01-02T03:04:05,1.5,0,C:\\,ls,,,",
           "1995-01-02T03:04:05,9999999999999999,0,C:\\,ls,,,",  // too long
           "1995-01-02T03:04:05,75,x,C:\\,ls,,,",
           "1995-01-02T03:04:05,75,-3,C:\\,ls,,,",
           "1995-01-02T03:04:05,75,Started,C:\\,ls,,,",  // the word is written in lower case
           "1995-01-02T03:04:05,75,started0,C:\\,ls,,,",
           "1995-01-02T03:04:05,75,0,C:\\,ls,1,,Game",  // group without line
           "1995-01-02T03:04:05,75,0,C:\\,ls,,,Game",   // name without place
           "1995-01-02T03:04:05,75,0,C:\\,ls,a,1,Game",
           "1995-01-02T03:04:05,75,0,C:\\,\"ls,,,",     // quote never closed
           "1995-01-02T03:04:05,75,0,C:\\,\"ls\"x,,,",  // text after the closing quote
           "1995-01-02T03:04:05,75,0,C:\\,l\"s,,,",     // quote inside a bare field
           "1995-01-02T03:04:05,75,0",                  // torn
           "1995-01-02T03:04:05,75,0,C:\\,ls,,,\r",     // a carriage return
           "1995-01-02T03:04:05,75,0,C:\\,\"l\rs\",,,",
       }) {
    EXPECT_FALSE(ParseHistoryLine(bad)) << bad;
  }
}

TEST(HistoryLine, IsoTimeDropsFractionsOfASecond) {
  // The fraction is cut, not rounded: 5.999 stays 05. Rounding would turn 59.999 into a sixtieth
  // second.
  EXPECT_EQ(IsoTime({1995, 1, 2, 3, 4, 5.999}), "1995-01-02T03:04:05");
  EXPECT_EQ(IsoTime({2024, 12, 31, 23, 59, 59}), "2024-12-31T23:59:59");
  // What the writer makes must pass the reader's own check on times.
  EXPECT_TRUE(IsIsoTime(IsoTime({2024, 12, 31, 23, 59, 59})));
}

}  // namespace
}  // namespace zeb
