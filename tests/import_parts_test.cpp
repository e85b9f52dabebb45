// SPDX-License-Identifier: GPL-2.0-or-later
// The parts of `zebmenu import`: command lines for host programs, batch file
// names and contents, names for the list, and which entries are offered.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "dos/shell/batch_expansion.h"
#include "dos/shell/command_line.h"
#include "dos/shell/host_command.h"
#include "dos/shell/pipeline.h"
#include "import/app_batch.h"
#include "import/application.h"
#include "import/desktop_sources.h"
#include "import/import_options.h"
#include "import/menu_name.h"
#include "import/program_line.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Put;
using test::TempFolder;

// ProgramLine leaves an argument bare when nothing in it needs quoting, but a first word without a
// slash is quoted regardless, so cd becomes "cd" while /usr/bin/xterm stays as it is. A blank, a
// semicolon, a bar or an empty argument brings quotes. Inside them a quote gets a backslash and
// the backslashes before it are doubled: a\\"b turns into "a\\\\\"b". Outside them backslashes
// stay single, as in C:\dir\.
TEST(ProgramLine, QuotesWhatTheInterpreterWouldReadAndGuardsTheFirstWord) {
  const struct {
    std::vector<std::string> arguments;
    // The text as it stands in a batch file, before expansion: a percent sign is therefore
    // doubled, f% becoming f%%.
    const char* line;
  } cases[] = {
      {{"xterm"}, "\"xterm\""},
      {{"cd"}, "\"cd\""},
      {{"/usr/bin/xterm", "-e", "vim"}, "/usr/bin/xterm -e vim"},
      {{"/opt/My App/run"}, "\"/opt/My App/run\""},
      {{"my $prog`\"\\"}, "\"my $prog`\\\"\\\\\""},
      {{"sh", "-c", "echo hi > out; rm -rf ~"}, "\"sh\" -c \"echo hi > out; rm -rf ~\""},
      {{"p", "it's"}, "\"p\" it's"},
      {{"p", ""}, "\"p\" \"\""},
      {{"p", "--size=10,20", "a@b:c/d.e+f%"}, "\"p\" --size=10,20 a@b:c/d.e+f%%"},
      {{"p", "C:\\dir\\", "a\\\\\"b", "x|y"}, "\"p\" C:\\dir\\ \"a\\\\\\\\\\\"b\" \"x|y\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramLine(c.arguments), c.line) << c.line;
}

// What the batch file holds comes back, expanded and split, as the very
// arguments the entry gave.
TEST(ProgramLine, TheInterpreterSplitsItIntoTheSameArguments) {
  // Arguments chosen to be misread if the quoting slips: separators and redirection inside one
  // argument, percent signs, a tab, an empty argument, and backslashes at the end, where they
  // would meet the closing quote.
  const std::vector<std::vector<std::string>> cases = {
      {"sh", "-c", "date; sleep 5 | tee \"x\" > y"},
      {"/opt/My App/run", "100%", "%PATH%", "tab\there"},
      {"p", "", "\\", "a\\", "\"", "\\\"", "C:\\Program Files\\"},
  };
  Environment environment;
  // PATH has a value so that a percent sign left single would show: %PATH% must come back as those
  // six characters, not as C:\DOS.
  environment.Set("PATH", "C:\\DOS");
  const ExpansionContext batch{&environment, {}, std::nullopt};
  for (const std::vector<std::string>& arguments : cases) {
    // The steps follow the order a batch line goes through: expansion turns %% back into %, then
    // the pipeline is parsed, and only then is the command split into arguments.
    const std::string line = ExpandBatchLine(ProgramLine(arguments), batch, Quoting::KeepUnset);
    const std::optional<std::vector<PipedCommand>> pipeline = ParsePipeline(line);
    // The first case carries ; | and > in its last argument. If they leaked out of the quotes
    // there would be a second command or an output file here. The assertion also guards the
    // dereference of pipeline below.
    ASSERT_TRUE(pipeline && pipeline->size() == 1 && !pipeline->front().output) << line;
    EXPECT_EQ(HostArguments(pipeline->front().text), arguments) << line;
  }
}

// Every program here is a bare word that could mean something to the interpreter, "c:" as a change
// of drive included. The opening quote keeps the line from being read that way, so it must survive
// as the first character of the word SplitCommand returns.
TEST(ProgramLine, TheInterpreterNeverTakesTheLineForOneOfItsOwn) {
  for (const char* program : {"cd", "echo", "exit", "c:", "zebmenu", "rem", "dir", "start"}) {
    const std::string line = ProgramLine({program, "x"});
    EXPECT_FALSE(DriveLine(line).has_value()) << line;
    EXPECT_EQ(SplitCommand(line).word.front(), '"') << line;
  }
}

// The name is the last path component up to its dot, in capitals, cut to eight characters; a
// hyphen left at the cut goes too, so display-im6 gives DISPLAY. If no usable character remains,
// it is APP. A name that is taken, or that means something to DOS or the menu, gets ~1, ~2 and so
// on, the stem shrinking to make room: with LONGPROG and LONGPR~1 taken, LONGPR~2 follows.
TEST(BatchName, MakesAnUnusedEightThreeNameFromTheProgram) {
  const struct {
    const char* program;
    // Stems in use, in capitals and without .BAT, the form BatchName itself returns.
    std::set<std::string> taken;
    const char* name;
  } cases[] = {
      {"xterm", {}, "XTERM"},
      {"/usr/bin/gnome-terminal.real", {}, "GNOME-TE"},
      {"display-im6.q16", {}, "DISPLAY"},
      {"python3.11", {}, "PYTHON3"},
      {"ääü", {}, "APP"},
      {"xterm", {"XTERM"}, "XTERM~1"},
      {"longprogram", {"LONGPROG", "LONGPR~1"}, "LONGPR~2"},
      {"cd", {}, "CD~1"},
      {"zebmenu", {}, "ZEBMEN~1"},
      {"con", {}, "CON~1"},
      {"start", {}, "START~1"},
  };
  for (const auto& c : cases) {
    const std::string name = BatchName(c.program, c.taken);
    EXPECT_EQ(name, c.name) << c.program;
    EXPECT_LE(name.size(), 8u) << c.program;
  }
}

// The number is not limited to one digit: with APP and APP~1 to APP~9 taken the next is APP~10,
// still within eight characters.
TEST(BatchName, CountsOnPastNine) {
  std::set<std::string> taken = {"APP"};
  for (int n = 1; n <= 9; ++n) taken.insert("APP~" + std::to_string(n));
  EXPECT_EQ(BatchName("app", taken), "APP~10");
}

TEST(BatchContent, RunsInThePathAndGoesBackToTheMenu) {
  Application app;
  app.id = "org.example.Tool.desktop";
  app.drive = 'D';
  app.directory = "WORK\\Long Folder Name";
  app.command = "\"tool\" --long-option 'with blanks'";
  const std::string content = BatchContent(app);
  EXPECT_EQ(content,
            "@REM zebmenu import: org.example.Tool.desktop\r\nD:\r\nCD\\WORK\\Long Folder Name\r\n"
            "\"tool\" --long-option 'with blanks'\r\nC:\r\nCD\\ZEB\\MENU\r\nZEBMENU\r\n");
  EXPECT_EQ(RecordedId(content), "org.example.Tool.desktop");
}

// The id sits on the @REM line, so a raw line break in it would end the remark and leave the rest
// to run as a command, and 1Ah would mark the end of the file. Such bytes, blanks, percent signs
// and non-ASCII bytes are written as % and two hex digits: ä is C3 A4 in UTF-8 and becomes %C3%A4.
TEST(BatchContent, RecordsAnyIdOnOneLine) {
  const struct {
    const char* id;
    const char* encoded;
  } cases[] = {
      {"plain.desktop", "plain.desktop"},
      {"with blank.desktop", "with%20blank.desktop"},
      {"line\r\nend\x1a.desktop", "line%0D%0Aend%1A.desktop"},
      {"100%.desktop", "100%25.desktop"},
      {"ä.desktop", "%C3%A4.desktop"},
  };
  for (const auto& c : cases) {
    Application app;
    app.id = c.id;
    app.command = "\"x\"";
    EXPECT_EQ(EncodedId(c.id), c.encoded);
    // RecordedId returns the encoded form and does not decode it, so an id has to go through
    // EncodedId before the two are compared.
    EXPECT_EQ(RecordedId(BatchContent(app)), c.encoded) << c.encoded;
  }
  // Without the remark there is no id, which tells other batch files from imported ones.
  EXPECT_EQ(RecordedId("C:\r\nCD\\\r\n\"x\"\r\n"), std::nullopt);
}

// The field holds 21 characters. Line breaks and tabs become blanks; a control character, an
// invalid byte or a character the code page lacks becomes one question mark each, so 日本 gives two.
// The arrow is spelt -> because its place in the code page is 1Ah.
TEST(MenuName, IsCodePage437CutToTheField) {
  const struct {
    const char* utf8;
    // Expected bytes in code page 437. The literal is split after \xA5 because a hex escape
    // swallows every hex digit after it, and the "a" that follows is one.
    const char* name;
  } cases[] = {
      {"XTerm", "XTerm"},
      {"Café Ñandú",
       "Caf\x82 \xA5"
       "and\xA3"},
      {"日本 Editor", "?? Editor"},
      {"A\nB\tC\rD", "A B C D"},
      {"Bell\x07 \xff", "Bell? ?"},
      {"Arrow \xe2\x86\x92 x", "Arrow -> x"},  // would be the end-of-file mark 1Ah
      {"A very long application name", "A very long applicati"},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuName(c.utf8), c.name) << c.utf8;
}

// Gives each test a drive C: and a program search path made of temporary folders, so the outcome
// does not depend on what the host has installed. A test changes env or drives first and then
// judges an entry.
class JudgeTest : public ::testing::Test {
 protected:
  JudgeTest() {
    drives.Map('C', c.path());
    fs::create_directories(c.path() / "Work" / "Here");
    env.searchPath = {(bin.path()).string()};
    // The target for TryExec=present; the mode set next gives it the execute bits a program needs.
    Put(bin.path() / "present", "#!/bin/sh\n");
    ::chmod((bin.path() / "present").c_str(), 0755);
  }
  Judgement Judge(const std::string& keys) {
    const fs::path file = entries.path() / "app.desktop";
    Put(file, "[Desktop Entry]\nType=Application\nName=App\n" + keys);
    return JudgeDesktopFile({"app.desktop", file, {}}, env, drives);
  }
  // Folds both outcomes into one string, so that a table can list "offered" beside the reasons for
  // skipping.
  std::string Reason(const std::string& keys) {
    const Judgement judged = Judge(keys);
    const Skipped* skipped = std::get_if<Skipped>(&judged);
    return skipped ? skipped->reason : "offered";
  }
  // The folder outside is mapped to no drive; it stands for a Path that exists but that DOS cannot
  // reach.
  TempFolder c, bin, entries, outside;
  DosDrives drives;
  ImportEnvironment env;
};

// Path is checked in two stages: it must be a folder at all, then lie on a mapped drive.
// Work/../.. starts with the drive's folder but resolves to a place above it, so comparing the
// text alone would wrongly accept it.
TEST_F(JudgeTest, SkipsWhatIsNotForThisUserWithItsReason) {
  const std::string outsidePath = outside.path().string();
  const std::string file = "malformed: " + (entries.path() / "app.desktop").string();
  const struct {
    std::string keys;
    // Names of the running desktop. One match is enough for OnlyShowIn, as with ubuntu and GNOME
    // against KDE;GNOME. With an empty list OnlyShowIn hides nothing.
    std::vector<std::string> desktops;
    std::string reason;
  } cases[] = {
      {"Exec=app\n", {}, "offered"},
      {"Exec=app\nHidden=true\n", {}, "hidden (Hidden=true)"},
      {"Exec=app\nNoDisplay=true\n", {}, "hidden (NoDisplay=true)"},
      {"Exec=app\nOnlyShowIn=KDE;\n", {"GNOME"}, "hidden (OnlyShowIn other desktops)"},
      {"Exec=app\nOnlyShowIn=KDE;GNOME;\n", {"ubuntu", "GNOME"}, "offered"},
      {"Exec=app\nOnlyShowIn=KDE;\n", {}, "offered"},
      {"Exec=app\nNotShowIn=GNOME;\n", {"GNOME"}, "hidden (NotShowIn this desktop)"},
      {"Exec=app\nNotShowIn=GNOME;\n", {"KDE"}, "offered"},
      {"Exec=app\nTryExec=missing\n", {}, "not installed (TryExec missing not found)"},
      {"Exec=app\nTryExec=present\n", {}, "offered"},
      {"Exec=app\nTryExec=/nowhere/present\n",
       {},
       "not installed (TryExec /nowhere/present not found)"},
      {"DBusActivatable=true\n", {}, "started over D-Bus only (no Exec)"},
      {"Exec=app 'x'\n", {}, file + ", line 4: reserved character ' outside quotes"},
      {"Exec=app\nTerminal=maybe\n", {}, file + ", line 5: Terminal is neither true nor false"},
      {"Exec=\"app\\nx\"\n", {}, "its command holds a control character"},
      {"Exec=app\nPath=/does/not/exist\n", {}, "its Path /does/not/exist is no folder"},
      {"Exec=app\nPath=" + outsidePath + "\n",
       {},
       "its Path " + outsidePath + " is no folder of drive C: or D: (map it with --drive D=DIR)"},
      {"Exec=app\nPath=" + (c.path() / "Work" / "Here").string() + "\n", {}, "offered"},
      {"Exec=app\nPath=" + (c.path() / "Work" / ".." / "..").string() + "\n",
       {},
       "its Path " + (c.path() / "Work" / ".." / "..").string() +
           " is no folder of drive C: or D: (map it with --drive D=DIR)"},
  };
  for (const auto& cs : cases) {
    env.currentDesktops = cs.desktops;
    EXPECT_EQ(Reason(cs.keys), cs.reason) << cs.keys;
  }
}

// Hidden=true is decided before the type and before missing keys: an entry with nothing else in it
// is hidden, not malformed, and a hidden link is reported as hidden.
TEST_F(JudgeTest, OtherTypesAndDeletedEntriesAreSkipped) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"[Desktop Entry]\nType=Link\nName=Web\nURL=http://example.org\n",
       "not an application (Type=Link)"},
      {"[Desktop Entry]\nHidden=true\n", "hidden (Hidden=true)"},
      {"[Desktop Entry]\nType=Link\nName=Web\nHidden=true\n", "hidden (Hidden=true)"},
  };
  for (const auto& c : cases) {
    const fs::path file = entries.path() / "other.desktop";
    // Written directly, since Judge would put Type=Application and a Name in front.
    Put(file, c.text);
    const Judgement judged = JudgeDesktopFile({"other.desktop", file, {}}, env, drives);
    EXPECT_EQ(std::get<Skipped>(judged).reason, c.reason) << c.text;
  }
}

