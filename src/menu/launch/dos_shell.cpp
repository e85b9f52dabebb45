// SPDX-License-Identifier: GPL-2.0-or-later
// "DOS Shell": a passage to the interactive command interpreter on the text
// page; the menu rebuilds its whole screen when the user types EXIT.
#include "menu/data/menu_files.h"
#include "menu/launch/launch.h"
#include "menu/main_screen/main_screen.h"
#include "menu/widgets/drawing.h"
#include "menu/widgets/passwords.h"
#include "menu/widgets/prompts.h"

namespace zeb {

namespace {

constexpr int kMessageColour = 10;    // light green
constexpr int kBlinkingYellow = 30;   // 14 + 16: yellow, blinking
constexpr int kPromptForeground = 7;  // light grey
constexpr int kPromptBackground = 0;  // on black
constexpr int kMessageRow = 2;
constexpr int kExitWordColumn = 6;  // "EXIT" inside the message
inline constexpr std::string_view kReturnTo = "Tape EXIT to return to ";
constexpr std::string_view kMessage = JoinedText<kReturnTo, kMenuTitle>::value;
constexpr std::string_view kExitWord = "EXIT";
static_assert(kMessage.substr(kExitWordColumn - 1, kExitWord.size()) == kExitWord);

}  // namespace

Next DosShellCommand(Menu& menu) {
  Pc& pc = menu.pc;
  if (menu.state.config.passwordDos == "ON") {
    const ButtonOrigin button = command_button::kDosShell;
    DrawMarker(pc, button.x, button.y, lamp::kYellow);
    DrawPasswordPrompt(pc);
    if (!CheckDosPassword(menu)) return Continue(Point::RedrawMainScreen);
  }
  RunShellPassage(menu);
  return Continue(Point::ReinitScreen);
}

void RunShellPassage(Menu& menu) {
  Pc& pc = menu.pc;
  pc.SetTextMode();
  pc.SetColor(kMessageColour);
  menu.interpreter.RunCommand("MODE CO80");
  pc.Locate(kMessageRow, 1);
  pc.PrintText(kMessage, LineEnd::Yes);
  pc.SetColor(kBlinkingYellow);
  pc.Locate(kMessageRow, kExitWordColumn);
  pc.PrintText(kExitWord, LineEnd::Yes);
  pc.SetColor(kPromptForeground, kPromptBackground);
  menu.interpreter.RunCommand("");
  // Back to the installation directory of the current drive, wherever the
  // user left it; a drive change made in the shell stays.
  menu.interpreter.RunCommand(kCdInstallDirectory);
}

}  // namespace zeb
