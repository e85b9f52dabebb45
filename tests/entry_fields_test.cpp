// SPDX-License-Identifier: GPL-2.0-or-later
// The entry fields driven by keys: the text they leave, what each cell of the
// field shows in which colour, and the beeps; the drive key; the prompt dialogs.
#include "menu/widgets/entry_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "menu/widgets/prompts.h"
#include "pc/font.h"
#include "pc/probes/fixed_probes.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

// Key presses are queued as short strings, an entry function runs on a test machine, and the
// resulting text, screen cells, pixel colours and beeps are compared with a table. Run is the
// centre of this: it queues the keys, calls the entry, and leaves it by an exception from the idle
// hook if the entry is still waiting once they are used up. Cell and CellInk then read the screen,
// and Beeps reads the log. The same fixture serves the clock, drive key and dialog tests, which
// look at the screen in the same way.
std::string Ext(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}
const std::string kEnter = "\r", kBackspace = "\b", kTab = "\t", kEscape = "\x1b";
// An extended key is two characters, a zero and its scan code. The zero keeps Left, scan code 75,
// apart from the letter K, whose character code is also 75.
const std::string kLeft = Ext(75), kRight = Ext(77), kUp = Ext(72), kDown = Ext(80);
const std::string kHome = Ext(71), kEnd = Ext(79), kPgUp = Ext(73), kPgDn = Ext(81);
const std::string kDelete = Ext(83), kInsert = Ext(82), kF1 = Ext(59), kF10 = Ext(68);

constexpr char kBlock = '\xDB';
constexpr int kNoInk = -1;  // a glyph without set pixels (a blank)

std::vector<std::string> Typed(std::string_view text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}
std::vector<std::string> Repeat(const std::string& key, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), key);
}
// Appends to its own copy of a, so shared key lists stay unchanged when sequences are joined with
// +.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Thrown from the idle hook to break out of an entry that would go on waiting for a key; Run
// catches it.
struct KeysDone {};

class EntryTest : public ::testing::Test {
 protected:
  EntryTest() {
    pc.backend.KeepPowerAfterScript(true);
    pc.machine.SetGraphicsMode();
    pc.machine.SetPalette(2, 4);
    pc.machine.SetPalette(4, 0);
  }

  // Feeds the keys and runs the entry until it returns (Enter) or, once every
  // key is read, idles outside any wait (so a beep still in progress finishes).
  void Run(const std::vector<std::string>& keys, const std::function<void()>& entry) {
    for (const auto& key : keys) pc.machine.TypeKeys({KeyFromDos(key)});
    double lastUptime = -1;
    pc.backend.SetIdleHook([&](Pc& machine) {
      const double now = pc.backend.Uptime();
      // Two idle calls at the same uptime mean that no time is being waited for. While a beep is
      // still sounding the uptime moves on between the calls, and the hook holds back.
      const bool atRest = now == lastUptime;
      lastUptime = now;
      if (machine.Input().keys.empty() && atRest) throw KeysDone{};
    });
    try {
      entry();
      returned = true;
    } catch (const KeysDone&) {
      returned = false;
    }
    // The hook refers to lastUptime in this call's frame, so it has to be removed before Run
    // returns.
    pc.backend.SetIdleHook(nullptr);
  }

  unsigned char Cell(int row, int column) const {
    // Rows and columns count from 1, with 80 cells to a row: row 2, column 37 is index 116.
    return pc.machine.Graphics().cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
  }

  // The one colour in which the cell's glyph is drawn; every pixel must follow
  // the glyph recorded for the cell (set pixels inked, the others 0).
  int CellInk(int row, int column) const {
    // Bit 0x80 is the leftmost pixel of a glyph row. The first set pixel fixes the colour and
    // later ones must match it; a glyph without set pixels fixes none, so kNoInk is returned.
    const auto& glyph = kGlyphs8x8[Cell(row, column)];
    int ink = kNoInk;
    for (int r = 0; r < 8; ++r) {
      for (int b = 0; b < 8; ++b) {
        const int pixel = pc.Pixel((column - 1) * 8 + b, (row - 1) * 8 + r);
        if ((glyph[r] & (0x80 >> b)) == 0) {
          EXPECT_EQ(pixel, 0) << "row " << row << " column " << column;
        } else if (ink == kNoInk) {
          ink = pixel;
        } else {
          EXPECT_EQ(pixel, ink) << "row " << row << " column " << column;
        }
      }
    }
    return ink;
  }

