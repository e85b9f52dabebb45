// SPDX-License-Identifier: GPL-2.0-or-later
// The comparison rule and the password checks against the configuration file
// and a program's stored password: what passes, the alarm, the lamps, and that
// a typed password shows only as "*" and never reaches the event log.
#include "menu/widgets/passwords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "menu/data/entries.h"
#include "menu/main_screen/main_screen.h"
#include "menu/widgets/drawing.h"
#include "menu/widgets/entry_fields.h"
#include "menu/widgets/prompts.h"
#include "pc/probes/fixed_probes.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

// The tests go from the bare comparison rule to the checks built on it. The fixture queues all
// keys first and then calls a check, which reads them, compares them with the stored password and
// either returns quietly or sounds the alarm. The lamps are painted yellow beforehand, a colour
// the alarm's redraw does not leave, so their colours tell whether that redraw took place. Tones
// and leaked text are found by searching the event log.
struct MatchCase {
  std::string typed, stored;
  bool match;
};

TEST(PasswordsMatch, CapitalsForAsciiLettersOnlyAndEqualLength) {
  const MatchCase cases[] = {
      {"abc", "ABC", true},
      {"Secret12", "sECRET12", true},
      {"        ", "        ", true},
      {"", "", true},
      {"pass word", "PASS WORD", true},
      {" abc    ", "abc     ", false},  // a leading blank counts
      {"abc", "abc ", false},           // equal length
      {"abc ", "abc", false},
      {"abd", "abc", false},
      {"{", "[", false},  // differ only in bit 5, like a and A
      {"`", "@", false},
      {"~", "^", false},
      {"\x84", "\x8e", false},  // code page 437 a- and A-umlaut stay apart
      {std::string(1, '\0'), " ", false},
      {"12345678", "12345678", true},
  };
  // Each pair is tried both ways round, because the rule must not depend on which side was typed.
  // Pairs such as "{" and "[" (0x7B and 0x5B) fail any folding that just clears bit 5.
  for (const MatchCase& c : cases) {
    EXPECT_EQ(PasswordsMatch(c.typed, c.stored), c.match)
        << '"' << c.typed << "\" vs \"" << c.stored << '"';
    EXPECT_EQ(PasswordsMatch(c.stored, c.typed), c.match) << "swapped";
  }
}

// Thrown from the idle hook to break out of a check that keeps waiting for a key, so that the test
// fails instead of hanging.
struct TooManyIdles : std::runtime_error {
  TooManyIdles() : std::runtime_error("the check never ended") {}
};

class PasswordTest : public ::testing::Test {
 protected:
  PasswordTest() {
    pc.backend.KeepPowerAfterScript(true);
    pc.backend.SetIdleHook([this](Pc&) {
      // The count runs for the whole test and is not reset between checks, so several checks in
      // one test share the limit.
      if (++idles_ > 100'000) throw TooManyIdles();
    });
    pc.machine.SetGraphicsMode();
    pc.machine.SetPalette(2, 4);
    pc.machine.SetPalette(4, 0);
    state.configFile.OpenHost(pc.CFolder() / "ZEBMENU.CFG", kConfigSlot);
    // Both options start as "ON", which is why kRestingLamps has 11 for Exit to DOS, DOS Shell and
    // Configuration.
    state.configFile.Write(cfg::kPasswordConfig, "ON");
    state.configFile.Write(cfg::kPasswordDos, "ON");
    state.lastClock = "09:00:00";
    PaintLampsYellow();
  }

  // Call this before the check: the check runs to its end in one call, so the Enter queued here is
  // what finishes the entry.
  void Type(std::string_view text) {
    for (char c : text) pc.machine.TypeKeys({TypedCharacter(c)});
    pc.machine.TypeKeys({KeyFromDos("\r")});
  }

  void PaintLampsYellow() {
    using namespace command_button;
    for (ButtonOrigin b :
         {kEndOfSession, kExitToDos, kDosShell, kConfiguration, kMaintenance, kHardware}) {
      DrawMarker(pc.machine, b.x, b.y, lamp::kYellow);
    }
  }
  // Samples one pixel inside the marker, offset from the same origin that PaintLampsYellow draws
  // at.
  int Lamp(ButtonOrigin b) const { return pc.Pixel(b.x + 15, b.y + 7); }

  // The six command lamps, in the order of PaintLampsYellow.
  std::vector<int> Lamps() const {
    using namespace command_button;
    return {Lamp(kEndOfSession),  Lamp(kExitToDos),   Lamp(kDosShell),
            Lamp(kConfiguration), Lamp(kMaintenance), Lamp(kHardware)};
  }
  const std::vector<int> kYellowLamps = std::vector<int>(6, lamp::kYellow);
  const std::vector<int> kRestingLamps = {10, 11, 11, 11, 10, 10};  // both options "ON"

  // Counts lines that contain the text, not occurrences, so a line with two matches adds one.
  int LogCount(std::string_view event) const {
    return static_cast<int>(std::count_if(
        pc.log.Lines().begin(), pc.log.Lines().end(),
        [event](const std::string& l) { return l.find(event) != std::string::npos; }));
  }
  int Tones() const { return LogCount(" tone "); }

  test::TestPc pc;
  RunState state;
  FixedProbes probes;
  // Members are initialised in the order they are declared, so this must stay below pc, state and
  // probes, which it is built from.
  Menu menu = pc.MenuFor(state, probes);

 private:
  int idles_ = 0;
};

enum class Check { Dos, Config };

struct ConfigCase {
  const char* name;
  Check check;
  std::string typed;
  bool passes;
};

// GoogleTest finds this by argument type and prints the case's name on failure instead of the raw
// bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) {
  *os << c.name;
}

