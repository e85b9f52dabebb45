// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dos/drives/dos_error.h"

namespace zeb {
namespace {

// Checks the number and text helpers first and then the group and program records built on them,
// mostly as tables of inputs and expected results. Records are plain strings with fields at fixed
// positions. GroupEntry and ProgramEntry read such a string, while the composing functions return
// a new one, and some tests feed one result into the next to see what survives. The launch count
// ties the parts together: it is read as a number, saturated to 16 bits, increased and written
// back with wrapping.
TEST(NumericValue, ReadsTheNumberAtTheStartOfATextAsDocumented) {
  // Leading blanks and one sign are passed over, then digits are read up to the first other
  // character, so "1.5" gives 1 and "12 34" gives 12. A tab is not a blank here, and a blank after
  // the sign ends the number, so " - 5" gives 0.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {" 12", 12},
      {"-5x", -5},
      {"", 0},
      {"+3", 3},
      {"abc", 0},
      {" - 5", 0},
      {"-", 0},
      {"+", 0},
      {"   007", 7},
      {"1.5", 1},
      {"12 34", 12},
      {"\t5", 0},
      {"--5", 0},
      {" 0", 0},
      {"00000000", 0},
      {" 32767", 32767},
      {"99999999", 99999999},
      {"-0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
  // 0.0 and -0.0 compare equal, so the table cannot tell them apart; the sign bit can.
  EXPECT_FALSE(std::signbit(NumericValue("-0")));
}

TEST(RoundToInt16, RoundsAndSaturatesInsteadOfOverflowing) {
  const double inf = std::numeric_limits<double>::infinity();
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Values out of
  // range stop at 32767 or -32768, infinities included, and NaN gives 0.
  const struct {
    double value;
    int expected;
  } cases[] = {
      {0, 0},         {12, 12},          {-5, -5},         {32767, 32767},    {-32768, -32768},
      {32768, 32767}, {70000, 32767},    {-70000, -32768}, {99999999, 32767}, {2.4, 2},
      {2.5, 2},       {3.5, 4},          {-2.5, -2},       {32766.6, 32767},  {inf, 32767},
      {-inf, -32768}, {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToInt16(c.value), c.expected) << c.value;
}

TEST(Field, GivesThePartOfTheFieldThatExists) {
  // Positions count from 1 and both ends are included. The range is cut to the text, so 5 to 10 of
  // six characters gives "ef" and 0 to 2 gives "ab"; a range past the end or running backwards
  // gives an empty text.
  const struct {
    const char* text;
    int first, last;
    const char* expected;
  } cases[] = {
      {"abcdef", 2, 4, "bcd"}, {"abcdef", 5, 10, "ef"},    {"abcdef", 7, 9, ""},
      {"abcdef", 6, 6, "f"},   {"abcdef", 0, 2, "ab"},     {"abcdef", 4, 3, ""},
      {"", 1, 21, ""},         {"abcdef", 1, 6, "abcdef"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Field(c.text, c.first, c.last), c.expected)
        << c.text << " " << c.first << "-" << c.last;
  }
}

TEST(NumberText, WritesA16BitIntegerWithABlankForThePlusSign) {
  const struct {
    int value;
    const char* text;
  } cases[] = {
      {3, " 3"},
      {-5, "-5"},
      {0, " 0"},
      {12, " 12"},
      {32767, " 32767"},
      {-32768, "-32768"},
      // The count after 32767 wraps in 16-bit arithmetic.
      {32768, "-32768"},
      {65536 + 7, " 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(PadRight, PadsOrCutsToTheWidth) {
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", 3), "abc");
  EXPECT_EQ(PadRight("", 2), "  ");
  EXPECT_EQ(PadRight("abc", 3), "abc");
}

TEST(ProgramFileName, NamesTheFilesOfGroups1To15) {
  // The group number is written as one character, with A to F for 10 to 15, so group 12 ends in
  // MNC.
  const std::string last = "123456789ABCDEF";
  for (int group = 1; group <= 15; ++group) {
    const std::string name = std::string("ZEBMENU.MN") + last[static_cast<std::size_t>(group - 1)];
    EXPECT_EQ(ProgramFileName(group, WithPath::No), name);
    EXPECT_EQ(ProgramFileName(group, WithPath::Yes), "C:\\ZEB\\MENU\\" + name);
  }
  for (int group : {0, 16, -1}) {
    try {
      ProgramFileName(group, WithPath::No);
      ADD_FAILURE() << "group " << group;
    } catch (const DosError& error) {
      EXPECT_EQ(error.number(), err::kIllegalFunctionCall);
    }
  }
}

TEST(GroupEntry, StateDecidesInUseFreeOrNeither) {
  // InUse and Free can both be false, as for a cut-off record or a state of 7. StateValue alone
  // cannot tell a free record from a cut-off one, since both read 0. A short text gives its name
  // as far as it goes, without padding.
  const struct {
    std::string text;
    bool inUse, free;
    int value;
    std::string name;
  } cases[] = {
      {"", false, false, 0, ""},
      {NewGroupText("Games"), true, false, 1, PadRight("Games", 21)},
      {DeletedGroupText(NewGroupText("Games")), false, true, 0, std::string(21, ' ')},
      {"short", false, false, 0, "short"},
      {PadRight("X", 21) + "7", false, false, 7, PadRight("X", 21)},
  };
  for (const auto& c : cases) {
    const GroupEntry entry{c.text};
    EXPECT_EQ(entry.InUse(), c.inUse) << c.text;
    EXPECT_EQ(entry.Free(), c.free) << c.text;
    EXPECT_EQ(entry.StateValue(), c.value) << c.text;
    EXPECT_EQ(entry.Name(), c.name) << c.text;
  }
  EXPECT_EQ(NewGroupText("Games").size(), 22u);
}

const std::string kToday = "01-02-1995";

std::string AProgram() {
  return NewProgramText("Editor", "D:", "TOOLS\\ED", "ed -v", "secret");
}

TEST(ProgramEntry, AddedProgramHasItsFieldsAtTheirPositions) {
  const std::string text = AProgram();
  // Name 21, state 1, drive 2, directory 21, command 21, date 10 and password 8 make 84
  // characters; with the eight zeros after them a new record has 92.
  ASSERT_EQ(text.size(), 92u);
  const ProgramEntry entry{text};
  EXPECT_EQ(entry.Name(), PadRight("Editor", 21));
  EXPECT_EQ(entry.State(), "1");
  EXPECT_TRUE(entry.InUse());
  EXPECT_EQ(entry.Drive(), "D:");
  EXPECT_EQ(entry.Directory(), PadRight("TOOLS\\ED", 21));
  EXPECT_EQ(entry.Command(), PadRight("ed -v", 21));
  EXPECT_EQ(entry.LastUsed(), "00-00-0000");
  EXPECT_EQ(entry.Password(), "secret  ");
  EXPECT_TRUE(entry.HasPassword());
  EXPECT_EQ(text.substr(84), "00000000");
  EXPECT_EQ(entry.Count(), 0);
}

TEST(ProgramEntry, ShortRecordsReadAsFreeWithoutPasswordOrCount) {
  // The 50 characters have an x where the state belongs, and the 85 blanks end just before the
  // count.
  for (const std::string& text : {std::string(), std::string(50, 'x'), std::string(85, ' ')}) {
    const ProgramEntry entry{text};
    EXPECT_FALSE(entry.InUse()) << text.size();
    EXPECT_FALSE(entry.HasPassword()) << text.size();
    EXPECT_EQ(entry.Count(), 0) << text.size();
  }
}

// Every writer's composition, applied in turn, keeps the count readable at 86-93.
TEST(ProgramCompositions, EveryWriterKeepsTheCountReadable) {
  std::string text = AProgram();
  text = LaunchedProgramText(text, kToday);
  // The record is cut after character 85 and the count appended with its sign blank, so 85 and the
  // two characters of " 1" make 87, fewer than a new record has.
  EXPECT_EQ(text.size(), 87u);
  EXPECT_EQ(text.substr(84), "0 1");  // count lead kept, count from 86
  EXPECT_EQ(ProgramEntry{text}.Count(), 1);
  EXPECT_EQ(ProgramEntry{text}.LastUsed(), kToday);

  text = LaunchedProgramText(text, "12-31-1999");
  EXPECT_EQ(ProgramEntry{text}.Count(), 2);
  EXPECT_EQ(ProgramEntry{text}.LastUsed(), "12-31-1999");

  const struct {
    ProgramField field;
    const char* value;
    std::string (ProgramEntry::*get)() const;
    std::size_t width;
  } changes[] = {
      {ProgramField::Name, "Writer", &ProgramEntry::Name, 21},
      {ProgramField::Drive, "C:", &ProgramEntry::Drive, 2},
      {ProgramField::Directory, "APPS", &ProgramEntry::Directory, 21},
      {ProgramField::Command, "vi", &ProgramEntry::Command, 21},
      {ProgramField::Password, "", &ProgramEntry::Password, 8},
  };
  // The changes pile up on one text, so damage done to the count or the state by one row would
  // show in the later ones too.
  for (const auto& change : changes) {
    const std::string before = text;
    text = ChangedProgramText(text, change.field, change.value);
    EXPECT_EQ((ProgramEntry{text}.*change.get)(), PadRight(change.value, change.width));
    EXPECT_EQ(text.substr(84), before.substr(84)) << "85 on kept";
    EXPECT_EQ(ProgramEntry{text}.Count(), 2);
    EXPECT_EQ(ProgramEntry{text}.State(), "1");
  }
  EXPECT_FALSE(ProgramEntry{text}.HasPassword());

  // The initial count of a freshly added program survives a change too.
  EXPECT_EQ(ProgramEntry{ChangedProgramText(AProgram(), ProgramField::Name, "N")}.Count(), 0);
}

TEST(ProgramCompositions, DeletionBlanksThePasswordTooAndKeeps85On) {
  const std::string launched = LaunchedProgramText(LaunchedProgramText(AProgram(), kToday), kToday);
  const std::string text = DeletedProgramText(launched);
  ASSERT_EQ(text.size(), launched.size());
  EXPECT_EQ(text.substr(0, 21), std::string(21, ' '));
  EXPECT_EQ(text[21], '0');
  EXPECT_EQ(text.substr(22, 62), std::string(62, ' '));  // 23-84, the password included
  EXPECT_EQ(text.substr(84), launched.substr(84));       // the count
  const ProgramEntry entry{text};
  EXPECT_FALSE(entry.InUse());
  EXPECT_EQ(entry.Count(), 2);
  EXPECT_FALSE(entry.HasPassword());
  // Even an empty record gets its first 84 characters written: 21 blanks, the state and 62 blanks.
  EXPECT_EQ(DeletedProgramText("").size(), 84u);
}

TEST(ProgramCompositions, LaunchCountsIn16BitArithmetic) {
  const struct {
    std::string countText;  // characters 86 on
    int after;
  } cases[] = {
      {" 32767", -32768},
      {"-32768", -32767},
      {" 41", 42},
      {"99999999", -32768},  // a damaged count saturates, then counts on
      {"", 1},
  };
  for (const auto& c : cases) {
    // Keeping 85 characters makes countText start at 86. For 99999999 the reading saturates to
    // 32767, one more is 32768, and NumberText wraps that to -32768.
    const std::string record = AProgram().substr(0, 85) + c.countText;
    const std::string text = LaunchedProgramText(record, kToday);
    EXPECT_EQ(ProgramEntry{text}.Count(), c.after) << c.countText;
    EXPECT_EQ(text.substr(85), NumberText(c.after)) << c.countText;
  }
}

TEST(ProgramCompositions, ALaunchOfAShortRecordPutsTheCountAt86) {
  // The five characters have to be padded up to 85 before the count is added; otherwise the count
  // would land inside the fields and read back as 0.
  const std::string text = LaunchedProgramText("Short", kToday);
  EXPECT_EQ(text.size(), 87u);
  EXPECT_EQ(ProgramEntry{text}.Count(), 1);
  EXPECT_EQ(ProgramEntry{text}.LastUsed(), kToday);
  EXPECT_EQ(ProgramEntry{text}.Name(), PadRight("Short", 21));
}

}  // namespace
}  // namespace zeb