  void ExpectTimeCellsRepainted() const {
    // The eight characters of the time fill columns 37 to 44 of row 2, which is x 288 to 351 and y
    // 8 to 15. A pixel still in colour 9 was not painted over.
    for (int x = 36 * 8; x < 44 * 8; ++x) {
      for (int y = 8; y <= 15; ++y) ASSERT_NE(pc.Pixel(x, y), 9) << x << "," << y;
    }
  }

  int Beeps() const {
    return static_cast<int>(
        std::count_if(pc.log.Lines().begin(), pc.log.Lines().end(), [](const std::string& line) {
          return line.size() >= 5 && line.compare(line.size() - 5, 5, " beep") == 0;
        }));
  }

  test::TestPc pc;
  // Set by Run: true if the entry came back by itself, false if it was still waiting when the keys
  // ran out.
  bool returned = false;
};

enum class Variant { Enter, Edit, Password };

struct EntryCase {
  const char* name;
  Variant variant;
  int maxLength;
  std::string initial;  // EditText only
  std::vector<std::string> keys;
  std::string text;   // the text afterwards
  // Needs exactly maxLength characters. In a password field these are stars and blanks while text
  // holds the letters typed.
  std::string shown;  // the glyph of every field cell afterwards
  int cursor;         // the cell in cursor colour, 0 for none
  int cursorInk;
  int beeps;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}
std::string Padded(std::string_view text, int n) {
  std::string s(text);
  s.resize(static_cast<std::size_t>(n), ' ');
  return s;
}
// How a plain field shows its text: character 0 looks blank; the cursor
// shows a blank (or character 0) as the block.
std::string Shown(std::string text, int cursor) {
  // Zeros become blanks first, so that the next line turns a zero under the cursor into the block
  // as well.
  for (char& c : text) c = c == '\0' ? ' ' : c;
  if (cursor > 0 && text[cursor - 1] == ' ') text[cursor - 1] = kBlock;
  return text;
}
std::string With(std::string text, int position, char c) {
  text[position - 1] = c;
  return text;
}

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTU";
const std::string kGames = Padded("Games", 21);

