// SPDX-License-Identifier: GPL-2.0-or-later
// The prompt's line editing: keys in, line and cursor out, for each key
// DOSKEY answers; then the prompt on the page, its history and DOSKEY.
#include "dos/shell/line_editor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/interpreter_machine.h"
#include "support/launch_fixture.h"
#include "support/menu_screen.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// A key without a character is two characters long, a NUL and then the scan code. The NUL needs
// the count constructor, since a string made from the literal "\0" would be empty.
std::string Extended(unsigned char scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

// Function keys have consecutive scan codes, so F3, F7 and F8 are reached from F1 by adding 2, 6
// and 7.
const std::string kLeft = Extended(scan::kLeft), kRight = Extended(scan::kRight),
                  kHome = Extended(scan::kHome), kEnd = Extended(scan::kEnd),
                  kInsert = Extended(scan::kInsert), kDelete = Extended(scan::kDelete),
                  kUp = Extended(scan::kUp), kDown = Extended(scan::kDown),
                  kPageUp = Extended(scan::kPageUp), kPageDown = Extended(scan::kPageDown),
                  kF1 = Extended(scan::kF1), kF3 = Extended(scan::kF1 + 2),
                  kF7 = Extended(scan::kF1 + 6), kF8 = Extended(scan::kF1 + 7),
                  kCtrlLeft = Extended(0x73), kCtrlRight = Extended(0x74);
const std::string kBackspace(dos_key::kBackspace), kEscape(dos_key::kEscape);

// Plain text is split into one key per character.
std::vector<std::string> Keys(std::initializer_list<std::string> parts) {
  std::vector<std::string> keys;
  for (const std::string& part : parts) {
    // Only a part of exactly two characters that starts with NUL stays whole; "abc" becomes three
    // keys. Two extended keys therefore cannot share one part, or they would be cut into four.
    if (part.size() == 2 && part[0] == '\0') {
      keys.push_back(part);
    } else {
      for (char c : part) keys.emplace_back(1, c);
    }
  }
  return keys;
}

// The lines go in oldest first and through Add(), so its rules on blanks and repeats hold here
// too. The last line is the template for F1 and F3 and is set apart from the history, so a case
// can have either without the other.
EditingMemory Memory(std::vector<std::string> lines, std::string last = "",
                     EditMode mode = EditMode::Overstrike) {
  EditingMemory memory;
  for (const std::string& line : lines) memory.history.Add(line);
  memory.lastLine = std::move(last);
  memory.startMode = mode;
  return memory;
}

TEST(LineEditor, KeysGiveTheLineAndItsCursor) {
  // "ver" is the newest line. Two lines start with d in different case, with "cls" between them,
  // so F8 after "d" finds "DEL X.TMP", then skips "cls" to reach "dir /w", then goes round to "DEL
  // X.TMP" again.
  const std::vector<std::string> kept = {"dir /w", "cls", "DEL X.TMP", "ver"};
  // Each case gives the state after its last key. In the overstrike case "abc" leaves the cursor
  // at 3, two Lefts bring it to 1, and X replaces b and moves on to 2, giving "aXc".
  const struct {
    const char* what;
    // F1 and F3 copy from the template at the cursor's own position: with "dir /w" as the last
    // line and "ty" typed, F3 starts at offset 2 and adds "r /w", giving "tyr /w". Text beyond the
    // template's end is left alone.
    EditingMemory memory;
    std::vector<std::string> keys;
    std::string line;
    // The cursor is an offset from 0. It tells Up from F8: Up on an empty line recalls "ver" with
    // the cursor at 3, F8 recalls it with the cursor still at 0. Ctrl+Right skips the whole gap
    // between words, so in "copy a  b" it goes from 0 to 5 to 8.
    std::size_t cursor;
  } cases[] = {
      {"typing", Memory({}), Keys({"dir"}), "dir", 3},
      {"overstrike by default", Memory({}), Keys({"abc", kLeft, kLeft, "X"}), "aXc", 2},
      {"Insert pushes on", Memory({}), Keys({"abc", kHome, kInsert, "XY"}), "XYabc", 2},
      {"insert as the start mode", Memory({}, "", EditMode::Insert), Keys({"ac", kLeft, "b"}),
       "abc", 2},
      {"Insert toggles back", Memory({}), Keys({"abc", kHome, kInsert, kInsert, "X"}), "Xbc", 1},
      {"Delete under the cursor", Memory({}), Keys({"abc", kHome, kDelete}), "bc", 0},
      {"Delete at the end", Memory({}), Keys({"abc", kDelete}), "abc", 3},
      {"Backspace before the cursor", Memory({}), Keys({"abc", kLeft, kBackspace}), "ac", 1},
      {"Backspace at the start", Memory({}), Keys({"abc", kHome, kBackspace}), "abc", 0},
      {"Left stops at the start", Memory({}), Keys({"ab", kLeft, kLeft, kLeft}), "ab", 0},
      {"End", Memory({}), Keys({"abc", kHome, kRight, kEnd}), "abc", 3},
      {"Esc clears", Memory(kept), Keys({kUp, kEscape}), "", 0},
      {"Esc, then Up from the newest", Memory(kept), Keys({kUp, kUp, kEscape, kUp}), "ver", 3},
      {"Up: the newest", Memory(kept), Keys({"x", kUp}), "ver", 3},
      {"Up twice", Memory(kept), Keys({kUp, kUp}), "DEL X.TMP", 9},
      {"Up stops at the oldest", Memory(kept), Keys({kUp, kUp, kUp, kUp, kUp, kUp}), "dir /w", 6},
      {"Down goes back", Memory(kept), Keys({kUp, kUp, kUp, kDown}), "DEL X.TMP", 9},
      {"Down past the newest", Memory(kept), Keys({kUp, kDown}), "", 0},
      {"Down with nothing recalled", Memory(kept), Keys({"x", kDown}), "x", 1},
      {"Up with no history", Memory({}), Keys({"x", kUp}), "x", 1},
      {"PgUp: the oldest", Memory(kept), Keys({kPageUp}), "dir /w", 6},
      {"PgDn: the newest", Memory(kept), Keys({kPageUp, kPageDown}), "ver", 3},
      {"edit a recalled line", Memory(kept),
       Keys({kUp, kUp, kBackspace, kBackspace, kBackspace, "BAK"}), "DEL X.BAK", 9},
      {"F8 by the typed start, any case", Memory(kept), Keys({"d", kF8}), "DEL X.TMP", 1},
      {"F8 again: the one before", Memory(kept), Keys({"d", kF8, kF8}), "dir /w", 1},
      {"F8 goes round", Memory(kept), Keys({"d", kF8, kF8, kF8}), "DEL X.TMP", 1},
      {"F8 with no match", Memory(kept), Keys({"q", kF8}), "q", 1},
      {"F8 on an empty line: as Up", Memory(kept), Keys({kF8}), "ver", 0},
      {"F1 copies one character", Memory({}, "dir /w"), Keys({kF1, kF1}), "di", 2},
      {"F3 copies the rest", Memory({}, "dir /w"), Keys({"ty", kF3}), "tyr /w", 6},
      {"F3 on an empty line", Memory({}, "dir /w"), Keys({kF3}), "dir /w", 6},
      {"F3 beyond the template", Memory({}, "dir"), Keys({"abcdef", kF3}), "abcdef", 6},
      {"F3 over the start", Memory({}, "dir"), Keys({"abcdef", kHome, kF3}), "dirdef", 3},
      {"Right at the end: F1", Memory({}, "dir"), Keys({"x", kRight, kRight}), "xir", 3},
      {"Ctrl+Left by words", Memory({}), Keys({"copy a b", kCtrlLeft, kCtrlLeft}), "copy a b", 5},
      {"Ctrl+Right by words", Memory({}), Keys({"copy a  b", kHome, kCtrlRight, kCtrlRight}),
       "copy a  b", 8},
      {"other control keys do nothing", Memory({}), Keys({"a\t\x01", Extended(0x44)}), "a", 1},
  };
  for (const auto& c : cases) {
    LineEditor editor(c.memory);
    // The results are ignored, because a key that does nothing must show in the line and cursor as
    // well.
    for (const std::string& key : c.keys) editor.Press(key);
    EXPECT_EQ(editor.Line(), c.line) << c.what;
    EXPECT_EQ(editor.Cursor(), c.cursor) << c.what;
  }
}

TEST(LineEditor, TheFieldTakes127Characters) {
  // The template is far longer than the field. At position 127 it still has 73 characters to give,
  // so F1 and F3 are refused because the field is full and not because nothing is left to copy.
  const EditingMemory memory = Memory({}, std::string(200, 't'));
  LineEditor editor(memory);
  for (int i = 0; i < 127; ++i) EXPECT_EQ(editor.Press("a"), EditResult::Editing);
  EXPECT_EQ(editor.Press("b"), EditResult::Refused);
  EXPECT_EQ(editor.Press(kF1), EditResult::Refused);
  EXPECT_EQ(editor.Press(kF3), EditResult::Refused);
  // In a full field the mode decides: inserting at the start would make 128 characters and is
  // refused, while overstriking replaces the first a and keeps the length at 127.
  editor.Press(kHome);
  editor.Press(kInsert);
  EXPECT_EQ(editor.Press("b"), EditResult::Refused);
  editor.Press(kInsert);
  EXPECT_EQ(editor.Press("b"), EditResult::Editing);  // typing over still fits
  EXPECT_EQ(editor.Line(), "b" + std::string(126, 'a'));

  // F3 stops at the field's end.
  LineEditor copying(memory);
  // Unlike the refusal in a full field, F3 in an empty one copies what fits, 127 of the 200
  // characters.
  copying.Press(kF3);
  EXPECT_EQ(copying.Line(), std::string(127, 't'));
}

TEST(LineEditor, EnterCtrlCAndF7EndOrInterruptTheLine) {
  const EditingMemory memory;
  LineEditor editor(memory);
  editor.Press("a");
  // Enter only reports that the line is done. The editor neither clears nor closes it, which is
  // why further keys are still answered here and the line is "a" at the end.
  EXPECT_EQ(editor.Press("\r"), EditResult::Entered);
  EXPECT_EQ(editor.Press("\n"), EditResult::Entered);
  EXPECT_EQ(editor.Press("\x03"), EditResult::Cancelled);
  EXPECT_EQ(editor.Press(kF7), EditResult::ListHistory);
  EXPECT_EQ(editor.Line(), "a");
}

TEST(CommandHistory, KeepsTheLast50LinesWithoutBlanksOrRepeats) {
  CommandHistory history;
  // Sixty different lines go into a history of 50, so the first ten fall out and "echo 11" becomes
  // the oldest. The repeat of the newest line and the two blank ones that follow must not push out
  // any more.
  for (int i = 1; i <= 60; ++i) history.Add("echo " + std::to_string(i));
  history.Add("echo 60");
  history.Add("   ");
  history.Add("");
  // The assertion stops the test before front() and back() could be called on an empty history.
  ASSERT_EQ(history.Lines().size(), CommandHistory::kKept);
  EXPECT_EQ(history.Lines().front(), "echo 11");
  EXPECT_EQ(history.Lines().back(), "echo 60");
  history.Add("echo 59");  // a repeat of an older line is kept again
  EXPECT_EQ(history.Lines().back(), "echo 59");
  EXPECT_EQ(history.Lines().front(), "echo 12");
}

using test::Machine;

TEST(PromptEditing, UpRecallsAndTheEditedLineRuns) {
  Machine m;
  // In the second line three Lefts put the cursor on "two", and Insert makes room for "and ". In
  // the third, Home and five Rights reach "one", and ONE types over it: Insert from the line
  // before no longer holds, as each prompt starts in the start mode.
  m.pc.Script(
      "key \"echo one two\" enter\n"
      "key up left left left insert \"and \" enter\n"
      "key up home right right right right right \"ONE\" enter\n"
      "key \"exit\" enter\n");
  // An empty command brings up the interactive prompt, which takes its keys from the script. The
  // "exit" at the script's end is what lets this call return.
  m.interpreter.RunCommand("");
  const std::vector<std::string> rows = m.Rows();
  const std::vector<std::string> expected = {"C:\\>echo one two",
                                             "one two",
                                             "",
                                             "C:\\>echo one and two",
                                             "one and two",
                                             "",
                                             "C:\\>echo ONE and two",
                                             "ONE and two",
                                             "",
                                             "C:\\>exit"};
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 10), expected);
}