// The host folder is split into a drive letter and a path relative to the drive's root, without a
// leading backslash. The field code %U is dropped from the command, as the menu has no files to
// pass.
TEST_F(JudgeTest, APathOnTheDriveBecomesItsDosDirectory) {
  const Judgement judged =
      Judge("Exec=app --x %U\nPath=" + (c.path() / "Work" / "Here").string() + "\nTerminal=true\n");
  const Application& app = std::get<Application>(judged);
  EXPECT_EQ(app.drive, 'C');
  EXPECT_EQ(app.directory, "Work\\Here");
  EXPECT_EQ(app.program, "app");
  EXPECT_EQ(app.command, "\"app\" --x");
  EXPECT_EQ(app.name, "App");
}

// A window of its own is STARTed, so the menu comes back at once; a terminal
// application runs on the page, waited for. Both start in the home folder as
// a desktop launcher starts them, unless their Path is a folder of a drive,
// which the menu makes the current directory.
TEST_F(JudgeTest, TheLineStartsTheProgramInItsWindowAndFolder) {
  // Starts with a line break and ends without one, because it is appended to a key and the loop
  // adds the final break.
  const std::string path = "\nPath=" + (c.path() / "Work" / "Here").string();
  struct LineCase {
    std::string keys;
    const char* command;
    // Empty when the entry has no Path; the drive is C even then.
    const char* directory;
  };
  const LineCase cases[] = {
      {"Exec=app --x %U", "START /D~ \"app\" --x", ""},
      {"Exec=app --x %U\nTerminal=false", "START /D~ \"app\" --x", ""},
      {"Exec=app --x" + path, "START \"app\" --x", "Work\\Here"},
      {"Exec=app --x\nTerminal=true", "START /WAIT /D~ \"app\" --x", ""},
      {"Exec=app --x\nTerminal=true" + path, "\"app\" --x", "Work\\Here"},
      // An absolute program needs no quotes: START reads it as no switch.
      {"Exec=/usr/bin/app \"a b\"", "START /D~ /usr/bin/app \"a b\"", ""},
      {"Exec=/usr/bin/app\nTerminal=true", "START /WAIT /D~ /usr/bin/app", ""},
  };
  for (const LineCase& c : cases) {
    const Judgement judged = Judge(c.keys + "\n");
    // Stops with the keys in the message instead of letting std::get throw on a skipped entry.
    ASSERT_TRUE(std::holds_alternative<Application>(judged)) << c.keys;
    const Application& app = std::get<Application>(judged);
    EXPECT_EQ(app.command, c.command) << c.keys;
    EXPECT_EQ(app.drive, 'C') << c.keys;
    EXPECT_EQ(app.directory, c.directory) << c.keys;
  }
}