std::vector<EntryCase> Cases() {
  const std::string b21 = Blanks(21);
  // Keys that must change nothing, not even the colour of the start block, so they are tried both
  // in an untouched field and after typing.
  const std::string ignored[] = {kDelete, kTab, kPgUp, kPgDn, kHome, kEnd, kUp, kDown};
  const std::vector<std::string> ignoredKeys(std::begin(ignored), std::end(ignored));
  // Plain and password fields start with a block in colour 14; once a key types or tries to move,
  // the cursor is in 11. A, Right, B fills cells 1 and 3 and leaves the cursor on 4. Typing in the
  // last cell wraps to the first silently, Right there wraps with a beep, and Left or Backspace on
  // the first cell beeps and stays. An edited field starts in 11. A password field shows stars in
  // the cells passed and, after the first move, under the cursor.
  return {
      {"StartBlockYellow", Variant::Enter, 21, "", {}, b21, Shown(b21, 1), 1, 14, 0},
      {"EnterAtOnceLeavesBlanks", Variant::Enter, 21, "", {kEnter}, b21, b21, 0, 0, 0},
      {"RightLeavesBlankBetween", Variant::Enter, 21, "",
       Typed("A") + std::vector{kRight} + Typed("B"), Padded("A B", 21),
       Shown(Padded("A B", 21), 4), 4, 11, 0},
      {"TypingThenEnterRestsBlack", Variant::Enter, 21, "", Typed("AB") + std::vector{kEnter},
       Padded("AB", 21), Padded("AB", 21), 0, 0, 0},
      {"FullFieldWrapsSilently", Variant::Enter, 21, "", Typed(kAlphabet), kAlphabet, kAlphabet, 1,
       11, 0},
      {"TwentySecondOverwritesFirst", Variant::Enter, 21, "", Typed(kAlphabet + "V"),
       "V" + kAlphabet.substr(1), "V" + kAlphabet.substr(1), 2, 11, 0},
      {"LeftOnFirstBeeps", Variant::Enter, 21, "", {kLeft}, b21, Shown(b21, 1), 1, 11, 1},
      {"BackspaceOnFirstBeeps", Variant::Enter, 21, "", {kBackspace}, b21, Shown(b21, 1), 1, 11, 1},
      {"RightToLastIsSilent", Variant::Enter, 21, "", Repeat(kRight, 20), b21, Shown(b21, 21), 21,
       11, 0},
      {"RightOnLastBeepsAndWraps", Variant::Enter, 21, "", Repeat(kRight, 21), b21, Shown(b21, 1),
       1, 11, 1},
      {"BackspaceOnlyMoves", Variant::Enter, 21, "", Typed("ABC") + std::vector{kBackspace},
       Padded("ABC", 21), Padded("ABC", 21), 3, 11, 0},
      {"LeftTwiceOnB", Variant::Enter, 21, "", Typed("ABC") + Repeat(kLeft, 2), Padded("ABC", 21),
       Padded("ABC", 21), 2, 11, 0},
      {"F1StoresZero", Variant::Enter, 21, "", {kF1}, With(b21, 1, '\0'), Shown(b21, 2), 2, 11, 0},
      {"OtherExtendedKeysStoreZero",
       Variant::Enter,
       21,
       "",
       {kF10, kInsert},
       With(With(b21, 1, '\0'), 2, '\0'),
       Shown(b21, 3),
       3,
       11,
       0},
      {"CursorOnZeroShowsBlock",
       Variant::Enter,
       21,
       "",
       {kF1, kLeft},
       With(b21, 1, '\0'),
       Shown(b21, 1),
       1,
       11,
       0},
      {"EscapeIsCharacter27",
       Variant::Enter,
       21,
       "",
       {kEscape},
       With(b21, 1, '\x1b'),
       With(Shown(b21, 2), 1, '\x1b'),
       2,
       11,
       0},
      {"ControlCharacterShowsItsGlyph",
       Variant::Enter,
       21,
       "",
       {"\x01", kEnter},
       With(b21, 1, '\x01'),
       With(b21, 1, '\x01'),
       0,
       0,
       0},
      {"IgnoredKeysKeepStartBlock", Variant::Enter, 21, "", ignoredKeys, b21, Shown(b21, 1), 1, 14,
       0},
      {"IgnoredKeysKeepCursor", Variant::Enter, 21, "",
       Typed("AB") + std::vector{kLeft} + ignoredKeys, Padded("AB", 21), Padded("AB", 21), 2, 11,
       0},
      {"OneCellField", Variant::Enter, 1, "", Typed("XY") + std::vector{kRight}, "Y", "Y", 1, 11,
       1},
      // EditText
      {"EditShowsCyanFirst", Variant::Edit, 21, kGames, {}, kGames, kGames, 1, 11, 0},
      {"EditRightMovesToA", Variant::Edit, 21, kGames, {kRight}, kGames, kGames, 2, 11, 0},
      {"EditBlockAfterText", Variant::Edit, 21, kGames, Repeat(kRight, 5), kGames, Shown(kGames, 6),
       6, 11, 0},
      {"EditOverwrites", Variant::Edit, 21, kGames, Typed("F") + std::vector{kEnter},
       Padded("Fames", 21), Padded("Fames", 21), 0, 0, 0},
      {"EditLeadingBlankShowsNoMark",
       Variant::Edit,
       21,
       " " + kGames.substr(0, 20),
       {},
       " " + kGames.substr(0, 20),
       " " + kGames.substr(0, 20),
       1,
       kNoInk,
       0},
      {"EditLeadingBlankBlockOnReturn",
       Variant::Edit,
       21,
       " " + kGames.substr(0, 20),
       {kRight, kLeft},
       " " + kGames.substr(0, 20),
       Shown(" " + kGames.substr(0, 20), 1),
       1,
       11,
       0},
      {"EditShortTextIsPadded", Variant::Edit, 8, "Games", Repeat(kRight, 6), "Games   ",
       Shown("Games   ", 7), 7, 11, 0},
      // EnterPassword
      {"PasswordStartBlock",
       Variant::Password,
       8,
       "",
       {},
       Blanks(8),
       Shown(Blanks(8), 1),
       1,
       14,
       0},
      {"PasswordShowsStars", Variant::Password, 8, "", Typed("ab"), Padded("ab", 8), "***     ", 3,
       11, 0},
      {"PasswordEnterKeepsCyanStar", Variant::Password, 8, "", Typed("ab") + std::vector{kEnter},
       Padded("ab", 8), "***     ", 3, 11, 0},
      {"PasswordStarsOverPassedCells", Variant::Password, 8, "", Repeat(kRight, 2), Blanks(8),
       "***     ", 3, 11, 0},
      {"PasswordNinthOverwritesFirst", Variant::Password, 8, "", Typed("abcdefghi"), "ibcdefgh",
       "********", 2, 11, 0},
  };
}

