// SPDX-License-Identifier: GPL-2.0-or-later
// `zebmenu import` end to end: hand-made desktop entries imported into a
// fresh installation, the records and batch files it writes, what it refuses,
// and the headless PC starting an imported program in its Path.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "import/import_command.h"
#include "support/launch_fixture.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::ClickGroup;
using test::ClickProgram;
using test::LaunchPc;
using test::Put;
using test::TempFolder;

// Runs the import command in process against a temporary C: drive and compares its status, its two
// output texts and the records and batch files left behind with exact expectations. The fixture
// builds the drive and a folder of desktop entries; a test then adjusts either of them, calls the
// import with its arguments and reads the group and program records back. Whole-folder snapshots
// taken before and after show that repeated runs, dry runs and refusals leave the drive as it was.
// Two tests go further and boot the headless PC to start what was imported.
struct Outcome {
  int status;
  std::string out, err;
};

// Every file below a folder with its bytes, to see that nothing changed.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  // Keys are relative paths and folders count as entries of their own, so a leftover empty folder
  // makes two snapshots differ just as a changed byte does. Times and permissions are not
  // compared.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    files[entry.path().lexically_relative(folder).string()] =
        entry.is_regular_file() ? Bytes(entry.path()) : "<folder>";
  }
  return files;
}

class ImportTest : public ::testing::Test {
 protected:
  // Of the five entries two can be imported and three are refused, each for a different reason,
  // hence the "2 added, 3 skipped" in the tests that import this folder. The locale and search
  // path go into the environment passed to the import, so the results do not hang on the settings
  // of the machine running the test.
  ImportTest() {
    env.locale = "de_DE.UTF-8";
    env.searchPath = {"/usr/bin", "/bin"};
    fs::create_directories(launch.pc.CFolder() / "WORK" / "PLACE");
    // This entry needs a batch file: START "sh" -c "pwd > ran.txt" is 29 characters, more than the
    // 21 columns the record has for a command. The German locale selects Wo-Werkzeug, and %U
    // disappears because no file is passed. Path lies inside the C: folder, so it can be expressed
    // as \WORK\PLACE.
    Entry("tool.desktop",
          "Name=Where Tool\nName[de]=Wo-Werkzeug\nExec=sh -c \"pwd > ran.txt\" %U\nPath=" +
              (launch.pc.CFolder() / "WORK" / "PLACE").string() + "\n");
    // Without a Path, and with %f dropped, the command is START /D~ "true": 16 characters, short
    // enough to stand in the record itself.
    Entry("short.desktop", "Name=Short\nExec=true %f\nIcon=short\n");
    Entry("hidden.desktop", "Name=Hidden\nExec=true\nNoDisplay=true\n");
    Put(entries.path() / "broken.desktop", "[Desktop Entry]\nType=Application\nName A\n");
    Entry("gone.desktop", "Name=Gone\nExec=gone\nTryExec=zeb-no-such-program\n");
  }

  // Puts the group header and the type in front, so the keys passed in must each end with their
  // own newline.
  void Entry(const std::string& file, const std::string& keys) {
    Put(entries.path() / file, "[Desktop Entry]\nType=Application\n" + keys);
  }

  // The drive option goes in front, leaving a file or folder given by the test last. The arguments
  // are taken by value, so the caller's list stays as it was, and env is read at the time of the
  // call, so a test can change it beforehand.
  Outcome Import(std::vector<std::string> args) {
    args.insert(args.begin(), {"--drive", "C=" + launch.pc.CFolder().string()});
    std::ostringstream out, err;
    const int status = RunImport(args, env, out, err);
    return {status, out.str(), err.str()};
  }
  // The folder is appended after the options, so that an option such as --group keeps its value
  // directly behind it.
  Outcome ImportEntries(std::vector<std::string> args = {}) {
    args.push_back(entries.path().string());
    return Import(args);
  }

