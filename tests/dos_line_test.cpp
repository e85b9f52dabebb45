// SPDX-License-Identifier: GPL-2.0-or-later
// The interpreter as the only reader of its lines: the grammar (pipes and
// redirection), host programs started without a shell, the devices, Ctrl+C
// in a batch job, FOR with CALL, and tabs on the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/console/terminal_console.h"
#include "dos/shell/host_command.h"
#include "dos/shell/pipeline.h"
#include "pc/power_off.h"
#include "support/interpreter_machine.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::Machine;

// The names in the drive folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator promises no order, so lists could not be compared without this.
  std::sort(names.begin(), names.end());
  return names;
}

// The count must not exceed the number of rows on the page, since the iterator is moved without a
// check.
std::vector<std::string> FirstRows(const Machine& m, std::size_t count) {
  const std::vector<std::string> rows = m.Rows();
  return std::vector<std::string>(rows.begin(), rows.begin() + static_cast<long>(count));
}

// The defaults mean no redirection. The tables pass {} for the input when only the output is
// redirected.
PipedCommand Command(std::string text, std::optional<std::string> input = std::nullopt,
                     std::optional<OutputRedirection> output = std::nullopt) {
  return PipedCommand{std::move(text), std::move(input), std::move(output)};
}

// A redirection is cut out where it stands and the text around it is kept, blanks included: "echo
// a >1 b >2" leaves "echo a  b " and the later name, 2, wins. Inside double quotes the signs are
// plain text, and quotes around a file name are dropped.
TEST(Grammar, SplitsALineIntoAPipelineOfCommandsWithTheirRedirections) {
  const OutputMode replace = OutputMode::Replace, append = OutputMode::Append;
  const struct {
    const char* line;
    std::vector<PipedCommand> commands;
  } cases[] = {
      {"echo Tom & Jerry", {Command("echo Tom & Jerry")}},
      {"echo a;b $5 (x) ~1 'q' `w`", {Command("echo a;b $5 (x) ~1 'q' `w`")}},
      {"type a.txt > b.txt", {Command("type a.txt ", {}, OutputRedirection{"b.txt", replace})}},
      {"type a.txt>b.txt", {Command("type a.txt", {}, OutputRedirection{"b.txt", replace})}},
      {"echo x>>LOG", {Command("echo x", {}, OutputRedirection{"LOG", append})}},
      {"sort<IN.TXT >OUT", {Command("sort ", "IN.TXT", OutputRedirection{"OUT", replace})}},
      {"dir | sort", {Command("dir "), Command(" sort")}},
      {"type x|find \"a\"|more", {Command("type x"), Command("find \"a\""), Command("more")}},
      {"echo \"a | b > c\" < d", {Command("echo \"a | b > c\" ", "d")}},
      {"echo x > \"my file\"", {Command("echo x ", {}, OutputRedirection{"my file", replace})}},
      {"echo a >1 b >2", {Command("echo a  b ", {}, OutputRedirection{"2", replace})}},
      {"echo set TEMP=C:\\TEMP> NEW.BAT",
       {Command("echo set TEMP=C:\\TEMP", {}, OutputRedirection{"NEW.BAT", replace})}},
      {"> out", {Command("", {}, OutputRedirection{"out", replace})}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParsePipeline(c.line), std::optional(c.commands)) << c.line;
  }
}

// Each redirection needs a name and each side of a pipe needs a command. In "echo > | x" the pipe
// sign cannot serve as the name.
TEST(Grammar, RefusesWhatDosCallsASyntaxError) {
  for (const char* line : {"dir >", "dir > ", "type <", "echo >>", "| sort", "dir |", "dir || sort",
                           "dir | | sort", "echo > | x"}) {
    EXPECT_FALSE(ParsePipeline(line).has_value()) << line;
  }
}