// The translated name is kept if the code page can show it, if need be without its accent: Šachy
// becomes Sachy. The Russian name would be nothing but question marks, so the plain Name is used.
TEST_F(JudgeTest, ANameInTheUsersLanguageThatCodePage437CannotShowGivesWayToName) {
  const fs::path file = entries.path() / "chess.desktop";
  Put(file,
      "[Desktop Entry]\nType=Application\nName=Chess\nName[ru]=Шахматы\nName[cs]=Šachy\n"
      "Exec=app\n");
  const struct {
    const char* locale;
    const char* name;
  } cases[] = {{"ru_RU.UTF-8", "Chess"}, {"cs_CZ.UTF-8", "Sachy"}, {"C", "Chess"}};
  for (const auto& c : cases) {
    env.locale = c.locale;
    const Judgement judged = JudgeDesktopFile({"chess.desktop", file, {}}, env, drives);
    EXPECT_EQ(std::get<Application>(judged).name, c.name) << c.locale;
  }
}

// The same keys are judged twice, and only the mapping of D: between the two calls turns the
// refusal into an offer.
TEST_F(JudgeTest, ANameOnDriveDNeedsDriveD) {
  TempFolder d;
  fs::create_directories(d.path() / "GAMES");
  const std::string keys = "Exec=app\nPath=" + (d.path() / "GAMES").string() + "\n";
  EXPECT_NE(Reason(keys), "offered");
  drives.Map('D', d.path());
  const Judgement judged = Judge(keys);
  EXPECT_EQ(std::get<Application>(judged).drive, 'D');
  EXPECT_EQ(std::get<Application>(judged).directory, "GAMES");
}

