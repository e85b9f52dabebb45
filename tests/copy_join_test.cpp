// SPDX-License-Identifier: GPL-2.0-or-later
// COPY A+B C: the join's line, text and binary parts, and the files it makes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/shell/copy_line.h"
#include "support/interpreter_machine.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Machine;

struct JoinLineCase {
  const char* rest;
  std::vector<std::pair<std::string, CopyMode>> sources;
  std::optional<std::pair<std::string, CopyMode>> target;
};

TEST(CopyLine, ReadsJoinedNamesAndWhereTheirSwitchesHold) {
  constexpr CopyMode T = CopyMode::Text, B = CopyMode::Binary;
  const std::vector<JoinLineCase> cases = {
      {"A+B C", {{"A", T}, {"B", T}}, std::pair{"C", T}},
      {" a.txt + b.txt ", {{"a.txt", T}, {"b.txt", T}}, std::nullopt},
      {"/B A+B C", {{"A", B}, {"B", B}}, std::pair{"C", B}},
      {"A /B + B /A C", {{"A", B}, {"B", T}}, std::pair{"C", T}},
      {"A+B/b C", {{"A", T}, {"B", B}}, std::pair{"C", B}},
      {"/B FILE+,,", {{"FILE", B}}, std::nullopt},
      {"*.TXT+*.DOC ALL.TXT /Y", {{"*.TXT", T}, {"*.DOC", T}}, std::pair{"ALL.TXT", T}},
  };
  for (const JoinLineCase& c : cases) {
    SCOPED_TRACE(c.rest);
    EXPECT_TRUE(JoinsFiles(c.rest));
    const std::optional<CopyJoin> join = ParseCopyJoin(c.rest);
    ASSERT_TRUE(join.has_value());
    std::vector<std::pair<std::string, CopyMode>> sources;
    for (const CopyPart& part : join->sources) sources.emplace_back(part.name, part.mode);
    EXPECT_EQ(sources, c.sources);
    ASSERT_EQ(join->target.has_value(), c.target.has_value());
    if (c.target) {
      EXPECT_EQ(join->target->name, c.target->first);
      EXPECT_EQ(join->target->mode, c.target->second);
    }
  }
  EXPECT_FALSE(JoinsFiles("A.TXT B.TXT"));
  EXPECT_FALSE(ParseCopyJoin("A+B C D").has_value());
  EXPECT_FALSE(ParseCopyJoin("A C+D").has_value());
  EXPECT_FALSE(ParseCopyJoin("+").has_value());
}

struct JoinCase {
  const char* line;
  std::vector<std::string> shown;
  const char* made;   // the file to look at afterwards
  const char* bytes;  // what it holds; nullptr: it does not exist
};

TEST(CopyJoin, JoinsTextUpToItsMarkAndBinaryWhole) {
  const std::vector<JoinCase> cases = {
      {"COPY A.TXT+B.TXT C.TXT",
       {"A.TXT", "B.TXT", "        1 file(s) copied"},
       "C.TXT",
       "a\r\nb\r\n\x1a"},
      {"copy a.txt + b.txt c.txt",
       {"A.TXT", "B.TXT", "        1 file(s) copied"},
       "C.TXT",
       "a\r\nb\r\n\x1a"},
      {"COPY /B A.TXT+B.TXT C.TXT",
       {"A.TXT", "B.TXT", "        1 file(s) copied"},
       "C.TXT",
       "a\r\nb\r\n"},
      {"COPY M.TXT+B.TXT C.TXT",
       {"M.TXT", "B.TXT", "        1 file(s) copied"},
       "C.TXT",
       "m\r\nb\r\n\x1a"},
      {"COPY /B M.TXT+B.TXT C.TXT",
       {"M.TXT", "B.TXT", "        1 file(s) copied"},
       "C.TXT",
       "m\r\n\x1ajunkb\r\n"},
      {"COPY A.TXT+B.TXT",
       {"A.TXT", "B.TXT", "        1 file(s) copied"},
       "A.TXT",
       "a\r\nb\r\n\x1a"},
      {"COPY M.TXT+B.TXT",
       {"M.TXT", "B.TXT", "        1 file(s) copied"},
       "M.TXT",
       "m\r\nb\r\n\x1a"},
      {"COPY A.TXT+NOSUCH.TXT C.TXT", {"A.TXT", "        1 file(s) copied"}, "C.TXT", "a\r\n\x1a"},
      {"COPY NOSUCH.TXT+NONE.TXT C.TXT",
       {"File not found - NOSUCH.TXT", "        0 file(s) copied"},
       "C.TXT",
       nullptr},
      {"COPY A.TXT+B.TXT B.TXT",
       {"A.TXT", "B.TXT", "Content of destination lost before copy", "        1 file(s) copied"},
       "B.TXT",
       "a\r\n\x1a"},
      {"COPY A.TXT+B.TXT SUB",
       {"A.TXT", "B.TXT", "        1 file(s) copied"},
       "SUB/A.TXT",
       "a\r\nb\r\n\x1a"},
      {"COPY A.TXT+B.TXT OUT\\X.TXT",
       {"Path not found", "        0 file(s) copied"},
       "A.TXT",
       "a\r\n"},
      {"COPY A.TXT+B.TXT NOSUCH\\X.TXT",
       {"Path not found", "        0 file(s) copied"},
       "A.TXT",
       "a\r\n"},
      {"COPY A.TXT+B.TXT C.TXT /Q", {"Invalid switch - /Q"}, "C.TXT", nullptr},
      {"COPY A.TXT+B.TXT C.TXT D.TXT", {"Too many parameters"}, "C.TXT", nullptr},
      {"COPY /B A.TXT+,,", {"A.TXT", "        1 file(s) copied"}, "A.TXT", "a\r\n"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.line);
    Machine m;
    m.pc.WriteHostFile("A.TXT", "a\r\n");
    m.pc.WriteHostFile("B.TXT", "b\r\n");
    m.pc.WriteHostFile("M.TXT", "m\r\n\x1ajunk");
    fs::create_directories(m.pc.CFolder() / "SUB");
    test::TempFolder outside;
    fs::create_directory_symlink(outside.path(), m.pc.CFolder() / "OUT");
    m.RunLines(c.line);
    const std::vector<std::string> rows = m.Rows();
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + c.shown.size()), c.shown);
    const fs::path made = m.pc.CFolder() / c.made;
    if (c.bytes == nullptr) {
      EXPECT_FALSE(fs::exists(made));
    } else {
      EXPECT_EQ(test::Bytes(made), c.bytes);
    }
    EXPECT_TRUE(fs::is_empty(outside.path()));
  }
}

TEST(CopyJoin, AFileJoinedWithNothingGetsTheTimeOfNow) {
  Machine m;
  m.pc.WriteHostFile("OLD.DAT", "data");
  const fs::path file = m.pc.CFolder() / "OLD.DAT";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(file, old);
  m.RunLines("COPY /B OLD.DAT+,,");
  EXPECT_EQ(test::Bytes(file), "data");
  EXPECT_GT(fs::last_write_time(file), old + std::chrono::hours(24 * 399));
}

}  // namespace
}  // namespace zeb