  // Opens the file afresh for each read, so the result is what the import left on disk. A group
  // record is the name padded to 21 characters and then 1 for in use or 0 for free: "Applications"
  // takes 12, nine spaces follow, then the digit.
  std::string Group(int group) const {
    RecordFile file;
    file.OpenHost(launch.MenuFolder() / "ZEBMENU.DAT", kGroupSlot);
    return file.Read(group);
  }
  // Writes only the group's name and its in-use digit; the programs are kept in a file of their
  // own and stay untouched. Tests use this to have a group in use without programs, while
  // SetProgram alone gives programs in a group that is not in use.
  void SetGroup(int group, std::string_view text) {
    RecordFile file;
    file.OpenHost(launch.MenuFolder() / "ZEBMENU.DAT", kGroupSlot);
    file.Write(group, text);
  }
  std::string Apps(const std::string& name) const {
    return launch.pc.ReadHostFile("ZEB/APPS/" + name);
  }

  LaunchPc launch;
  TempFolder entries;
  ImportEnvironment env;
};

// Whole records, compared byte for byte. The name takes 21 columns, then come a 1 and the drive,
// then 21 columns each for path and command. An empty path still takes its columns, otherwise the
// command would move to the left.
const std::string kShortRecord =
    "Short                1C:                     START /D~ \"true\"     00-00-0000        "
    "00000000";
// With a batch file the record points at the file instead of the program: path ZEB\APPS and
// command SH, without the extension.
const std::string kToolRecord =
    "Wo-Werkzeug          1C:ZEB\\APPS             SH                   00-00-0000        "
    "00000000";

TEST_F(ImportTest, FillsANewGroupWithRecordsAndBatchFilesAndSaysSo) {
  const Outcome outcome = ImportEntries();
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  // A malformed entry is reported with its full path as well as its file name, so the expected
  // text has to be built at run time.
  const std::string broken = (entries.path() / "broken.desktop").string();
  EXPECT_EQ(outcome.out,
            "new group 2 \"Applications\"\n"
            "added short.desktop: line 1 \"Short\", command START /D~ \"true\"\n"
            "added tool.desktop: line 2 \"Wo-Werkzeug\", C:\\ZEB\\APPS\\SH.BAT\n"
            "skipped broken.desktop: malformed: " +
                broken +
                ", line 3: neither a key, a group header nor a comment\n"
                "skipped gone.desktop: not installed (TryExec zeb-no-such-program not found)\n"
                "skipped hidden.desktop: hidden (NoDisplay=true)\n"
                "2 added, 3 skipped\n");
  EXPECT_EQ(Group(2), "Applications         1");
  EXPECT_EQ(launch.Program(2, 1), kShortRecord);
  EXPECT_EQ(launch.Program(2, 2), kToolRecord);
  EXPECT_EQ(launch.Program(2, 3), "");
  // Exactly one group was made: the next one still has a blank name and the digit 0.
  EXPECT_EQ(Group(3), PadRight("", 21) + "0");
  // The batch file changes to the drive and folder of Path, starts the program, then goes back to
  // C:\ZEB\MENU and calls ZEBMENU, so the menu comes back after it.
  EXPECT_EQ(Apps("SH.BAT"),
            "@REM zebmenu import: tool.desktop\r\nC:\r\nCD\\WORK\\PLACE\r\n"
            "START \"sh\" -c \"pwd > ran.txt\"\r\nC:\r\nCD\\ZEB\\MENU\r\nZEBMENU\r\n");
  EXPECT_EQ(fs::directory_iterator(launch.pc.CFolder() / "ZEB" / "APPS")->path().filename(),
            "SH.BAT");
}

TEST_F(ImportTest, ReadsTheXdgFoldersWhereAUsersEntryHidesTheSystemOne) {
  TempFolder home, system;
  fs::create_directories(home.path() / "applications");
  // Copying a folder to a path that does not exist yet creates it, so the entries land directly in
  // "applications", the subfolder searched below each data folder.
  fs::copy(entries.path(), system.path() / "applications");
  const fs::path mine = home.path() / "applications" / "short.desktop";
  // Hidden=true is enough here although Type and Name are missing: the entry is reported as
  // hidden, not as malformed.
  Put(mine, "[Desktop Entry]\nHidden=true\n");
  env.dataHome = home.path().string();
  env.dataDirs = {system.path().string()};
  // With no file or folder named, the data folders of the environment are searched. Five are
  // skipped: the user's short.desktop, the system one it covers, and the broken, gone and hidden
  // entries.
  const Outcome outcome = Import({});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  for (const std::string& line : std::vector<std::string>{
           "added tool.desktop: line 1 \"Wo-Werkzeug\", C:\\ZEB\\APPS\\SH.BAT\n",
           "skipped short.desktop: hidden (Hidden=true)\n",
           "skipped short.desktop: hidden by " + mine.string() + "\n",
           "1 added, 5 skipped\n",
       }) {
    EXPECT_NE(outcome.out.find(line), std::string::npos) << line << outcome.out;
  }
  EXPECT_EQ(launch.Program(2, 1), kToolRecord);
  EXPECT_EQ(launch.Program(2, 2), "");
}

