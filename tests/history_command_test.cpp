// SPDX-License-Identifier: GPL-2.0-or-later
// `zebmenu history`: its settings, and what it says when there is nothing to
// read or the settings are wrong.
#include "history/history_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <atomic>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "dos/history/history_line.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

TEST(HistoryCommand, ReadsItsSettings) {
  const HistoryCommand command =
      ParseHistoryCommand({"--since", "1995-01-31", "--top", "3", "--csv", "--drive", "c=/x"});
  // A date alone means the start of that day, so midnight is filled in.
  EXPECT_EQ(command.report.since, "1995-01-31T00:00:00");
  EXPECT_EQ(command.report.top, 3u);
  EXPECT_EQ(command.format, ReportFormat::Csv);
  // The drive letter may be small, and what follows the equals sign is taken as the folder.
  EXPECT_EQ(command.driveC, "/x");
  EXPECT_EQ(ParseHistoryCommand({"--json"}).format, ReportFormat::Json);
  EXPECT_EQ(ParseHistoryCommand({}).format, ReportFormat::Table);
  // Ten is the default, while an explicit 0 is accepted and kept as 0 rather than replaced by it.
  EXPECT_EQ(ParseHistoryCommand({}).report.top, 10u);
  EXPECT_EQ(ParseHistoryCommand({"--top", "0"}).report.top, 0u);
  EXPECT_TRUE(ParseHistoryCommand({"--help"}).help);
}

// Whatever form is given, the result is the same 19 characters: a blank becomes "T" and missing
// seconds become ":00".
TEST(HistoryCommand, TakesTheSinceTimeInItsIsoForms) {
  EXPECT_EQ(SinceTime("1995-01-31T09:30"), "1995-01-31T09:30:00");
  EXPECT_EQ(SinceTime("1995-01-31 09:30:15"), "1995-01-31T09:30:15");
  EXPECT_EQ(SinceTime("1995-01-31T09:30:15"), "1995-01-31T09:30:15");
}

TEST(HistoryCommand, RefusesBadSettings) {
  // Beside missing values and unknown names, the list holds dates in the wrong order or out of
  // range, counts that aren't plain whole numbers, and 9999999999, which is more than 32 bits can
  // hold. Two formats clash, and a second drive setting is refused even when it repeats the first.
  const std::vector<std::vector<std::string>> bad = {{"--since"},
                                                     {"--since", "01-31-1995"},
                                                     {"--since", "1995-13-01"},
                                                     {"--since", "1995-01-31T25:00"},
                                                     {"--top", "-1"},
                                                     {"--top", "3x"},
                                                     {"--top", "9999999999"},
                                                     {"--top"},
                                                     {"--json", "--csv"},
                                                     {"--drive", "D=/x"},
                                                     {"--drive", "/x"},
                                                     {"--drive", "C=/a", "--drive", "C=/a"},
                                                     {"--bogus"}};
  for (const auto& args : bad) {
    // Bad settings are checked at both levels: parsing throws, and the command turns the exception
    // into status 2 with a message on the error stream and nothing on the output.
    EXPECT_THROW(ParseHistoryCommand(args), std::invalid_argument) << args[0];
    std::ostringstream out, errors;
    EXPECT_EQ(RunHistoryCommand(args, out, errors), 2) << args[0];
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(errors.str(), "");
  }
}

struct Outcome {
  int status;
  std::string out, errors;
};

// Adds the drive setting itself, so callers must not pass one: a second --drive is refused. A
// status of 0 means a report was made, 1 that the drive or the file failed.
Outcome RunOn(const std::filesystem::path& c, std::vector<std::string> args = {}) {
  args.push_back("--drive");
  args.push_back("C=" + c.string());
  std::ostringstream out, errors;
  const int status = RunHistoryCommand(args, out, errors);
  return {status, out.str(), errors.str()};
}

TEST(HistoryCommand, WithoutAFileTheReportIsEmpty) {
  const test::TempFolder c;
  const Outcome run = RunOn(c.path(), {"--json"});
  // Having no history yet isn't a failure. The note about it goes to the error stream, so the JSON
  // on the output stays whole for a program that reads it.
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\"launches\": 0"), std::string::npos);
  EXPECT_EQ(run.errors, "zebmenu: no launch history yet (C:\\ZEB\\HISTORY.CSV does not exist)\n");
}

TEST(HistoryCommand, ADriveFolderThatIsNotThereOrAFileThatCannotBeReadIsAnError) {
  const test::TempFolder c;
  const Outcome missing = RunOn(c.path() / "nothing");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find("is not a folder"), std::string::npos);
  // A folder under the file's name exists but can't be read as a file. Unlike taking away
  // permissions, this also works when the tests run as root.
  std::filesystem::create_directories(c.path() / "ZEB" / "HISTORY.CSV");
  const Outcome folder = RunOn(c.path());
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.errors.find("cannot read the launch history"), std::string::npos);
  EXPECT_EQ(folder.out, "");
}

// The file is opened beneath drive C:: with it swapped again and again for a
// link to a history outside the drive, no report ever shows the outside one.
TEST(HistoryCommand, AHistorySwappedForALinkIsNeverReadOutsideTheDrive) {
  const test::TempFolder top;
  const std::filesystem::path c = top.path() / "C", history = c / "ZEB" / "HISTORY.CSV";
  std::filesystem::create_directories(c / "ZEB");
  // Makes a whole history with one entry, whose command tells which of the two files a report came
  // from.
  const auto file = [](std::string_view command) {
    HistoryEntry entry{"1995-01-01T09:00:00", 5, 0, "C:\\", std::string(command), std::nullopt};
    return std::string(kHistoryHeader) + "\n" + FormatHistoryLine(entry) + "\n";
  };
  test::Put(history, file("inside"));
  test::Put(top.path() / "outside.csv", file("outside"));
  std::filesystem::create_symlink(top.path() / "outside.csv", c / "ZEB" / "SWAP");

  std::atomic<bool> stop = false;
  // RENAME_EXCHANGE trades the two names in one step, so HISTORY.CSV is there at every moment,
  // either as the real file or as the link. The thread uses local variables by reference and must
  // be joined before they go.
  std::thread swapper([&] {
    const std::string a = history.string(), b = (c / "ZEB" / "SWAP").string();
    while (!stop) ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
  });
  constexpr int kRuns = 300;
  int inside = 0, outside = 0;
  // The loop counts and asserts nothing: leaving the test here would destroy a thread not yet
  // joined, which ends the whole program.
  for (int i = 0; i < kRuns; ++i) {
    const Outcome run = RunOn(c, {"--csv"});
    inside += run.out.find("inside") != std::string::npos;
    outside += run.out.find("outside") != std::string::npos;
  }
  stop = true;
  swapper.join();
  // Some runs must have read the real file, or finding no outside entry would prove nothing.
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0) << "of " << kRuns;
}

TEST(HistoryCommand, HelpListsEverySetting) {
  std::ostringstream out, errors;
  EXPECT_EQ(RunHistoryCommand({"--help"}, out, errors), 0);
  for (const char* setting : {"--since DATE", "--top N", "--json", "--csv", "--drive C=DIR"}) {
    // The texts include the placeholder of each setting, so a changed argument name fails here as
    // well.
    EXPECT_NE(out.str().find(setting), std::string::npos) << setting;
  }
}

}  // namespace
}  // namespace zeb