TEST(HostArguments, SplitAtBlanksWithDoubleQuotesGroupingAsTheCRuntime) {
  const struct {
    const char* line;
    std::vector<std::string> arguments;
  } cases[] = {
      {"ls -l", {"ls", "-l"}},
      {"  grep  x\t y ", {"grep", "x", "y"}},
      {"sh -c \"date; sleep 5\"", {"sh", "-c", "date; sleep 5"}},
      {"echo a\"b c\"d", {"echo", "ab cd"}},
      {"p \"\" x", {"p", "", "x"}},
      {"p C:\\DIR\\ a\\b", {"p", "C:\\DIR\\", "a\\b"}},
      {"p \\\"q\\\" \"a\\\\\"", {"p", "\"q\"", "a\\"}},
      {"p $HOME `id` ; &", {"p", "$HOME", "`id`", ";", "&"}},
      {"p \"open", {"p", "open"}},
  };
  for (const auto& c : cases) EXPECT_EQ(HostArguments(c.line), c.arguments) << c.line;
}

// The faults of lines handed to /bin/sh: each of these did harm before.
TEST(DosLine, TextWithTheShellsCharactersIsOnlyText) {
  Machine m;
  m.RunLines(
      "echo Tom & Jerry\r\nECHO `touch RAN`$(touch RAN2)\r\nECHO Cost: $5 a month\r\n"
      "ECHO set TEMP=C:\\TEMP> NEW.BAT\r\nECHO a;touch RAN3\r\n");
  EXPECT_EQ(FirstRows(m, 4), (std::vector<std::string>{"Tom & Jerry", "`touch RAN`$(touch RAN2)",
                                                       "Cost: $5 a month", "a;touch RAN3"}));
  EXPECT_EQ(m.pc.ReadHostFile("NEW.BAT"), "set TEMP=C:\\TEMP\r\n");
  // A shell given these lines would have made RAN, RAN2 or RAN3, so NEW.BAT standing alone shows
  // that the text was never run.
  EXPECT_EQ(Names(m.pc.CFolder()), std::vector<std::string>{"NEW.BAT"});
  EXPECT_EQ(m.RowShowing("Bad command"), 0);
}

TEST(DosLine, ALowerCaseRedirectionWritesTheFileItNamesAndNoOther) {
  Machine m;
  m.pc.WriteHostFile("A.TXT", "first\r\nsecond\r\n");
  m.pc.WriteHostFile("B.TXT", "old");
  m.RunLines("type a.txt > b.txt\r\ntype a.txt >> b.TXT\r\ndir a.txt > list.txt\r\n");
  // The first line replaces "old" and the second appends, so the text stands here twice. Both
  // spellings must reach B.TXT; the list of names below would show a second file in other
  // capitals.
  EXPECT_EQ(m.pc.ReadHostFile("B.TXT"), "first\r\nsecond\r\nfirst\r\nsecond\r\n");
  EXPECT_EQ(Names(m.pc.CFolder()), (std::vector<std::string>{"A.TXT", "B.TXT", "LIST.TXT"}));
  EXPECT_NE(m.pc.ReadHostFile("LIST.TXT").find("1 file(s)"), std::string::npos);
  EXPECT_EQ(m.Rows().at(0), "");  // nothing on the page
}

TEST(DosLine, InternalCommandsAndHostProgramsShareThePipe) {
  Machine m;
  m.pc.WriteHostFile("A.TXT", "apple\r\nberry\r\ncherry\r\n");
  m.RunLines(
      "type A.TXT | grep rr > TWO.TXT\r\n"
      "grep -c e < A.TXT > COUNT.TXT\r\n"
      "type A.TXT | tr a-z A-Z | grep -v BERRY > UPPER.TXT\r\n"
      "set | grep -c COMSPEC > SET.TXT\r\n");
  // The CR is an ordinary character to grep and passes through with its line. The count below is
  // grep's own output and ends in a bare LF, so what host programs write is not converted.
  EXPECT_EQ(m.pc.ReadHostFile("TWO.TXT"), "berry\r\ncherry\r\n");
  EXPECT_EQ(m.pc.ReadHostFile("COUNT.TXT"), "3\n");
  EXPECT_EQ(m.pc.ReadHostFile("UPPER.TXT"), "APPLE\r\nCHERRY\r\n");
  EXPECT_EQ(m.pc.ReadHostFile("SET.TXT"), "1\n");
}