// Launched from the menu, zebmenu would be a second PC on the drive: the
// package's own entries and any entry whose program is zebmenu stay out; a
// program that merely starts with the name goes in.
TEST_F(ImportTest, TheMenusOwnEntriesAndEntriesThatStartZebmenuAreSkipped) {
  TempFolder own;
  for (const char* name : {"zebmenu.desktop", "zebmenu-session.desktop"}) {
    fs::copy(fs::path(ZEB_SOURCE_DIR) / "data" / name, own.path() / name);
  }
  // The file name doubles as the Name key, so the report shows it twice for an added entry.
  const auto entry = [&](const std::string& file, const std::string& exec) {
    Put(own.path() / file,
        "[Desktop Entry]\nType=Application\nName=" + file + "\nExec=" + exec + "\n");
  };
  entry("mine.desktop", "/usr/bin/zebmenu --drive C=/srv/c");
  // Here the file name is harmless and the program decides; the two shipped entries are recognised
  // as the menu's own and get a different message.
  entry("kiosk.desktop", "zebmenu-session");
  // The name is too long for a DOS file name of eight characters, so the batch file becomes
  // ZEBMEN~1.BAT.
  entry("like.desktop", "zebmenu-like --x");
  const Outcome outcome = Import({own.path().string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  for (const std::string line : {
           "added like.desktop: line 1 \"like.desktop\", C:\\ZEB\\APPS\\ZEBMEN~1.BAT\n",
           "skipped kiosk.desktop: its program is zebmenu-session\n",
           "skipped mine.desktop: its program is /usr/bin/zebmenu\n",
           "skipped zebmenu-session.desktop: the menu's own entry\n",
           "skipped zebmenu.desktop: the menu's own entry\n",
           "1 added, 4 skipped\n",
       }) {
    EXPECT_NE(outcome.out.find(line), std::string::npos) << line << outcome.out;
  }
  EXPECT_EQ(launch.Program(2, 2), "");
}

TEST_F(ImportTest, RunningItAgainAddsNothing) {
  ASSERT_EQ(ImportEntries().status, 0);
  const auto before = Tree(launch.pc.CFolder());
  // Without an option and with the group named, the result must be the same: the report says "into
  // group 2" rather than "new group 2", and the snapshot shows that no second group or batch file
  // appears.
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"--group", "2"}}) {
    const Outcome again = ImportEntries(args);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("into group 2 \"Applications\"\n"
                             "skipped short.desktop: already in group 2\n"
                             "skipped tool.desktop: already in group 2\n"),
              std::string::npos)
        << again.out;
    EXPECT_NE(again.out.find("0 added, 5 skipped\n"), std::string::npos);
    EXPECT_EQ(Tree(launch.pc.CFolder()), before);
  }
}

