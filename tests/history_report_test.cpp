// SPDX-License-Identifier: GPL-2.0-or-later
// The report of `zebmenu history` from history text: what it counts, what it
// skips, and its table, JSON and CSV forms.
#include "history/history_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "history/report_output.h"

namespace zeb {
namespace {

// Four runs of Game (one failed, one cut off by a power-off), two of ls at
// the prompt, one of a menu entry that happens to be called "ls".
const std::string kHistory =
    "start,seconds,exit,directory,command,group,line,name\n"
    "1995-01-01T09:00:00,60,0,C:\\GAMES,game,1,6,Game\n"
    "1995-01-01T10:00:00,5,0,C:\\,ls,,,\n"
    "1995-01-02T09:00:00,30,2,C:\\GAMES,game,1,6,Game\n"
    "1995-01-02T11:00:00,1,0,C:\\,ls,,,\n"
    "1995-01-03T09:00:00,10,,C:\\GAMES,game,1,6,Game\n"
    "1995-01-03T10:00:00,7,0,C:\\,ls -l,2,1,ls\n"
    "1995-01-01T12:00:00,0,0,C:\\GAMES,game,1,6,Game\n";  // another PC's clock

// The text goes through the in-memory line reader, so these tests need no file on disk. The line
// reader is a local that lives until BuildReport returns.
HistoryReport Report(const std::string& text, ReportOptions options = {}) {
  HistoryTextLines lines(text);
  return BuildReport(lines, options);
}

// Builds an expected row to compare whole with the report's. The runs, seconds and failures stand
// side by side with the same type, so swapped arguments would still compile.
ProgramUse Use(std::string program, bool fromMenu, std::int64_t runs, std::int64_t seconds,
               std::int64_t failures, std::string lastUse) {
  ProgramUse use;
  use.program = std::move(program);
  use.fromMenu = fromMenu;
  use.runs = runs;
  use.seconds = seconds;
  use.failures = failures;
  use.lastUse = std::move(lastUse);
  return use;
}

// Game's seconds add up as 60 + 30 + 10 + 0 = 100. Only its exit 2 is a failure; the empty exit of
// the cut-off run is not. The two ls rows stay apart because a program is told by its text and by
// whether the menu started it: 5 + 1 = 6 seconds at the prompt, 7 from the menu. The last use is
// the greatest start, not the one read last, so Game keeps January 3 though its last line says
// January 1.
TEST(HistoryReport, CountsRunsTimeAndFailuresPerProgramMostUsedFirst) {
  const HistoryReport report = Report(kHistory);
  EXPECT_EQ(report.launches, 7);
  EXPECT_EQ(report.badLines, 0);
  EXPECT_EQ(report.programs,
            (std::vector<ProgramUse>{Use("Game", true, 4, 100, 1, "1995-01-03T09:00:00"),
                                     Use("ls", false, 2, 6, 0, "1995-01-02T11:00:00"),
                                     Use("ls", true, 1, 7, 0, "1995-01-03T10:00:00")}));
  // An ASSERT rather than an EXPECT, since front() and back() on an empty list are undefined.
  ASSERT_EQ(report.recent.size(), 7u);
  EXPECT_EQ(report.recent.front().start, "1995-01-01T12:00:00");  // the latest line first
  EXPECT_EQ(report.recent.back().start, "1995-01-01T09:00:00");
}

// The launches are counted after the since filter but before the top limit, while programs and
// recent are the lengths of the lists after both. The latest start is not compared when no recent
// launch is expected.
struct OptionCase {
  ReportOptions options;
  std::int64_t launches;
  std::size_t programs, recent;
  const char* latest;
};

TEST(HistoryReport, SinceAndTopChooseWhatIsShown) {
  // A top of 2 shortens both lists but leaves the 7 launches, and a top of 0 means no limit. Since
  // January 2 drops three lines, the last line of the file among them, so the first recent entry
  // becomes the one from January 3 at 10:00. A since later than all lines gives empty lists, not
  // an error.
  const OptionCase cases[] = {
      {{std::nullopt, 10}, 7, 3, 7, "1995-01-01T12:00:00"},
      {{std::nullopt, 2}, 7, 2, 2, "1995-01-01T12:00:00"},
      {{std::nullopt, 0}, 7, 3, 7, "1995-01-01T12:00:00"},
      {{"1995-01-02T00:00:00", 10}, 4, 3, 4, "1995-01-03T10:00:00"},
      {{"1995-01-03T09:00:00", 10}, 2, 2, 2, "1995-01-03T10:00:00"},  // from that second on
      {{"1995-02-01T00:00:00", 10}, 0, 0, 0, ""},
  };
  for (const OptionCase& c : cases) {
    const HistoryReport report = Report(kHistory, c.options);
    EXPECT_EQ(report.launches, c.launches) << c.options.since.value_or("-") << c.options.top;
    EXPECT_EQ(report.programs.size(), c.programs);
    ASSERT_EQ(report.recent.size(), c.recent);
    if (c.recent > 0) {
      EXPECT_EQ(report.recent.front().start, c.latest);
    }
  }
}

// The carriage return of the first line does not spoil it, and the empty line and the repeated
// header are passed over without counting as bad. The two bad lines are the garbage and the last
// one, which has all its fields but no line end.
TEST(HistoryReport, SkipsGarbageAndATornLastLineAndCountsThem) {
  const HistoryReport report = Report(
      "1995-01-01T09:00:00,60,0,C:\\,ls,,,\r\n"  // saved by a DOS editor
      "\n"
      "start,seconds,exit,directory,command,group,line,name\n"  // a second PC's header
      "\x01\xff garbage\n"
      "1995-01-01T09:05:00,1,0,C:\\,ls,,,\n"
      "1995-01-01T09:06:00,1,0,C:\\,ls,,,");  // no line end: torn
  EXPECT_EQ(report.launches, 2);
  EXPECT_EQ(report.badLines, 2);
  EXPECT_EQ(report.firstBadLine, 4);
  // Only the two whole lines add up: 60 + 1 = 61 seconds. The last use stays 09:05, as the torn
  // 09:06 line gives nothing.
  EXPECT_EQ(report.programs,
            (std::vector<ProgramUse>{Use("ls", false, 2, 61, 0, "1995-01-01T09:05:00")}));
}

std::string Written(const HistoryReport& report, ReportFormat format) {
  std::ostringstream out;
  WriteReport(report, format, out);
  return out.str();
}

// 5430 seconds are 1:30:30 on the clock. The second command is quoted with its inner quotes
// doubled and reads as echo "a,b", so its comma does not split the field. Its exit, group, line
// and name are empty.
const std::string kTwoLines =
    "1995-01-01T09:00:00,5430,0,C:\\GAMES,game,1,6,Game\n"
    "1995-01-01T10:00:00,5,,C:\\,\"echo \"\"a,b\"\"\",,,\n";

// With one run each, the program with the longer time comes first, while the recent list goes
// backwards through the file. An empty exit shows as a dash, and a launch from the prompt leaves
// the Menu column blank.
TEST(ReportOutput, TheTableForATerminal) {
  EXPECT_EQ(Written(Report(kTwoLines, {"1995-01-01T00:00:00", 10}), ReportFormat::Table),
            "Most used programs since 1995-01-01 00:00:00 (2 launches)\n"
            "  Runs       Time  Failures  Last use             Program\n"
            "     1    1:30:30         0  1995-01-01 09:00:00  Game\n"
            "     1    0:00:05         0  1995-01-01 10:00:00  echo \"a,b\"\n"
            "\n"
            "Recent launches\n"
            "Start                     Time  Exit  Menu   Directory  Program\n"
            "1995-01-01 10:00:00    0:00:05     -         C:\\        echo \"a,b\"\n"
            "1995-01-01 09:00:00    1:30:30     0  1/6    C:\\GAMES   Game\n");
  // Without launches only the title is left: no column heads and no recent part. Without a since
  // the title names no date either.
  EXPECT_EQ(Written(Report(""), ReportFormat::Table), "Most used programs (0 launches)\n");
}

// A top of 1 picks Game for the programs, by its longer time, and echo for the recent launches, as
// the later line. The launches still count both. Missing values are null in JSON, not 0 or an
// empty text.
TEST(ReportOutput, JsonAndCsvForOtherTools) {
  const HistoryReport report = Report(kTwoLines, {std::nullopt, 1});
  EXPECT_EQ(Written(report, ReportFormat::Json),
            "{\n"
            "  \"since\": null,\n"
            "  \"launches\": 2,\n"
            "  \"programs\": [\n"
            "    {\"program\": \"Game\", \"menu\": true, \"runs\": 1, \"seconds\": 5430, "
            "\"failures\": 0, \"lastUse\": \"1995-01-01T09:00:00\"}\n"
            "  ],\n"
            "  \"recent\": [\n"
            "    {\"start\": \"1995-01-01T10:00:00\", \"seconds\": 5, \"exit\": null, "
            "\"directory\": \"C:\\\\\", \"command\": \"echo \\\"a,b\\\"\", \"group\": null, "
            "\"line\": null, \"name\": null}\n"
            "  ]\n"
            "}\n");
  // Two tables, each with its own header, with an empty line between them. The command is quoted
  // again with doubled quotes, so its row equals the line it was read from.
  EXPECT_EQ(Written(report, ReportFormat::Csv),
            "program,menu,runs,seconds,failures,last_use\n"
            "Game,yes,1,5430,0,1995-01-01T09:00:00\n"
            "\n"
            "start,seconds,exit,directory,command,group,line,name\n"
            "1995-01-01T10:00:00,5,,C:\\,\"echo \"\"a,b\"\"\",,,\n");
  EXPECT_EQ(
      Written(Report(""), ReportFormat::Json),
      "{\n  \"since\": null,\n  \"launches\": 0,\n  \"programs\": [],\n  \"recent\": []\n}\n");
}

// A program START left running counts as a run, never as a failure, and each
// form says it was started rather than giving it a status.
TEST(ReportOutput, AStartedProgramIsARunWithoutAStatus) {
  // The word started stands in the exit field. With a top of 1 only the 09:10 launch is listed,
  // though both count as runs.
  const HistoryReport report = Report(
      "1995-01-01T09:00:00,0,started,C:\\,xclock,2,1,Clock\n"
      "1995-01-01T09:10:00,0,started,C:\\,xclock,2,1,Clock\n",
      {std::nullopt, 1});
  EXPECT_EQ(report.programs,
            (std::vector<ProgramUse>{Use("Clock", true, 2, 0, 0, "1995-01-01T09:10:00")}));
  const std::string table = Written(report, ReportFormat::Table);
  EXPECT_NE(table.find("1995-01-01 09:10:00    0:00:00 start  2/1    C:\\        Clock\n"),
            std::string::npos)
      << table;
  const std::string json = Written(report, ReportFormat::Json);
  // The extra started key tells this null exit from one that is merely unknown, as after a
  // power-off.
  EXPECT_NE(json.find("\"exit\": null, \"started\": true, \"directory\""), std::string::npos)
      << json;
  EXPECT_NE(Written(report, ReportFormat::Csv)
                .find("\n1995-01-01T09:10:00,0,started,C:\\,xclock,2,1,Clock\n"),
            std::string::npos);
}

TEST(ReportOutput, TextsFromTheFileAreMadeSafeForEachForm) {
  // An escape sequence, a C1 control, a stray byte, a CP437 name left unconverted.
  const HistoryReport report = Report("1995-01-01T09:00:00,1,0,C:\\,\"\x1b[2Jx\xc2\x9b\xff\",,,\n");
  const std::string table = Written(report, ReportFormat::Table);
  EXPECT_EQ(table.find('\x1b'), std::string::npos);
  EXPECT_NE(table.find("?[2Jx?\xef\xbf\xbd"), std::string::npos);
  EXPECT_NE(Written(report, ReportFormat::Json).find("\"\\u001b[2Jx\xc2\x9b\xef\xbf\xbd\""),
            std::string::npos);
  EXPECT_NE(Written(report, ReportFormat::Csv).find(",\x1b[2Jx\xc2\x9b\xef\xbf\xbd,"),
            std::string::npos);
}

// Each rejected byte gives its own U+FFFD, so the scan moves on by one byte after a failure, not
// by the length the lead byte promised. The surrogate's three bytes give three marks, and the
// cut-off pair after the a gives two.
TEST(ReportText, ValidUtf8KeepsWellFormedCharactersOnly) {
  const struct {
    const char* text;
    const char* valid;
  } cases[] = {
      {"caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80"},
      {"\x82", "\xef\xbf\xbd"},                                                  // a CP437 byte
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                                  // overlong
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},                  // a surrogate
      {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
      {"a\xe2\x94", "a\xef\xbf\xbd\xef\xbf\xbd"},                                // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(ValidUtf8(c.text), c.valid) << c.text;
  // Tab, DEL and the C1 control U+0085 become one question mark each. U+00A0 lies just past the C1
  // range and stays.
  EXPECT_EQ(PrintableText("a\tb\x7f\xc2\x85\xc2\xa0"), "a?b??\xc2\xa0");
}

// Hours are neither padded nor carried into days: 360,061 seconds are 100 hours, 1 minute and 1
// second.
TEST(ReportText, DurationsReadAsAClock) {
  EXPECT_EQ(ClockDuration(0), "0:00:00");
  EXPECT_EQ(ClockDuration(59), "0:00:59");
  EXPECT_EQ(ClockDuration(3600 * 100 + 61), "100:01:01");
}

}  // namespace
}  // namespace zeb
