// SPDX-License-Identifier: GPL-2.0-or-later
// DOS names of a folder's host names: which names DOS holds as they are, the
// aliases of the others, the cut DOS 6.22 makes of a new name, and which one
// entry a typed name means.
#include "dos/drives/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace zeb {
namespace {

using Names = std::map<std::string, std::string>;  // host -> DOS

// Keyed by host name, so comparisons ignore the order DosNamesOf returns. A host name returned
// twice would keep its first DOS name only.
Names NamesOf(const std::vector<std::string>& hostNames) {
  Names names;
  for (const DosName& name : DosNamesOf(hostNames)) names.emplace(name.host, name.dos);
  return names;
}

TEST(ShortNames, WhatDosHoldsAsItIs) {
  // The longest one here fills the limits exactly: eight characters before the dot, three after
  // it. Small letters do not disqualify a name.
  for (const char* name :
       {"README.TXT", "readme.txt", "ABCDEFGH.IJK", "A", "MENU.$$$", "X~1.{}", "!#%&'()-.@^_"}) {
    EXPECT_TRUE(IsDosName(name)) << name;
  }
  // Each breaks a rule: empty, nine characters, a four-character extension, a blank, two dots,
  // nothing before or after the dot, a refused character, a byte outside ASCII, a tab.
  for (const char* name : {"", "ABCDEFGHI", "A.BCDE", "A B", "A.B.C", ".TXT", "A.", "A+B", "A,B",
                           "A;B", "A=B", "[A]", "A*", "A?", "CAF\xc3\xa9", "A\tB"}) {
    EXPECT_FALSE(IsDosName(name)) << name;
  }
}

TEST(ShortNames, NewNamesAreCutAsDos622CutThem) {
  // The cut keeps the first eight characters and three of the extension, and adds no ~ number:
  // "verylongname.text" gives VERYLONG.TEX. A blank survives it, as in NEW FILE.TXT, although
  // IsDosName refuses one. Names that cutting cannot mend give nullopt.
  const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
      {"VERYLONGDIRNAME", "VERYLONG"},
      {"verylongname.text", "VERYLONG.TEX"},
      {"new.txt", "NEW.TXT"},
      {"A.", "A"},
      {"new file name.txt", "NEW FILE.TXT"},
      {"A.B.C", std::nullopt},
      {".TXT", std::nullopt},
      {"X[1]", std::nullopt},
      {"A+B.TXT", std::nullopt},
      {"CAF\xc3\xa9", std::nullopt},
  };
  for (const auto& [typed, cut] : cases) EXPECT_EQ(TruncatedDosName(typed), cut) << typed;
}

// `what` labels a failure, and `dos` maps each host name to its DOS name. A host name missing from
// `dos` must get none.
struct FolderCase {
  const char* what;
  std::vector<std::string> hosts;
  Names dos;
};