// A windowed program's line as imports before START wrote it (the program
// line plain) is found again, not added twice.
TEST_F(ImportTest, ALineOfTheFormerFormIsFoundAgain) {
  SetGroup(1, PadRight("Mine", 21) + "1");
  launch.SetProgram(1, 3, NewProgramText("Short", "C:", "", "\"true\"", ""));
  const Outcome outcome = ImportEntries({"--group", "1"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("skipped short.desktop: already in group 1\n"), std::string::npos)
      << outcome.out;
}

TEST_F(ImportTest, ADryRunSaysTheSameAndWritesNothing) {
  const auto before = Tree(launch.pc.CFolder());
  // The added and skipped entries, the group and the line numbers match those of a real run; only
  // the wording changes to "would".
  const Outcome dry = ImportEntries({"--dry-run"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(Tree(launch.pc.CFolder()), before);
  EXPECT_NE(dry.out.find("would make new group 2 \"Applications\"\n"
                         "would add short.desktop: line 1 \"Short\", command START /D~ \"true\"\n"),
            std::string::npos)
      << dry.out;
  EXPECT_NE(dry.out.find("2 would be added, 3 skipped; dry run, nothing written\n"),
            std::string::npos);
}

TEST_F(ImportTest, WhatFindsNoRoomInOneGroupGoesIntoTheNextNewGroup) {
  // 17 applications: odd ones keep their command in the record, even ones
  // need a batch file; each kind is found again its own way.
  TempFolder many;
  // The number is padded to two digits so that order by file name equals order by number;
  // otherwise app10 would come before app2 and other entries would be left without room.
  const auto id = [](int n) { return "app" + std::string(n < 10 ? "0" : "") + std::to_string(n); };
  for (int n = 1; n <= 17; ++n) {
    // For odd numbers START /D~ "echo" 01 is 19 characters and fits the 21 command columns. For
    // even numbers the argument alone, such as a-long-argument-app02, fills 21, so the whole
    // command cannot fit.
    const std::string arg = n % 2 ? id(n).substr(3) : "a-long-argument-" + id(n);
    Put(many.path() / (id(n) + ".desktop"), "[Desktop Entry]\nType=Application\nName=App " +
                                                id(n).substr(3) + "\nExec=echo " + arg + "\n");
  }
  const Outcome first = Import({many.path().string()});
  // A group has 15 lines, so app16 and app17 are left over. The status is 1 even though 15 entries
  // were added and stay.
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.err, "zebmenu import: no free line in group 2\n");
  EXPECT_NE(first.out.find("skipped app16.desktop: no room\nskipped app17.desktop: no room\n"
                           "15 added, 2 skipped\n"),
            std::string::npos)
      << first.out;

  std::string report;
  for (int n = 1; n <= 15; ++n) report += "skipped " + id(n) + ".desktop: already in group 2\n";
  // app02 to app14 took seven batch files based on the name ECHO, so app16 gets the eighth,
  // ECHO~8.BAT. The skipped entries are looked for in the whole menu, which is why they are
  // reported as in group 2 while group 3 is the target.
  const std::string more = "new group 3 \"More\"\n" + report +
                           "added app16.desktop: line 1 \"App 16\", C:\\ZEB\\APPS\\ECHO~8.BAT\n"
                           "added app17.desktop: line 2 \"App 17\", command START /D~ \"echo\" 17\n"
                           "2 added, 15 skipped\n";
  const auto filled = Tree(launch.pc.CFolder());
  // The dry run comes before the real one with the same arguments, so its forecast can be held
  // against what is then written.
  const Outcome dry = Import({"--new-group", "More", "--dry-run", many.path().string()});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(Tree(launch.pc.CFolder()), filled);
  EXPECT_NE(dry.out.find("would add app16.desktop: line 1"), std::string::npos) << dry.out;
  EXPECT_NE(dry.out.find("2 would be added, 15 skipped; dry run"), std::string::npos);

  const Outcome second = Import({"--new-group", "More", many.path().string()});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out, more);
  EXPECT_EQ(Group(3), "More                 1");
  EXPECT_EQ(launch.Program(3, 1), NewProgramText("App 16", "C:", "ZEB\\APPS", "ECHO~8", ""));
  EXPECT_EQ(launch.Program(3, 2), NewProgramText("App 17", "C:", "", "START /D~ \"echo\" 17", ""));
  EXPECT_EQ(launch.Program(3, 3), "");

  // Everything is in the menu now: into either group, or a new one, nothing is added.
  const auto both = Tree(launch.pc.CFolder());
  // The first line of the report differs with the arguments, so the search starts at the skipped
  // lines. For "Third" the unchanged snapshot also shows that a new group is not made when there
  // is nothing to put in it.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{}, {"--group", "3"}, {"--new-group", "Third"}}) {
    std::vector<std::string> named = args;
    named.push_back(many.path().string());
    const Outcome again = Import(named);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find(report + "skipped app16.desktop: already in group 3\n"
                                      "skipped app17.desktop: already in group 3\n"
                                      "0 added, 17 skipped\n"),
              std::string::npos)
        << again.out;
    EXPECT_EQ(Tree(launch.pc.CFolder()), both);
  }
}

