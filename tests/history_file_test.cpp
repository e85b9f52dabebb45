// SPDX-License-Identifier: GPL-2.0-or-later
// Appending to C:\ZEB\HISTORY.CSV: the header of a new file, a torn line
// closed off, no history without C:\ZEB, one report of a failure, and two
// PCs appending at once.
#include "dos/history/history_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// The header as it stands in the file, with its line break. The constant itself has none, so it
// can be compared directly with a line from std::getline.
const std::string kHeader = std::string(kHistoryHeader) + "\n";

HistoryEntry Entry(std::string command) {
  return HistoryEntry{"1995-01-01T09:00:00", 5, 0, "C:\\", std::move(command), std::nullopt};
}

// history is built from drives and errors, so it is declared after them. Drive C is a temporary
// folder that already has the ZEB folder, without which Add writes nothing.
class HistoryFileTest : public ::testing::Test {
 protected:
  HistoryFileTest() {
    drives.Map('C', c.path());
    fs::create_directory(c.path() / "ZEB");
  }
  fs::path File() const { return c.path() / "ZEB" / "HISTORY.CSV"; }

  test::TempFolder c;
  DosDrives drives;
  std::ostringstream errors;
  HistoryFile history{drives, errors};
};

TEST_F(HistoryFileTest, ANewFileBeginsWithTheHeaderAndEachEntryAddsALine) {
  history.Add(Entry("one"));
  history.Add(Entry("two"));
  // FormatHistoryLine ends its line itself, so the expected file is a plain joining of header and
  // entries.
  EXPECT_EQ(test::Bytes(File()),
            kHeader + FormatHistoryLine(Entry("one")) + FormatHistoryLine(Entry("two")));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(HistoryFileTest, GoesOnInAFileNamedInSmallLetters) {
  // DOS names ignore case but the host's file system may not. Add has to find this file instead of
  // starting a second one beside it.
  test::Put(c.path() / "ZEB" / "history.csv", kHeader);
  history.Add(Entry("one"));
  EXPECT_EQ(test::Bytes(c.path() / "ZEB" / "history.csv"),
            kHeader + FormatHistoryLine(Entry("one")));
}

TEST_F(HistoryFileTest, ALineTornByAPowerCutIsClosedOffFirst) {
  // The last line has no line break. Unless Add writes one first, the new entry would be glued to
  // the torn one and both would be lost to the reader.
  test::Put(File(), kHeader + "1995-01-01T08:00:00,1");
  history.Add(Entry("one"));
  EXPECT_EQ(test::Bytes(File()),
            kHeader + "1995-01-01T08:00:00,1\n" + FormatHistoryLine(Entry("one")));
}

TEST_F(HistoryFileTest, WithoutTheZebFolderNothingIsKept) {
  fs::remove(c.path() / "ZEB");
  history.Add(Entry("one"));
  // Add must not make the folder again, and its absence isn't reported as a failure.
  EXPECT_FALSE(fs::exists(c.path() / "ZEB"));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(HistoryFileTest, AFileThatCannotBeWrittenIsReportedOnceAndTriedAgain) {
  fs::create_directory(File());  // a folder where the file belongs
  history.Add(Entry("one"));
  history.Add(Entry("two"));
  EXPECT_NE(errors.str().find("cannot write the launch history"), std::string::npos);
  // The first line break is also the last character, so two failed entries gave a single message.
  EXPECT_EQ(errors.str().find('\n'), errors.str().size() - 1);  // one line
  fs::remove(File());
  // A failure doesn't switch the history off. Once the obstacle is gone the next entry starts a
  // proper file, while "one" and "two" stay lost.
  history.Add(Entry("three"));
  EXPECT_EQ(test::Bytes(File()), kHeader + FormatHistoryLine(Entry("three")));
}

TEST_F(HistoryFileTest, ALinkToAFileOutsideTheDriveIsNotFollowed) {
  const test::TempFolder outside;
  test::Put(outside.path() / "victim", "untouched");
  fs::create_symlink(outside.path() / "victim", File());
  history.Add(Entry("one"));
  EXPECT_EQ(test::Bytes(outside.path() / "victim"), "untouched");
  // The refused link is reported like any other file that can't be written.
  EXPECT_NE(errors.str(), "");
}

TEST_F(HistoryFileTest, TwoPcsAppendingAtOnceKeepEveryLineWhole) {
  constexpr int kLines = 400;
  const std::string command(300, 'x');  // long lines make mixing easy to see
  pid_t children[2];
  for (pid_t& child : children) {
    // Separate processes, each with its own HistoryFile, share nothing but the file, as two PCs
    // would.
    child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it neither goes on with the other tests nor runs the
    // fixture's destructors on the folder its parent still uses.
    if (child == 0) {
      std::ostringstream ignored;
      HistoryFile own(drives, ignored);
      for (int i = 0; i < kLines; ++i) own.Add(Entry(command));
      ::_exit(0);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Zero means a normal exit; a child killed by a signal gives another value.
    EXPECT_EQ(status, 0);
  }
  std::istringstream in(test::Bytes(File()));
  std::string line;
  int entries = 0, headers = 0;
  while (std::getline(in, line)) {
    if (line == kHistoryHeader) {
      ++headers;
    } else if (line.empty()) {
      // Both PCs closed off what looked like a torn line; readers skip it.
    } else {
      // A line mixed from two writers would either fail to parse or differ from the entry.
      EXPECT_EQ(ParseHistoryLine(line), Entry(command));
      ++entries;
    }
  }
  EXPECT_EQ(entries, 2 * kLines);
  // Both PCs may find the file new at the same moment, yet just one of them may write the header.
  EXPECT_EQ(headers, 1);
}

}  // namespace
}  // namespace zeb