// Redirections must be checked before any command starts: touch would leave MADE behind if it ran
// first. A device name does not excuse its folder either, so NOSUCH\NUL fails although NUL needs
// no file.
TEST(DosLine, ABadRedirectionRunsNothingAndWritesNothing) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"echo x > SUB", "Access denied"},
      {"echo x > NOSUCH\\A.TXT", "File not found"},
      {"echo x > OUT\\ESCAPE.TXT", "File not found"},
      {"echo x > D:\\A.TXT", "Invalid drive specification"},
      {"touch MADE < MISSING.TXT", "File not found"},
      {"touch MADE > NOSUCH\\NUL", "File not found"},
      {"echo x >", "Syntax error"},
      {"| touch MADE", "Syntax error"},
      {"touch MADE |", "Syntax error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A new machine for each line, so nothing one line leaves behind can hide or cause a failure
    // in the next.
    Machine m;
    fs::create_directory(m.pc.CFolder() / "SUB");
    test::TempFolder outside;  // C:\OUT leads out of the drive
    fs::create_directory_symlink(outside.path(), m.pc.CFolder() / "OUT");
    m.RunLines(std::string(c.line) + "\r\n");
    // The empty second row shows that the message stands alone, with no output from the command
    // after it.
    EXPECT_EQ(FirstRows(m, 2), (std::vector<std::string>{c.message, ""}));
    EXPECT_EQ(Names(m.pc.CFolder()), (std::vector<std::string>{"OUT", "SUB"}));
    EXPECT_TRUE(fs::is_empty(m.pc.CFolder() / "SUB"));
    // OUT leads here, so a redirection that followed the link would leave ESCAPE.TXT in this
    // folder.
    EXPECT_TRUE(fs::is_empty(outside.path()));
  }
}

// A batch file's output goes where its line says, for all its lines; named
// without CALL it still takes over and does not come back.
TEST(DosLine, ABatchFileTakesTheRedirectionOfItsLine) {
  Machine m;
  m.pc.WriteHostFile("SUB.BAT", "ECHO one %1\r\nECHO two\r\n");
  m.RunLines("CALL SUB x | grep two > TWO.TXT\r\nSUB y > ALL.TXT\r\nECHO never\r\n");
  EXPECT_EQ(m.pc.ReadHostFile("TWO.TXT"), "two\r\n");
  EXPECT_EQ(m.pc.ReadHostFile("ALL.TXT"), "one y\r\ntwo\r\n");
  // The blank page shows two things: no redirected output leaked, and "never" was not printed, as
  // SUB without CALL ended the job.
  EXPECT_EQ(m.Rows().at(0), "");
}