// Where an application is found already: lines written beforehand, in groups
// in use or not, and the import's arguments.
struct Placed {
  int group, line;
};
// The cases below fill the fields by position, so their order matters. The name becomes part of
// the test's name and must consist of letters and digits.
struct FoundCase {
  const char* name;
  // A group that appears in lines but not here keeps its programs while its record says free,
  // which is how a deleted group looks.
  std::vector<int> inUse;       // groups in use besides group 1
  std::vector<Placed> lines;    // each holds "true", the command short.desktop gets
  bool importedBefore = false;  // the entries imported once into a new group 2
  std::vector<std::string> args;
  // Each text must occur somewhere in the output; order and the rest of the output are not
  // checked.
  std::vector<std::string> said;
};

const FoundCase kFoundCases[] = {
    {"ByItsCommandInAnotherGroup",
     {5},
     {{5, 3}},
     false,
     {},
     {"skipped short.desktop: already in group 5\n", "added tool.desktop: line 1 \"Wo-Werkzeug\"",
      "1 added, 4 skipped\n"}},
    {"InGroupOneWithTheExamples",
     {},
     {{1, 9}},
     false,
     {"--new-group", "Mine"},
     {"skipped short.desktop: already in group 1\n", "1 added, 4 skipped\n"}},
    {"NotInTheProgramsOfADeletedGroup",
     {},
     {{5, 3}},
     false,
     {},
     {"added short.desktop: line 1 \"Short\"", "2 added, 3 skipped\n"}},
    {"InTheTargetGroupBeforeAnyOther",
     {5},
     {{1, 6}, {5, 3}},
     false,
     {"--group", "5"},
     {"skipped short.desktop: already in group 5\n", "added tool.desktop: line 1 "}},
    {"ByTheBatchFileOfAnEarlierImport",
     {},
     {},
     true,
     {"--group", "1"},
     {"into group 1 \"Zebworks\"\n", "skipped short.desktop: already in group 2\n",
      "skipped tool.desktop: already in group 2\n", "0 added, 5 skipped\n"}},
};

// GoogleTest finds this through the type's namespace and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const FoundCase& c, std::ostream* os) {
  *os << c.name;
}