// The id is the path below applications with slashes turned into hyphens, so kde/c.desktop is
// kde-c.desktop. The home folder comes first and wins. The losing entry stays in the list with
// hiddenBy naming the winner, which makes four results; notes.txt is passed over.
TEST(DesktopSources, AUsersEntryHidesTheSystemOneOfTheSameId) {
  TempFolder home, system;
  fs::create_directories(home.path() / "applications");
  fs::create_directories(system.path() / "applications" / "kde");
  Put(home.path() / "applications" / "a.desktop", "");
  Put(system.path() / "applications" / "a.desktop", "");
  Put(system.path() / "applications" / "b.desktop", "");
  Put(system.path() / "applications" / "kde" / "c.desktop", "");
  Put(system.path() / "applications" / "notes.txt", "");
  // A data folder that does not exist is ignored and raises no error.
  const std::vector<DesktopFile> files =
      InstalledDesktopFiles(home.path().string(), {system.path().string(), "/nonexistent"});
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].id, "a.desktop");
  EXPECT_EQ(files[0].path, home.path() / "applications" / "a.desktop");
  EXPECT_TRUE(files[0].hiddenBy.empty());
  EXPECT_EQ(files[1].id, "a.desktop");
  EXPECT_EQ(files[1].hiddenBy, home.path() / "applications" / "a.desktop");
  EXPECT_EQ(files[2].id, "b.desktop");
  EXPECT_EQ(files[3].id, "kde-c.desktop");
}