TEST(PromptEditing, F7ListsAndShowsThePromptAgainAndDoskeyListsTheHistory) {
  Machine m;
  // F7 is pressed in the middle of a line. The unfinished "C:\>re" stays above the list, the
  // prompt comes back below it with "re" still in the field, and "m c" completes it to "rem c".
  m.pc.Script(
      "key \"rem a\" enter \"rem b\" enter\n"
      "key \"re\" f7 \"m c\" enter\n"
      "key \"doskey /history\" enter\n"
      "key \"exit\" enter\n");
  m.interpreter.RunCommand("");
  const std::vector<std::string> rows = m.Rows();
  // F7 numbers its lines and DOSKEY /HISTORY does not. The latter also lists itself, so a line
  // enters the history before it runs.
  const std::vector<std::string> expected = {"C:\\>rem a", "",
                                             "C:\\>rem b", "",
                                             "C:\\>re",    "1: rem a",
                                             "2: rem b",   "C:\\>rem c",
                                             "",           "C:\\>doskey /history",
                                             "rem a",      "rem b",
                                             "rem c",      "doskey /history",
                                             "",           "C:\\>exit"};
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 16), expected);
}

TEST(PromptEditing, DoskeySwitches) {
  Machine m;
  // The line "rem ac" with Left and b tells the modes apart: inserting gives "rem abc",
  // overstriking would give "rem ab".
  m.pc.Script(
      "key \"rem a\" enter\n"
      "key \"doskey /reinstall /insert\" enter\n"
      "key \"rem ac\" left \"b\" enter\n"
      "key \"doskey /h\" enter\n"
      "key \"doskey /x\" enter\n"
      "key \"exit\" enter\n");
  m.interpreter.RunCommand("");
  EXPECT_NE(m.RowShowing("DOSKey installed."), 0);
  // RowShowing() counts rows from 1 and gives 0 when the text is not on the page. The vector
  // counts from 0, so index "listed" is the row just below the one found.
  const int listed = m.RowShowing("C:\\>doskey /h");
  ASSERT_NE(listed, 0);
  const std::vector<std::string> rows = m.Rows();
  EXPECT_EQ(rows.at(listed), "rem abc");  // /REINSTALL emptied it, /INSERT inserted
  EXPECT_EQ(rows.at(listed + 1), "doskey /h");
  // The switch was typed as /x; the message shows it in capitals.
  EXPECT_NE(m.RowShowing("Invalid switch - /X"), 0);
}

