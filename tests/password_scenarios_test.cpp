// SPDX-License-Identifier: GPL-2.0-or-later
// Password protection end to end: the menu program on a headless PC, driven by
// clicks and keys, launching, leaving and entering the shell behind passwords.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu/data/entries.h"
#include "menu/data/record_file.h"
#include "menu/main_screen/main_screen.h"
#include "menu/spine/run_state.h"
#include "menu/widgets/drawing.h"
#include "menu/widgets/entry_fields.h"
#include "support/menu_fixture.h"

namespace zeb {
namespace {

using test::ButtonLamp;
using test::GroupLamp;
using test::MenuInstall;
using test::MenuOptions;
using test::ProgramLamp;
using test::RunMenu;

// Each scenario prepares the menu's files, runs the whole program on a script of clicks and keys,
// and then judges it from outside: by the batch file, the remembered group, the program record,
// the lamps, the screen text and the event log. Files and options must be set before RunMenu,
// because the script runs to its end inside that call. An accepted password shows as rewritten
// files or an executed command, a refused one as 900 logged tones with the files unchanged. This
// seed text for the batch file makes a rewrite recognisable.
constexpr std::string_view kOldBatch = "ZEBSTART\r\n";

// Clicks: group line 1, program line 1, and the command buttons.
constexpr std::string_view kClickGroup1 = "click 100 109\n";
constexpr std::string_view kClickProgram1 = "click 400 109\n";
constexpr std::string_view kClickExitToDos = "click 100 51\n";
constexpr std::string_view kClickDosShell = "click 100 67\n";

// Start-up selects group 2, while the protected program is in group 1. Tests that click group 1
// can therefore tell whether that choice was saved in MEMORY.ZEB or was only made on the screen.
class PasswordScenario : public ::testing::Test {
 protected:
  PasswordScenario() : install(pc) {
    install.SetGroup(2, "Tools", "1");
    install.SetProgram(1, 1, MenuInstall::ProgramText("Pirate Quest", "00-00-0000", "PIRATE", "5"));
    install.SetRememberedGroup(" 2");  // start-up selects group 2
    pc.WriteHostFile("ZEB/MENU/ZEBMENU.BAT", kOldBatch);
  }

  void SetOptions(std::string_view passwordDos) {
    MenuOptions options;
    options.memory = "ON";
    options.passwordDos = std::string(passwordDos);
    install.SetOptions(options);
  }
  // This writes the record as given, without padding, so callers pass all eight characters, as in
  // "Secret  ".
  void SetDosPassword(std::string_view text) {
    RecordFile config;
    config.OpenHost(install.Folder() / "ZEBMENU.CFG", kConfigSlot);
    config.Write(cfg::kDosPassword, text);
  }

  std::string Menu(std::string_view name) const {
    return pc.ReadHostFile("ZEB/MENU/" + std::string(name));
  }
  // The record is read from the file on disk at each call, so a copy taken before RunMenu can be
  // compared with one taken after it.
  std::string ProgramRecord() const {
    RecordFile programs;
    programs.OpenHost(install.Folder() / ProgramFileName(1, WithPath::No), kProgramSlot);
    return programs.Read(1);
  }

  // Counts log lines, each comparison adding 0 or 1. A full alarm is 25 * 36 = 900 tones.
  int Tones() const {
    int tones = 0;
    for (const std::string& line : pc.log.Lines())
      tones += line.find(" tone ") != std::string::npos;
    return tones;
  }
  int CommandLamp(ButtonOrigin origin) const { return ButtonLamp(pc, origin); }
  std::vector<int> CommandLamps() const {
    using namespace command_button;
    // The order must match kRestingLamps, since the two vectors are compared element by element.
    return {CommandLamp(kEndOfSession),  CommandLamp(kExitToDos),   CommandLamp(kDosShell),
            CommandLamp(kConfiguration), CommandLamp(kMaintenance), CommandLamp(kHardware)};
  }
  // At rest with "Password DOS" on and "Password Config." off.
  const std::vector<int> kRestingLamps = {10, 11, 11, 10, 10, 10};