class EntryTable : public EntryTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTable, TextCellsAndBeeps) {
  const EntryCase& c = GetParam();
  constexpr int kRow = kPromptRow, kColumn = kPromptColumn;
  std::string text = c.initial;
  Run(c.keys, [&] {
    switch (c.variant) {
      case Variant::Enter:
        EnterText(pc.machine, c.maxLength, kRow, kColumn, text);
        break;
      case Variant::Edit:
        EditText(pc.machine, c.maxLength, kRow, kColumn, text);
        break;
      case Variant::Password:
        EnterPassword(pc.machine, c.maxLength, kRow, kColumn, text);
        break;
    }
  });
  // Enter stands only at the end of a key list, and only there may the field return; in the other
  // rows Run has to break it off.
  EXPECT_EQ(returned, !c.keys.empty() && c.keys.back() == kEnter);
  EXPECT_EQ(text, c.text);
  // The loop indexes shown by position, so a row of the wrong length has to stop the test here.
  ASSERT_EQ(c.shown.size(), static_cast<std::size_t>(c.maxLength));
  for (int p = 1; p <= c.maxLength; ++p) {
    const int column = kColumn + p - 1;
    const unsigned char glyph = static_cast<unsigned char>(c.shown[p - 1]);
    EXPECT_EQ(Cell(kRow, column), glyph) << "position " << p;
    // A blank has no set pixels and so no colour; other cells at rest are in colour 4. With cursor
    // 0 no position matches, and the whole field must be at rest.
    const int restInk = glyph == ' ' ? kNoInk : 4;
    EXPECT_EQ(CellInk(kRow, column), p == c.cursor ? c.cursorInk : restInk) << "position " << p;
  }
  EXPECT_EQ(Cell(kRow, kColumn + c.maxLength), ' ') << "nothing beyond the field";
  EXPECT_EQ(Beeps(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Keys, EntryTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryTest, ClockIsRedrawnOnTheFirstPassAndKeepsRunning) {
  pc.machine.FillBox(36 * 8, 8, 44 * 8 - 1, 15, 9);  // spoil the time cells
  // A script replaces Run here because time has to pass between the keys: the three seconds take
  // the clock from 09:00:00 to 09:00:03 while the field is waiting.
  pc.Script("key \"A\"\nwait 3\nkey enter\n");
  std::string text;
  EnterText(pc.machine, 21, kPromptRow, kPromptColumn, text);
  EXPECT_EQ(pc.TextRow(2).substr(36, 8), "09:00:03");
  ExpectTimeCellsRepainted();
  EXPECT_EQ(text, Padded("A", 21));
}

TEST_F(EntryTest, EachFieldRedrawsTheClockAtOnce) {
  // The second field starts with the same time as the first, so its repaint shows that an entry
  // does not skip the clock because an earlier one drew the same text.
  for (int field = 0; field < 2; ++field) {
    pc.machine.FillBox(36 * 8, 8, 44 * 8 - 1, 15, 9);
    std::string text;
    Run({kEnter}, [&] { EnterPassword(pc.machine, 8, kPromptRow, kPromptColumn, text); });
    EXPECT_EQ(pc.TextRow(2).substr(36, 8), "09:00:00") << "field " << field;
    ExpectTimeCellsRepainted();
  }
}

TEST_F(EntryTest, DriveKeyIgnoresOtherKeysSilentlyAndEchoesNothing) {
  RunState state;
  FixedProbes probes;
  Menu menu = pc.MenuFor(state, probes);
  // Other keys are passed over until a C or D in either case, which gives the capital and a colon.
  // The fourth row has to stay last: its d is left in the queue, and a row after it would read
  // that key first.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"E", "1", kEnter, kF1, "d"}, "D:"},
      {{"D"}, "D:"},
      {{"c"}, "C:"},
      {{"x", "C", "d"}, "C:"},
  };
  for (const auto& [keys, drive] : cases) {
    std::string result;
    Run(keys, [&] { result = ReadDriveKey(menu); });
    EXPECT_TRUE(returned);
    EXPECT_EQ(result, drive);
  }
  EXPECT_EQ(pc.machine.Input().keys.size(), 1u) << "the key after the letter stays";
  EXPECT_EQ(pc.TextRow(kPromptRow), std::string(80, ' '));
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(state.lastClock, "09:00:00") << "the main screen's clock text is kept";
}

TEST_F(EntryTest, DriveKeyLeavesAnUnchangedClockAlone) {
  RunState state;
  FixedProbes probes;
  Menu menu = pc.MenuFor(state, probes);
  // This equals the machine's current time, so no redraw is due and row 2 has to stay blank.
  state.lastClock = "09:00:00";
  Run({"c"}, [&] { ReadDriveKey(menu); });
  EXPECT_EQ(pc.TextRow(2), std::string(80, ' '));
}

struct PromptCase {
  const char* name;
  void (*draw)(Pc&);
  std::vector<std::tuple<int, int, int, std::string>> lines;  // row, column, colour, text
};

void PrintTo(const PromptCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<PromptCase> Prompts() {
  return {
      {"NewGroup",
       DrawNewGroupPrompt,
       {{20, 32, 4, "Enter the new"},
        {21, 30, 4, "Name for this group"},
        {22, 28, 1, "EX: DOS Utilities"}}},
      {"RenameGroup",
       DrawRenameGroupPrompt,
       {{20, 30, 4, "Enter the New Name"},
        {21, 32, 4, "for this Group"},
        {22, 28, 1, "EX: Disk Utilities"}}},
      {"ProgramName",
       DrawProgramNamePrompt,
       {{20, 30, 4, "Enter of this"},
        {21, 33, 4, "program."},
        {22, 28, 1, "EX: Pirate Quest V2.1"}}},
      {"Drive",
       DrawDrivePrompt,
       {{20, 31, 4, "Select the proper"}, {21, 33, 4, "Hard Drive"}, {22, 33, 1, "EX: C or D"}}},
      {"Directory",
       DrawDirectoryPrompt,
       {{20, 30, 4, "Enter the Name of"},
        {21, 33, 4, "Directory"},
        {22, 30, 1, "EX: GAMES\\APOGEE"}}},
      {"Command",
       DrawCommandPrompt,
       {{20, 30, 4, "Enter the Name of"},
        {21, 33, 4, "Main Program"},
        {22, 30, 1, "EX: PIRATE /APG1"}}},
      {"Password", DrawPasswordPrompt, {{21, 28, 4, " Enter your Password"}}},
  };
}

class PromptTable : public EntryTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTable, PanelStripsAndTexts) {
  const PromptCase& c = GetParam();
  // A screen full of colour 3 makes whatever the dialog leaves unpainted stand out, such as pixel
  // row 87 just above the lower screen.
  pc.machine.FillBox(0, 0, 639, 349, 3);
  // Function 1 shows the mouse pointer, and the dialog must leave it visible when it is done.
  pc.machine.MouseCall(1);
  c.draw(pc.machine);
  EXPECT_TRUE(pc.machine.MouseCursorVisible());
  EXPECT_EQ(pc.Pixel(0, 87), 3) << "above the lower screen";
  EXPECT_EQ(pc.Pixel(0, 88), 1);
  EXPECT_EQ(pc.Pixel(639, 349), 1);
  EXPECT_EQ(pc.Pixel(200, 135), 4) << "raised panel outline";
  EXPECT_EQ(pc.Pixel(205, 190), 7) << "panel face";
  EXPECT_EQ(pc.Pixel(211, 148), 8) << "instruction strip";
  EXPECT_EQ(pc.Pixel(211, 204), 8) << "field strip";
  for (int x = 212; x <= 388; ++x) ASSERT_EQ(pc.Pixel(x, 211), 7) << "empty field strip " << x;
  for (const auto& [row, column, colour, text] : c.lines) {
    const std::string found = pc.TextRow(row);
    EXPECT_EQ(found.substr(static_cast<std::size_t>(column - 1), text.size()), text);
    // With both ends of the row's text checked, nothing else can stand beside it. For "program."
    // at column 33 the first index is 32 and the last 39. The password line begins with a blank,
    // which moves its first index from 27 to 28.
    EXPECT_EQ(found.find_first_not_of(' '),
              static_cast<std::size_t>(column - 1 + (text[0] == ' ')));
    EXPECT_EQ(found.find_last_not_of(' '), column - 2 + text.size());
    const std::size_t firstInked = text.find_first_not_of(' ');
    // A blank has no ink, so the colour is taken from the first visible character. CellInk also
    // requires the unset pixels of that cell to be 0.
    EXPECT_EQ(CellInk(row, column + static_cast<int>(firstInked)), colour) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PromptTable, ::testing::ValuesIn(Prompts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zeb