TEST(ShortNames, EveryNameOfAFolderGetsOneDosName) {
  // An alias is made from the name in capitals without blanks, refused characters turned into _,
  // cut to leave room for ~ and a number: "a,b;c=d" becomes A_B_C_D, then A_B_C_~1. Numbers are
  // handed out in byte order, where capitals come before small letters and "document1.txt" before
  // "document10.txt". The tenth document therefore gets DOCUM~10, five characters and three, still
  // eight.
  const std::vector<FolderCase> cases = {
      {"plain names in any case keep them, in capitals",
       {"readme.txt", "Notes.Txt", "MENU.$$$"},
       {{"readme.txt", "README.TXT"}, {"Notes.Txt", "NOTES.TXT"}, {"MENU.$$$", "MENU.$$$"}}},
      {"too long",
       {"LongFileName.txt", "VERYLONGNAME"},
       {{"LongFileName.txt", "LONGFI~1.TXT"}, {"VERYLONGNAME", "VERYLO~1"}}},
      {"the later twin in byte order gets the alias",
       {"b.txt", "B.TXT", "b.TXT"},
       {{"B.TXT", "B.TXT"}, {"b.TXT", "B~1.TXT"}, {"b.txt", "B~2.TXT"}}},
      {"blanks go, a second dot and refused characters make an alias",
       {"My File.txt", "a.b.c", "x+y.txt", "[a].txt", "a,b;c=d", " .txt"},
       {{"My File.txt", "MYFILE~1.TXT"},
        {"a.b.c", "A~1.C"},
        {"x+y.txt", "X_Y~1.TXT"},
        {"[a].txt", "_A_~1.TXT"},
        {"a,b;c=d", "A_B_C_~1"},
        {" .txt", "TXT~1"}}},
      {"the extension from the last dot, cut to 3",
       {"archive.tar.gz", "page.html", "name."},
       {{"archive.tar.gz", "ARCHIV~1.GZ"}, {"page.html", "PAGE~1.HTM"}, {"name.", "NAME~1"}}},
      {"a UTF-8 character is one _", {"caf\xc3\xa9.txt"}, {{"caf\xc3\xa9.txt", "CAF_~1.TXT"}}},
      {"an alias skips names that are taken, whoever holds them",
       {"LongFileName.txt", "LONGFI~1.TXT", "longfi~2.txt", "LongFileNames.txt"},
       {{"LONGFI~1.TXT", "LONGFI~1.TXT"},
        {"longfi~2.txt", "LONGFI~2.TXT"},
        {"LongFileName.txt", "LONGFI~3.TXT"},
        {"LongFileNames.txt", "LONGFI~4.TXT"}}},
      {"hidden names get none", {".profile", ".a long name"}, {}},
      {"from ~10 the basis gives up a character",
       {"document1.txt", "document10.txt", "document2.txt", "document3.txt", "document4.txt",
        "document5.txt", "document6.txt", "document7.txt", "document8.txt", "document9.txt",
        "documentA.txt"},
       {{"document1.txt", "DOCUME~1.TXT"},
        {"document10.txt", "DOCUME~2.TXT"},
        {"document2.txt", "DOCUME~3.TXT"},
        {"document3.txt", "DOCUME~4.TXT"},
        {"document4.txt", "DOCUME~5.TXT"},
        {"document5.txt", "DOCUME~6.TXT"},
        {"document6.txt", "DOCUME~7.TXT"},
        {"document7.txt", "DOCUME~8.TXT"},
        {"document8.txt", "DOCUME~9.TXT"},
        {"document9.txt", "DOCUM~10.TXT"},
        {"documentA.txt", "DOCUM~11.TXT"}}},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NamesOf(c.hosts), c.dos);
    // The order the folder lists its names in changes nothing.
    std::vector<std::string> shuffled = c.hosts;
    // The fixed seed gives the same order on every run, so a failure can be repeated.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    std::reverse(shuffled.begin(), shuffled.end());
    EXPECT_EQ(NamesOf(shuffled), c.dos);
  }
}

TEST(ShortNames, ManyNamesOfOneBasisAllGetAliases) {
  std::vector<std::string> hosts;
  // All share the basis PHOTO_, which shrinks as the numbers grow: PHOTO_~9, PHOTO~10, PHOT~100,
  // PHO~1000.
  for (int i = 0; i < 2000; ++i) hosts.push_back("photo_" + std::to_string(i) + ".jpeg");
  const std::vector<DosName> names = DosNamesOf(hosts);
  // Stops here if a name was dropped, as back() below needs a filled list.
  ASSERT_EQ(names.size(), hosts.size());
  std::vector<std::string> aliases;
  for (const DosName& name : names) {
    EXPECT_TRUE(IsDosName(name.dos)) << name.dos;
    aliases.push_back(name.dos);
  }
  // adjacent_find sees only neighbours, so sorting first brings any equal aliases together.
  std::sort(aliases.begin(), aliases.end());
  EXPECT_EQ(std::adjacent_find(aliases.begin(), aliases.end()), aliases.end());
  EXPECT_EQ(names.back().dos, "PHO~2000.JPE");  // photo_999 is the last in byte order
}

TEST(ShortNames, ATypedNameMeansOneEntry) {
  const std::vector<std::string> folder = {"B.TXT",    "b.txt",      "LongFileName.txt",
                                           "VERYLONG", "readme.txt", ".hidden"};
  // The spelling typed decides first: "b.txt" and "B.TXT" are different entries. "B.txt" matches
  // neither exactly and goes to the holder of the DOS name B.TXT. A long name is found in any
  // case, a hidden one too, though it has no DOS name. VERYLONGDIRNAME is found through its cut,
  // VERYLONG, but the cut does not work backwards: LONGFILE.TXT does not find LongFileName.txt,
  // whose alias is LONGFI~1.TXT.
  const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
      {"b.txt", "b.txt"},
      {"B.TXT", "B.TXT"},
      {"B.txt", "B.TXT"},
      {"B~1.TXT", "b.txt"},
      {"b~1.txt", "b.txt"},
      {"LONGFI~1.TXT", "LongFileName.txt"},
      {"longfilename.TXT", "LongFileName.txt"},
      {"README.TXT", "readme.txt"},
      {"VERYLONGDIRNAME", "VERYLONG"},
      {".HIDDEN", ".hidden"},
      {"LONGFI~2.TXT", std::nullopt},
      {"LONGFILE.TXT", std::nullopt},
      {"VERYLONG.X", std::nullopt},
      {"NOSUCH", std::nullopt},
  };
  for (const auto& [typed, host] : cases) EXPECT_EQ(HostNameFor(folder, typed), host) << typed;
}

}  // namespace
}  // namespace zeb