// A line that wraps at the bottom row scrolls the page; editing at its start
// draws it again in place, and Esc blanks a recalled line on both its rows.
TEST(PromptEditing, ALongLineAtTheBottomIsEditedInPlaceAndCutAt127) {
  Machine m;
  // The prompt starts on the last row, so the long line has to scroll the page as it wraps, and
  // the place where it began moves up with it.
  m.pc.machine.Locate(25, 1);
  // These are 154 characters, of which the field takes 127. The five Deletes remove "rem " and one
  // x, and the inserted "echo " fills the field to exactly 127 again.
  const std::string longLine = "rem " + std::string(150, 'x');
  m.pc.Script("key \"" + longLine + "\" home delete delete delete delete delete insert " +
              "\"echo \" enter\n" + "key up escape \"exit\" enter\n");
  m.interpreter.RunCommand("");
  const std::vector<std::string> rows = m.Rows();
  // The field took "rem " and 123 x; 122 x are echoed.
  const std::string typed = "C:\\>echo " + std::string(122, 'x');
  // Prompt and line make 4 + 127 = 131 characters, shown as 80 and 51; the echoed 122 are shown as
  // 80 and 42. The empty last row is where the recalled line's second row stood before Esc blanked
  // it.
  const std::vector<std::string> expected = {typed.substr(0, 80),
                                             typed.substr(80),
                                             std::string(80, 'x'),
                                             std::string(42, 'x'),
                                             "",
                                             "C:\\>exit",
                                             ""};
  // The rows are counted from the bottom, because scrolling has moved everything up.
  EXPECT_EQ(std::vector<std::string>(rows.end() - 7, rows.end()), expected);
}