// Record 8 holds "Secret1 ", record 9 "CONFIG  ".
const ConfigCase kConfigCases[] = {
    {"DosInOtherCase", Check::Dos, "sECRET1", true},
    {"DosWithTrailingBlankTyped", Check::Dos, "secret1 ", true},
    {"DosWrong", Check::Dos, "secret2", false},
    {"DosLeadingBlank", Check::Dos, " secret1", false},
    {"DosGivenTheConfigPassword", Check::Dos, "config", false},
    {"DosEmpty", Check::Dos, "", false},
    {"ConfigInSmallLetters", Check::Config, "config", true},
    {"ConfigGivenTheDosPassword", Check::Config, "secret1", false},
    {"ConfigNinthOverwritesFirst", Check::Config, "xONFIG  C", true},
};

class ConfigCheck : public PasswordTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigCheck, PassesOrSoundsTheAlarmAndResetsTheLamps) {
  const ConfigCase& c = GetParam();
  state.configFile.Write(cfg::kDosPassword, "Secret1 ");
  state.configFile.Write(cfg::kConfigPassword, "CONFIG  ");
  DrawPasswordPrompt(pc.machine);
  // Painted again after the prompt, so that any colour other than yellow comes from the check
  // itself.
  PaintLampsYellow();
  // The field holds eight characters and wraps: in "xONFIG  C" the ninth, C, replaces the x and
  // leaves "CONFIG  ", which passes.
  Type(c.typed);
  const bool passed = c.check == Check::Dos ? CheckDosPassword(menu) : CheckConfigPassword(menu);
  EXPECT_EQ(passed, c.passes);
  EXPECT_EQ(Tones(), c.passes ? 0 : 25 * 36);
  EXPECT_EQ(Lamps(), c.passes ? kYellowLamps : kRestingLamps);
  // The check must consume every key including Enter, or the remainder would be taken as input by
  // whatever reads keys next.
  EXPECT_TRUE(pc.machine.Input().keys.empty());
}

// The suffix becomes part of the test name, so each case name must be unique and contain no blanks
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Records, ConfigCheck, ::testing::ValuesIn(kConfigCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PasswordTest, EightStoredBlanksPassOnEnter) {
  state.configFile.Write(cfg::kDosPassword, "        ");
  DrawPasswordPrompt(pc.machine);
  Type("");
  EXPECT_TRUE(CheckDosPassword(menu));
  EXPECT_EQ(Tones(), 0);
}

TEST_F(PasswordTest, TheRecordIsReadAtTheMomentOfEachCheck) {
  state.configFile.Write(cfg::kConfigPassword, "one     ");
  Type("one");
  EXPECT_TRUE(CheckConfigPassword(menu));
  state.configFile.Write(cfg::kConfigPassword, "two     ");
  // The same entry that passed a moment ago is now refused, which a password cached from the first
  // check would not do.
  Type("one");
  EXPECT_FALSE(CheckConfigPassword(menu));
  Type("two");
  EXPECT_TRUE(CheckConfigPassword(menu));
  // The log covers all three checks, so 900 tones mean that exactly one of them raised the alarm.
  EXPECT_EQ(Tones(), 900);
}