  // Every screen row seen after each key read.
  void WatchKeys() {
    // The idle hook runs far more often than keys arrive, so a snapshot is taken only when the
    // count of read keys has changed. It must be installed before RunMenu.
    pc.backend.SetIdleHook([this](Pc& machine) {
      if (machine.Input().keysRead == keysSeen_) return;
      keysSeen_ = machine.Input().keysRead;
      seen.push_back(pc.TextRows());
    });
  }

  test::TestPc pc;
  MenuInstall install;
  std::vector<std::vector<std::string>> seen;

 private:
  std::uint64_t keysSeen_ = 0;
};

TEST_F(PasswordScenario, ProgramPasswordInTheOtherCaseLaunches) {
  SetOptions("OFF");
  const std::string record = ProgramRecord();
  EXPECT_EQ(RunMenu(pc, std::string(kClickGroup1) + std::string(kClickProgram1) +
                            "key \"pirate\" enter\nwait 1\n"),
            0);
  EXPECT_EQ(Tones(), 0);
  // The first ten characters equal the seeded batch file. It is the four after them, "C:\r\n",
  // that prove the launch wrote to it.
  EXPECT_EQ(Menu("ZEBMENU.BAT").substr(0, 14), "ZEBSTART\r\nC:\r\n");
  // Group 1, selected by the click, has replaced the remembered group 2.
  EXPECT_EQ(Menu("MEMORY.ZEB").substr(2, 2), " 1");
  const std::string launched = ProgramRecord();
  // The launch stamps the date over the stored "00-00-0000". The password follows directly at
  // offset 76, so a write of the wrong width would show in the next check.
  EXPECT_EQ(launched.substr(66, 10), "01-01-1995");
  EXPECT_EQ(launched.substr(76, 8), "PIRATE  ") << "the password stays as stored";
  EXPECT_NE(launched, record);
}

// The wait of 12 seconds lets the alarm, which lasts several seconds, finish before the lamps are
// read.
TEST_F(PasswordScenario, WrongProgramPasswordChangesNothingAndSoundsTheAlarm) {
  SetOptions("ON");
  const std::string record = ProgramRecord();
  const std::string memory = Menu("MEMORY.ZEB");
  WatchKeys();
  EXPECT_EQ(RunMenu(pc, std::string(kClickGroup1) + std::string(kClickProgram1) +
                            "key \"qx9z\" enter\nwait 12\n"),
            std::nullopt);
  EXPECT_EQ(Tones(), 25 * 36);
  EXPECT_EQ(ProgramRecord(), record);
  EXPECT_EQ(Menu("ZEBMENU.BAT"), kOldBatch);
  // Group 1 was clicked before the password was asked, so this shows that selecting a group does
  // not save it by itself.
  EXPECT_EQ(Menu("MEMORY.ZEB"), memory);
  // Back on the main screen: group 1 still selected, lamps at rest.
  EXPECT_NE(pc.TextRows()[13].find("Zebworks"), std::string::npos);
  EXPECT_EQ(GroupLamp(pc, 1), lamp::kYellow);
  EXPECT_EQ(ProgramLamp(pc, 1), lamp::kCyan);
  EXPECT_EQ(CommandLamps(), kRestingLamps);
  EXPECT_TRUE(pc.machine.MouseCursorVisible());
  // While typing, the field showed stars only.
  ASSERT_GE(seen.size(), 4u);  // after each of the four characters
  // The field shows one star more than the characters typed: two after the first key, five after
  // the fourth.
  EXPECT_EQ(seen[0][kPromptRow - 1].substr(27, 8), "**      ");
  EXPECT_EQ(seen[3][kPromptRow - 1].substr(27, 8), "*****   ");
  for (const auto& rows : seen) {
    for (const std::string& row : rows) EXPECT_EQ(row.find("qx9z"), std::string::npos) << row;
  }
  for (const std::string& line : pc.log.Lines()) {
    EXPECT_EQ(line.find("qx9z"), std::string::npos) << line;
  }
}

TEST_F(PasswordScenario, EightBlankDosPasswordPassesOnEnter) {
  SetOptions("ON");
  SetDosPassword("        ");
  // Enter alone has to count as eight blanks. Exit to DOS then writes the complete batch file
  // compared below.
  EXPECT_EQ(RunMenu(pc, std::string(kClickExitToDos) + "key enter\nwait 2\n"), 0);
  EXPECT_EQ(Tones(), 0);
  EXPECT_EQ(Menu("ZEBMENU.BAT"), "ZEBSTART\r\nC:\r\nCD\\\r\n");
}

TEST_F(PasswordScenario, WrongDosPasswordOnExitWritesNoBatchFileAndNoGroup) {
  SetOptions("ON");
  SetDosPassword("Secret  ");
  const std::string memory = Menu("MEMORY.ZEB");
  // "secre" is the stored password without its last letter, so a comparison that stopped at the
  // end of the typed text would wrongly pass.
  EXPECT_EQ(RunMenu(pc, std::string(kClickGroup1) + std::string(kClickExitToDos) +
                            "key \"secre\" enter\nwait 12\n"),
            std::nullopt);
  EXPECT_EQ(Tones(), 900);
  EXPECT_EQ(Menu("ZEBMENU.BAT"), kOldBatch);
  EXPECT_EQ(Menu("MEMORY.ZEB"), memory);
  EXPECT_EQ(CommandLamps(), kRestingLamps);
  EXPECT_EQ(pc.machine.Mode(), DisplayMode::Graphics);
}

TEST_F(PasswordScenario, DosShellLampYellowWhileAskedAndCyanAfterAWrongAnswer) {
  SetOptions("ON");
  SetDosPassword("Secret  ");
  // Both stay empty if the prompt is never caught, and the comparisons after the run then fail
  // instead of passing by default.
  std::optional<int> lampWhileAsked;
  std::optional<std::string> promptWhileAsked;
  pc.backend.SetIdleHook([&](Pc& machine) {
    // Keys waiting unread mean the program has reached the password prompt. Only the first such
    // moment is kept, before the answer can change the lamp.
    if (!lampWhileAsked && !machine.Input().keys.empty()) {
      lampWhileAsked = CommandLamp(command_button::kDosShell);
      promptWhileAsked = pc.TextRows()[20].substr(27, 20);
    }
  });
  EXPECT_EQ(RunMenu(pc, std::string(kClickDosShell) + "key \"wrong\" enter\nwait 12\n"),
            std::nullopt);
  EXPECT_EQ(lampWhileAsked, lamp::kYellow);
  EXPECT_EQ(promptWhileAsked, " Enter your Password");
  EXPECT_EQ(Tones(), 900);
  EXPECT_EQ(CommandLamp(command_button::kDosShell), lamp::kCyan);
  EXPECT_EQ(CommandLamps(), kRestingLamps);
  EXPECT_EQ(pc.machine.Mode(), DisplayMode::Graphics) << "no shell";
  // A refused password must not run any command, so no log line may mention "exec".
  for (const std::string& line : pc.log.Lines()) {
    EXPECT_EQ(line.find("exec"), std::string::npos) << line;
  }
}

TEST_F(PasswordScenario, RightDosPasswordOpensTheShell) {
  SetOptions("ON");
  SetDosPassword("Secret  ");
  // The result of RunMenu is not examined here; the single MODE command in the log is the evidence
  // that the shell was opened.
  RunMenu(pc, std::string(kClickDosShell) + "key \"SECRET\" enter\nwait 1\n");
  EXPECT_EQ(Tones(), 0);
  int shellCommands = 0;
  for (const std::string& line : pc.log.Lines()) {
    shellCommands += line.find(" exec MODE CO80") != std::string::npos;
  }
  EXPECT_EQ(shellCommands, 1);
}

}  // namespace
}  // namespace zeb
