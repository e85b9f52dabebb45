// The interactive prompt on the text page, fed by the emulated keyboard.
#include "command/command_line.h"
#include "command/interpreter.h"

namespace zeb {

namespace {

constexpr std::size_t kMaxLine = 127;  // COMMAND.COM's longest command line
constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr char kEscape = '\x1b';

bool IsTypedCharacter(const std::string& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 && key[0] != 0x7f;
}

// Takes the last typed character off the page.
void EraseOne(Screen& screen) {
  int row = screen.CursorRow();
  int column = screen.CursorColumn() - 1;
  if (column < 1) {
    if (row == 1) return;
    --row;
    column = kColumns;
  }
  screen.Locate(row, column);
  screen.PrintText(" ");
  screen.Locate(row, column);
}

void StartLine(Screen& screen) {
  if (screen.CursorColumn() != 1) screen.PrintText("", LineEnd::Yes);
}

// One key of a line being typed: Backspace erases the last character, Escape
// the whole line; other keys that are not characters do nothing.
void Edit(Screen& screen, std::string& line, const std::string& key) {
  if (key.size() == 1 && key[0] == kBackspace) {
    if (!line.empty()) {
      line.pop_back();
      EraseOne(screen);
    }
  } else if (key.size() == 1 && key[0] == kEscape) {
    for (; !line.empty(); line.pop_back()) EraseOne(screen);
  } else if (IsTypedCharacter(key) && line.size() < kMaxLine) {
    line += key;
    screen.PrintText(key);
  }
}

}  // namespace

void CommandInterpreter::RunPrompt() {
  while (true) {
    StartLine(screen_);
    screen_.PrintText(screen_.Drives().CurrentPath() + ">");
    const std::string line = ReadPromptLine();
    screen_.PrintText("", LineEnd::Yes);
    if (TrimBlanks(line).empty()) continue;
    const Outcome outcome = Carry(line);
    if (outcome.flow == Flow::Exit) return;
    if (outcome.chainTo) RunBatchFile(*outcome.chainTo);
    // A blank line before the next prompt, as with ECHO on; not after CLS.
    if (screen_.CursorRow() != 1 || screen_.CursorColumn() != 1) {
      StartLine(screen_);
      screen_.PrintText("", LineEnd::Yes);
    }
  }
}

std::string CommandInterpreter::ReadPromptLine() {
  std::string line;
  for (;;) {
    const std::string key = screen_.ReadKey();
    if (key.size() == 1 && (key[0] == kEnter || key[0] == '\n')) return line;
    Edit(screen_, line, key);
    screen_.Idle();
  }
}

}  // namespace zeb
