// "DOS Shell": a passage to the interactive command interpreter on the text
// page; the menu rebuilds its whole screen when the user types EXIT.
#include "launch/launch.h"
#include "maintenance/passwords.h"
#include "maintenance/prompts.h"
#include "screen/drawing.h"
#include "screen/main_screen.h"

namespace zeb {

namespace {

constexpr int kMessageColour = 10;    // light green
constexpr int kBlinkingYellow = 30;   // 14 + 16: yellow, blinking
constexpr int kPromptForeground = 7;  // light grey
constexpr int kPromptBackground = 0;  // on black
constexpr int kMessageRow = 2;
constexpr int kExitWordColumn = 6;  // "EXIT" inside the message
constexpr std::string_view kMessage = "Tape EXIT to return to ZEB Menu Version 2.61 E";
constexpr std::string_view kExitWord = "EXIT";
static_assert(kMessage.substr(kExitWordColumn - 1, kExitWord.size()) == kExitWord);

}  // namespace

Next DosShellCommand(Menu& menu) {
  Screen& screen = menu.screen;
  if (menu.state.config.passwordDos == "ON") {
    const ButtonOrigin button = command_button::kDosShell;
    DrawMarker(screen, button.x, button.y, lamp::kYellow);
    DrawPasswordPrompt(screen);
    if (!CheckDosPassword(menu)) return Continue(Point::RedrawMainScreen);
  }
  RunShellPassage(menu);
  return Continue(Point::ReinitScreen);
}

void RunShellPassage(Menu& menu) {
  Screen& screen = menu.screen;
  screen.SetTextMode();
  screen.SetColor(kMessageColour);
  screen.RunCommand("MODE CO80");
  screen.Locate(kMessageRow, 1);
  screen.PrintText(kMessage, LineEnd::Yes);
  screen.SetColor(kBlinkingYellow);
  screen.Locate(kMessageRow, kExitWordColumn);
  screen.PrintText(kExitWord, LineEnd::Yes);
  screen.SetColor(kPromptForeground, kPromptBackground);
  screen.RunCommand("");
  // Back to the installation directory of the current drive, wherever the
  // user left it; a drive change made in the shell stays.
  screen.RunCommand("CD\\ZEB\\MENU");
}

}  // namespace zeb