// As a user meets it: Exit to DOS from the menu of a fresh installation, a
// line typed, Up and Enter run it again.
TEST(PromptEditingScenario, UpRecallsTheLastLineAtTheDosPrompt) {
  const test::TempFolder work;
  const std::string c = (work.path() / "C").string();
  fs::create_directory(c);
  // The second run starts from the files that this one puts in the drive C folder, so nothing
  // after it makes sense if it fails.
  ASSERT_EQ(test::RunZebmenu({"install", "--drive", "C=" + c}).status, 0);
  const fs::path page = work.path() / "page.txt";
  // The script has its own escapes, so the backslash is doubled once for C++ and once more for the
  // script. The script waits for the prompt before typing, since keys sent earlier would go to the
  // menu.
  test::Put(work.path() / "script", "wait 3\n" + test::ClickOn(Region::ExitToDos) +
                                        "expect \"C:\\\\>\"\n"
                                        "key \"echo recalled\" enter\nkey up enter\n"
                                        "dump-text \"" +
                                        page.string() + "\"\nkey \"exit\" enter\n");
  const test::ZebmenuRun run = test::RunZebmenu(
      {"--headless", "--script", (work.path() / "script").string(), "--drive", "C=" + c});
  EXPECT_EQ(run.status, 0) << run.errors;
  std::vector<std::string> shown;
  std::istringstream rows(test::Bytes(page));
  for (std::string row; std::getline(rows, row);) {
    // Blank rows and padding are dropped, so only the text and its order are compared.
    if (!test::Trimmed(row).empty()) shown.push_back(test::Trimmed(row));
  }
  // The page is dumped before "exit" is typed, which is why the last row is a bare prompt.
  EXPECT_EQ(shown, (std::vector<std::string>{"C:\\>echo recalled", "recalled", "C:\\>echo recalled",
                                             "recalled", "C:\\>"}));
}

}  // namespace
}  // namespace zeb