// A folder among the names is not searched: it stays in the result with hiddenBy filled in, so it
// can be reported. A path that does not exist is an error and throws.
TEST(DesktopSources, NamedFilesKeepTheirNameAsIdAndNothingElseIsTaken) {
  TempFolder folder;
  Put(folder.path() / "x.desktop", "");
  const std::vector<DesktopFile> files =
      NamedDesktopFiles({(folder.path() / "x.desktop").string(), folder.path().string()});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].id, "x.desktop");
  EXPECT_FALSE(files[1].hiddenBy.empty());
  EXPECT_THROW(NamedDesktopFiles({(folder.path() / "missing").string()}), std::invalid_argument);
}

TEST(ImportOptions, ReadsTheCommandLineAndRefusesWhatItCannotUse) {
  const ImportOptions options =
      ParseImportOptions({"--group", "3", "--dry-run", "--drive", "D=/d", "a.desktop"});
  EXPECT_EQ(options.group, 3);
  EXPECT_EQ(options.mode, WriteMode::DryRun);
  EXPECT_EQ(options.driveD, "/d");
  EXPECT_EQ(options.sources, std::vector<std::string>{"a.desktop"});
  // Each list breaks one rule: a group out of range or not a number, a missing value, two ways of
  // choosing the group at once, a drive other than C or D or one without a folder, the same drive
  // twice (the letter's case does not matter), and an unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {"--group", "0"},
      {"--group", "16"},
      {"--group", "x"},
      {"--group"},
      {"--group", "2", "--new-group", "G"},
      {"--drive", "E=/"},
      {"--drive", "C"},
      {"--drive", "C=/a", "--drive", "c=/b"},
      {"--frobnicate"},
  };
  for (const auto& args : bad) EXPECT_THROW(ParseImportOptions(args), std::invalid_argument);
}

}  // namespace
}  // namespace zeb