// A device name counts in any folder and with any extension, so SUB\NUL.TXT is NUL. IF EXIST with
// NUL thus tests the folder: it holds for SUB, but not for the missing NOSUCH or for A.TXT, which
// is a file. The last string of each row is empty, to catch output beyond what is expected.
TEST(Devices, AreNeverFilesInAnyCommandOrRedirection) {
  const struct {
    const char* lines;
    std::vector<std::string> shown;
  } cases[] = {
      {"echo quiet > nul\r\necho also > SUB\\NUL.TXT\r\npause > NUL\r\n", {"", ""}},
      {"copy A.TXT nul\r\n", {"        1 file(s) copied", ""}},
      {"copy A.TXT con\r\n", {"apple", "        1 file(s) copied", ""}},
      {"echo shown > CON\r\ntype NUL\r\n", {"shown", ""}},
      {"copy nul EMPTY.TXT\r\ndel nul\r\nmd con\r\nren aux x\r\nrd prn\r\ndir clock$\r\n",
       {"        1 file(s) copied", "Access denied", "Unable to create directory",
        "Duplicate file name or file not found", "Invalid path, not directory,",
        "or directory not empty", "File not found", ""}},
      {"echo x > COM1\r\ntype LPT2\r\n",
       {"Write fault error writing device COM1", "Read fault error reading device LPT2", ""}},
      {"IF EXIST SUB\\NUL echo folder\r\nIF EXIST C:\\SUB\\NUL.EXT echo again\r\n"
       "IF NOT EXIST NOSUCH\\NUL echo none\r\nIF EXIST A.TXT\\NUL echo file\r\n",
       {"folder", "again", "none", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Machine m;
    m.pc.WriteHostFile("A.TXT", "apple\r\n");
    fs::create_directory(m.pc.CFolder() / "SUB");
    m.TypeAhead("k");  // for PAUSE
    m.RunLines(c.lines);
    EXPECT_EQ(FirstRows(m, c.shown.size()), c.shown);
    // EMPTY.TXT is the one new file a row may make, by copying from NUL. Any other name means that
    // a device was taken for a file.
    for (const std::string& name : Names(m.pc.CFolder())) {
      EXPECT_TRUE(name == "A.TXT" || name == "SUB" || name == "EMPTY.TXT") << name;
    }
    EXPECT_TRUE(fs::is_empty(m.pc.CFolder() / "SUB"));
  }
}

// PRN goes to the host's print queue where there is one; a stand-in `lp`
// on PATH keeps what it is given.
TEST(Devices, ThePrinterIsTheHostsPrintQueue) {
  Machine m;
  test::TempFolder bin;
  test::Put(bin.path() / "lp", "#!/bin/sh\ncat > \"$(dirname \"$0\")/printed\"\n");
  fs::permissions(bin.path() / "lp", fs::perms::owner_all);
  const std::string path = bin.path().string() + ":" + std::getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  m.pc.WriteHostFile("A.TXT", "to paper\r\n");
  m.RunLines("echo line>PRN\r\n");
  EXPECT_EQ(test::Bytes(bin.path() / "printed"), "line\r\n");
  m.RunLines("copy A.TXT LPT1\r\n");
  // Puts the old PATH back by cutting at the first colon, so the temporary folder's own path must
  // hold none. This waits until the last print is done.
  setenv("PATH", path.substr(path.find(':') + 1).c_str(), 1);
  EXPECT_EQ(test::Bytes(bin.path() / "printed"), "to paper\r\n");
  EXPECT_EQ(Names(m.pc.CFolder()), std::vector<std::string>{"A.TXT"});
}

// Ctrl+Z or F6, followed by Enter, ends the input and is not written to the file. Ctrl+C gives up
// the copy, and lines already entered are dropped with it.
TEST(Devices, CopyConTakesTypedLinesUntilCtrlZ) {
  const struct {
    const char* script;
    const char* file;  // nullptr: no file
  } cases[] = {
      {"key \"first\" enter \"second\" enter ctrl+z enter\n", "first\r\nsecond\r\n"},
      {"key \"only\" f6 enter\n", "only\r\n"},
      {"key \"lost\" enter ctrl+c\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Machine m;
    // The keys must be set up before the command runs, since it reads them while it waits for
    // lines.
    m.pc.Script(c.script);
    m.pc.backend.KeepPowerAfterScript(true);
    m.RunLines("copy con NEW.TXT\r\n");
    if (c.file == nullptr) {
      EXPECT_FALSE(fs::exists(m.pc.CFolder() / "NEW.TXT"));
    } else {
      EXPECT_EQ(m.pc.ReadHostFile("NEW.TXT"), c.file);
      EXPECT_NE(m.RowShowing("1 file(s) copied"), 0);
    }
  }
}

// CALL comes back, so the first loop runs through 1 to 4. Without CALL the batch file takes over
// at 5, so neither the 6 nor the ECHO after the loop is reached.
TEST(BatchLanguage, ForCallsInTheOrderOfItsSetAndHandsOverToABatchFile) {
  Machine m;
  m.pc.WriteHostFile("SUB.BAT", "ECHO sub %1\r\n");
  m.RunLines(
      "FOR %%A IN (1 2 3 4) DO CALL SUB %%A\r\nFOR %%A IN (5 6) DO SUB %%A\r\nECHO gone\r\n");
  EXPECT_EQ(FirstRows(m, 6),
            (std::vector<std::string>{"sub 1", "sub 2", "sub 3", "sub 4", "sub 5", ""}));
}

// After 12345 the tab adds three blanks to reach column 8. After the eight letters of abcdefgh the
// page is already at a multiple of eight, so the tab moves on a full eight columns to 16.
TEST(TextPage, ATabMovesToTheNextMultipleOfEightColumns) {
  Machine m;
  m.pc.WriteHostFile("T.TXT", "a\tb\r\n\tc\r\nabcdefgh\ti\r\n");
  m.RunLines("ECHO 12345\t6\r\nTYPE T.TXT\r\n");
  EXPECT_EQ(FirstRows(m, 4),
            (std::vector<std::string>{"12345   6", "a       b", "        c", "abcdefgh        i"}));
}

// A headless PC whose host programs run on the text page's terminal, where
// Ctrl+C reaches them through the terminal, as at the DOS Shell prompt.
struct TerminalMachine {
  // Members are built in the order they are declared, and the console and interpreter take
  // references into pc, so pc must stay first.
  TerminalMachine() : console(pc.machine), interpreter(pc.machine, pc.drives, console) {}
  test::TestPc pc;
  TerminalConsole console;
  CommandInterpreter interpreter;
};

TEST(DosShellPrompt, CtrlCInAProgramOfABatchAsksBeforeTheNextLine) {
  for (const char* key : {"ctrl+c", "ctrl+pause"}) {
    SCOPED_TRACE(key);
    TerminalMachine t;
    t.pc.WriteHostFile("SCRATCH/A.TMP", "keep");
    t.pc.WriteHostFile("JOB.BAT", "sleep 30\r\nDEL SCRATCH\\*.TMP\r\n");
    // The first wait lets the batch get into its sleep before the break key arrives, and the
    // second lets the question appear before it is answered. The "exit" then leaves the prompt.
    t.pc.Script(std::string("key \"job\" enter\nwait 1\nkey ") + key +
                "\nwait 1\nkey y\nkey \"exit\" enter\n");
    t.interpreter.RunCommand("");
    // Had the batch gone on to its next line, DEL would have removed this file.
    EXPECT_TRUE(fs::exists(t.pc.CFolder() / "SCRATCH/A.TMP"));
    bool asked = false;
    for (const std::string& row : t.pc.TextRows()) {
      // The answer was typed as a small y, but the page shows it as a capital.
      asked = asked || row.find("Terminate batch job (Y/N)?Y") != std::string::npos;
    }
    EXPECT_TRUE(asked);
  }
}

TEST(DosShellPrompt, TypedLinesAsDosReadsThem) {
  Machine m;
  m.pc.WriteHostFile("A.TXT", "from a\r\n");
  m.pc.WriteHostFile("B.TXT", "old");
  m.pc.Script(
      "key \"echo Tom & Jerry\" enter\n"
      "key \"type a.txt > b.txt\" enter\n"
      "key \"copy con c.txt\" enter \"typed\" enter ctrl+z enter\n"
      "key \"exit\" enter\n");
  m.interpreter.RunCommand("");
  EXPECT_NE(m.RowShowing("C:\\>echo Tom & Jerry"), 0);
  // RowShowing counts rows from 1 and gives 0 for text not found, while Rows counts from 0. The
  // same number therefore picks the row just below the typed line.
  EXPECT_EQ(m.Rows().at(m.RowShowing("C:\\>echo Tom & Jerry")), "Tom & Jerry");
  EXPECT_EQ(m.RowShowing("Bad command"), 0);
  EXPECT_EQ(m.pc.ReadHostFile("B.TXT"), "from a\r\n");
  EXPECT_EQ(m.pc.ReadHostFile("C.TXT"), "typed\r\n");
  // Typed names in small letters made no second b.txt, and the new file got its name in capitals.
  EXPECT_EQ(Names(m.pc.CFolder()), (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT"}));
}

}  // namespace
}  // namespace zeb