TEST_F(PasswordTest, TypedPasswordShowsOnlyStarsAndStaysOutOfTheLog) {
  state.configFile.Write(cfg::kDosPassword, "zq7w    ");
  DrawPasswordPrompt(pc.machine);
  // The right password plus one more character: it is refused, and all its letters have still
  // passed through the field.
  Type("zq7wx");
  EXPECT_FALSE(CheckDosPassword(menu));
  EXPECT_EQ(pc.TextRow(kPromptRow).substr(kPromptColumn - 1, 8), "******  ");
  for (const std::string& row : pc.TextRows()) {
    // Capitals are searched for because the comparison ignores case, and the two-letter pieces
    // catch a password that shows only in part.
    for (const char* secret : {"zq7w", "ZQ7W", "q7", "7w"}) {
      EXPECT_EQ(row.find(secret), std::string::npos) << row;
    }
  }
  for (const char* secret : {"zq7w", "ZQ7W", "q7"}) EXPECT_EQ(LogCount(secret), 0) << secret;
}

TEST_F(PasswordTest, AlarmKeepsTheMainClockRunning) {
  PasswordAlarm(menu);
  EXPECT_EQ(Tones(), 900);
  EXPECT_EQ(state.lastClock, pc.machine.TimeOfDay());
  // These are strings, but HH:MM:SS with leading zeros sorts in time order, so the comparison
  // holds within one day.
  EXPECT_GT(state.lastClock, "09:00:05") << "the alarm lasts several seconds";
  EXPECT_EQ(pc.TextRow(2).substr(36, 8), state.lastClock);
  EXPECT_EQ(Lamps(), kRestingLamps);
}

TEST_F(PasswordTest, AlarmLampsFollowTheOptionsInTheFile) {
  state.configFile.Write(cfg::kPasswordConfig, "OFF");
  state.configFile.Write(cfg::kPasswordDos, "OFF");
  PasswordAlarm(menu);
  // With both options "OFF" the three lamps that rest at 11 go to 10. The alarm therefore reads
  // the options from the file rather than assuming protection is on.
  EXPECT_EQ(Lamps(), (std::vector<int>{10, 10, 10, 10, 10, 10}));
}

struct ProgramCase {
  const char* name;
  std::string stored, typed;
  bool passes;
};

void PrintTo(const ProgramCase& c, std::ostream* os) {
  *os << c.name;
}

// The stored text is compared in its full width. For "    te12" the four leading blanks must be
// typed too, and "te12" alone is refused.
const ProgramCase kProgramCases[] = {
    {"OtherCase", "PIRATE  ", "pirate", true},
    {"SmallStoredCapitalsTyped", "pirate  ", "PIRATE", true},
    {"Wrong", "PIRATE  ", "pirat", false},
    {"FreeLineRemnant", "    te12", "    TE12", true},
    {"FreeLineRemnantWrong", "    te12", "te12", false},
};

class ProgramCheck : public PasswordTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramCheck, LaunchCheckDrawsThePromptAndAlarmsOnAWrongEntry) {
  const ProgramCase& c = GetParam();
  // No prompt is drawn by the test here, so the text found on row 21 was put there by the check.
  Type(c.typed);
  EXPECT_EQ(CheckProgramPassword(menu, c.stored), c.passes);
  EXPECT_EQ(pc.TextRow(21).substr(27, 20), " Enter your Password");
  EXPECT_EQ(Tones(), c.passes ? 0 : 900);
  EXPECT_EQ(Lamps(), c.passes ? kYellowLamps : kRestingLamps);
}

// Gives the same answers as the launch check on the same cases, but a refusal leaves the lamps
// yellow and makes no sound, so a caller learns of it only from the return value.
TEST_P(ProgramCheck, DialogCheckIsSilent) {
  const ProgramCase& c = GetParam();
  Type(c.typed);
  EXPECT_EQ(VerifyProgramPassword(menu, c.stored), c.passes);
  EXPECT_EQ(pc.TextRow(21).substr(27, 20), " Enter your Password");
  EXPECT_EQ(Tones(), 0);
  EXPECT_EQ(LogCount("beep"), 0);
  EXPECT_EQ(Lamps(), kYellowLamps);
}

INSTANTIATE_TEST_SUITE_P(Stored, ProgramCheck, ::testing::ValuesIn(kProgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zeb