// ImportTest already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ImportFindsTest : public ImportTest, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(ImportFindsTest, AnApplicationAnywhereInTheMenuIsSkippedWithItsGroup) {
  const FoundCase& c = GetParam();
  // The earlier import has to run before groups and lines are set up, and it must succeed, or the
  // case would have nothing to find.
  if (c.importedBefore) {
    ASSERT_EQ(ImportEntries().status, 0);
  }
  for (const int group : c.inUse) SetGroup(group, PadRight("Mine", 21) + "1");
  for (const Placed& at : c.lines) {
    // The name differs from that of short.desktop on purpose of the check: only the command can
    // lead to the match.
    launch.SetProgram(at.group, at.line,
                      NewProgramText("My true", "C:", "", "START /D~ \"true\"", ""));
  }
  const Outcome outcome = ImportEntries(c.args);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  for (const std::string& line : c.said) {
    EXPECT_NE(outcome.out.find(line), std::string::npos) << line << "\n" << outcome.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Menus, ImportFindsTest, ::testing::ValuesIn(kFoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportTest, NamedGroupsTakeTheLowestFreeLinesAndNeverALineInUse) {
  // Group 1 holds the five examples; line 7 is in use too.
  launch.SetProgram(1, 7, NewProgramText("Mine", "C:", "", "mine", ""));
  // Read back as stored, so the later comparison covers the complete record.
  const std::string mine = launch.Program(1, 7);
  const Outcome outcome = ImportEntries({"--group", "1"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(launch.Program(1, 6), kShortRecord);
  EXPECT_EQ(launch.Program(1, 7), mine);
  EXPECT_EQ(launch.Program(1, 8), kToolRecord);
  EXPECT_EQ(Group(1), "Zebworks             1");
  EXPECT_EQ(Group(2), PadRight("", 21) + "0");
}

TEST_F(ImportTest, AShortCommandWithAPathThatFitsNeedsNoBatchFile) {
  TempFolder only;
  Put(only.path() / "here.desktop",
      "[Desktop Entry]\nType=Application\nName=Here\nExec=true\nPath=" +
          (launch.pc.CFolder() / "WORK" / "PLACE").string() + "\n");
  const Outcome outcome = Import({only.path().string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(launch.Program(2, 1),
            NewProgramText("Here", "C:", "WORK\\PLACE", "START \"true\"", ""));
  // The path fits its own columns and START "true" fits the command's, so not even the folder for
  // batch files is created.
  EXPECT_FALSE(fs::exists(launch.pc.CFolder() / "ZEB" / "APPS"));
}

TEST_F(ImportTest, APercentSignTheEntryMeansLiterallyReachesTheProgram) {
  // The menu's batch file would read %1 as a parameter and %% as one %. A
  // terminal application in its Path is the plain line that fits the record.
  TempFolder only;
  // The desktop entry's %%1x and 100%% stand for %1x and 100%. The record keeps the signs doubled
  // because the batch file halves them again when it runs. The command is exactly 21 characters,
  // filling its columns, and Path is the root of C:, so the path column stays empty.
  Put(only.path() / "touch.desktop",
      "[Desktop Entry]\nType=Application\nName=Touch\nExec=/bin/touch %%1x 100%%\nPath=" +
          launch.pc.CFolder().string() + "\nTerminal=true\n");
  const Outcome outcome = Import({only.path().string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(launch.Program(2, 1), NewProgramText("Touch", "C:", "", "/bin/touch %%1x 100%%", ""));
  launch.Boot(test::ClickGroup(2) + test::ClickProgram(1) + "wait 1\n");
  // The files appear under the names with a single percent sign, in the root of the drive: both
  // the signs and the Path arrived.
  EXPECT_TRUE(fs::exists(launch.pc.CFolder() / "%1x"));
  EXPECT_TRUE(fs::exists(launch.pc.CFolder() / "100%"));
  // Found again by its command, as the record holds it.
  EXPECT_EQ(Import({only.path().string()}).out,
            "into group 2 \"Applications\"\nskipped touch.desktop: already in group 2\n0 added, 1 "
            "skipped\n");
}

TEST_F(ImportTest, NamesAreStoredInCodePage437AndReportedAsTheTerminalShowsThem) {
  TempFolder only;
  // The arrow has no place among the stored characters and becomes "->", while each of the two
  // Japanese characters becomes one question mark.
  Put(only.path() / "size.desktop",
      "[Desktop Entry]\nType=Application\nName=Size\nName[de]=Größe → 日本\nExec=true\n");
  const Outcome outcome = Import({"--new-group", "Über", only.path().string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out,
            "new group 2 \"Über\"\nadded size.desktop: line 1 \"Größe -> ??\", command "
            "START /D~ \"true\"\n1 added, 0 skipped\n");
  // The literal is split after the escape because b and e are hexadecimal digits and would
  // otherwise be read as part of it. 9A is Ü in code page 437.
  EXPECT_EQ(Group(2), PadRight("\x9A"
                               "ber",
                               21) +
                          "1");
  // 94 and E1 are ö and ß; the split before the e is needed for the same reason. Only the 21 name
  // columns are compared.
  EXPECT_EQ(launch.Program(2, 1).substr(0, 21), PadRight("Gr\x94\xE1"
                                                         "e -> ??",
                                                         21));
}

TEST_F(ImportTest, AFullGroupStopsAfterFillingWhatFits) {
  for (int line = 6; line <= 14; ++line) {
    launch.SetProgram(1, line, NewProgramText("Mine", "C:", "", "mine" + std::to_string(line), ""));
  }
  const Outcome outcome = ImportEntries({"--group", "1"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "zebmenu import: no free line in group 1\n");
  EXPECT_NE(outcome.out.find("added short.desktop: line 15"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("skipped tool.desktop: no room\n"), std::string::npos);
  EXPECT_EQ(launch.Program(1, 15), kShortRecord);
  // The tool found no line, so its batch file must not be left behind either.
  EXPECT_FALSE(fs::exists(launch.pc.CFolder() / "ZEB" / "APPS"));
}

TEST_F(ImportTest, ANewGroupTakesOverTheProgramsOfADeletedGroupAndSaysSo) {
  // Only the program is written; group 2 stays marked as free, so the import picks it as the new
  // group.
  launch.SetProgram(2, 1, NewProgramText("Left over", "C:", "", "old", ""));
  const Outcome outcome = ImportEntries();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("(its program file still holds 1 programs of a deleted group; "
                             "they stay)\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_EQ(launch.Program(2, 2), kShortRecord);
}

TEST_F(ImportTest, RefusesWithAClearMessageAndWritesNothing) {
  const std::string c = launch.pc.CFolder().string();
  // The cases share one drive and run in order, so their preparations add up: group 3 must still
  // be free in the first, all groups are in use from the third on, and the one that removes the
  // menu folder has to be last. Status 2 stands for wrong arguments, 1 for a drive or menu that
  // does not allow the import.
  const struct {
    std::function<void()> prepare;
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {[] {},
       {"--group", "3"},
       1,
       "zebmenu import: group 3 is not in use; make a new one with --new-group NAME; nothing "
       "written\n"},
      {[this] { SetGroup(4, "Applications         1"); },
       {},
       1,
       "zebmenu import: group 4 is already named \"Applications\"; add to it with --group 4; "
       "nothing written\n"},
      {[this] {
         for (int g = 2; g <= 15; ++g) SetGroup(g, "Full                 1");
       },
       {"--new-group", "Games"},
       1,
       "zebmenu import: no free group for \"Games\": every group is in use; add to one with "
       "--group N; nothing written\n"},
      {[] {}, {"--new-group", "   "}, 2, "zebmenu import: --new-group needs a name\n"},
      {[] {},
       {"/nonexistent/x.desktop"},
       2,
       "zebmenu import: /nonexistent/x.desktop is neither a desktop entry nor a folder\n"},
      {[this] { fs::remove_all(launch.MenuFolder()); },
       {},
       1,
       "zebmenu import: drive C: (" + c +
           ") holds no installation C:\\ZEB\\MENU; `zebmenu "
           "install --drive C=" +
           c + "` creates one; nothing written\n"},
  };
  for (const auto& cs : cases) {
    cs.prepare();
    // Taken after the preparation, so that its changes do not count as the import's.
    const auto before = Tree(launch.pc.CFolder());
    std::vector<std::string> args = cs.args;
    // The case with the missing file brings its own path; the others get the entries folder, so
    // that something could be imported if the refusal failed.
    if (args.empty() || args.front() != "/nonexistent/x.desktop") args.push_back(entries.path());
    const Outcome outcome = Import(args);
    EXPECT_EQ(outcome.status, cs.status) << cs.err;
    EXPECT_EQ(outcome.err, cs.err);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(Tree(launch.pc.CFolder()), before) << cs.err;
  }
}

TEST_F(ImportTest, AFailedWriteTakesBackWhatWasWritten) {
  // The program file of group 2 cannot be opened: the batch file written
  // before it goes again, and the group stays free.
  fs::create_directory(launch.MenuFolder() / "ZEBMENU.MN2");
  // The snapshot includes the folder that stands in the way. As folders are compared too,
  // ZEB\APPS, created for the batch file, must be gone again as well.
  const auto before = Tree(launch.pc.CFolder());
  const Outcome outcome = ImportEntries();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("nothing written"), std::string::npos) << outcome.err;
  // The report stays empty, so no entry is announced as added when its record did not last.
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(Tree(launch.pc.CFolder()), before);
}

TEST_F(ImportTest, TheMenuStartsAnImportedProgramInItsPath) {
  ASSERT_EQ(ImportEntries().status, 0);
  launch.Boot(ClickGroup(2) + ClickProgram(2) + "wait 1\n");
  // Started on its own: it writes when it gets there, the menu back already.
  const fs::path place = fs::canonical(launch.pc.CFolder() / "WORK" / "PLACE");
  // Waits at most 500 times 10 milliseconds, five seconds. It waits for content, not for the file,
  // because the shell creates ran.txt for the redirection before pwd writes into it.
  for (int tries = 0; tries < 500 && Bytes(place / "ran.txt").empty(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // pwd prints the folder it runs in, so the content proves the Path was reached. The expected
  // path is canonical because the temporary folder may be reached through a symbolic link.
  EXPECT_EQ(Bytes(place / "ran.txt"), place.string() + "\n");
  EXPECT_EQ(launch.Count("exec SH                   "), 1);
  EXPECT_EQ(launch.Count("exec START \"sh\" -c \"pwd > ran.txt\""), 1);
  EXPECT_EQ(launch.Count("exec ZEBMENU"), 1);  // from SH.BAT: ZEBMENU.BAT is not returned to
  EXPECT_EQ(launch.Count("start"), 2);         // the menu came back
}

}  // namespace
}  // namespace zeb
