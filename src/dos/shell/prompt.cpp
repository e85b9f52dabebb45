// SPDX-License-Identifier: GPL-2.0-or-later
// The interactive prompt on the text page, fed by the emulated keyboard.
#include "dos/shell/batch_line.h"
#include "dos/shell/command_line.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/line_editor.h"
#include "dos/shell/prompt_field.h"
#include "dos/shell/scoped_value.h"

namespace zeb {

namespace {

constexpr std::size_t kMaxLine = 127;  // COMMAND.COM's longest command line
constexpr std::uint8_t kF6 = 64;       // scan code of F6, which types Ctrl+Z

bool IsTypedCharacter(const std::string& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 && key[0] != 0x7f;
}

// Takes the last typed character off the page.
void EraseOne(Pc& pc) {
  int row = pc.CursorRow();
  int column = pc.CursorColumn() - 1;
  if (column < 1) {
    if (row == 1) return;
    --row;
    column = kColumns;
  }
  pc.Locate(row, column);
  pc.PrintText(" ");
  pc.Locate(row, column);
}

void StartLine(Pc& pc) {
  if (pc.CursorColumn() != 1) pc.PrintText("", LineEnd::Yes);
}

// One key of a line typed for a program (COPY CON, SORT at the keyboard):
// Backspace erases the last character, Escape the whole line; other keys
// that are not characters do nothing.
void Edit(Pc& pc, std::string& line, const std::string& key) {
  if (key == dos_key::kBackspace) {
    if (!line.empty()) {
      line.pop_back();
      EraseOne(pc);
    }
  } else if (key == dos_key::kEscape) {
    for (; !line.empty(); line.pop_back()) EraseOne(pc);
  } else if (IsTypedCharacter(key) && line.size() < kMaxLine) {
    line += key;
    pc.PrintText(key);
  }
}

// F7: the history numbered from the oldest, as DOSKEY lists it.
void ListHistory(Pc& pc, const CommandHistory& history) {
  int number = 0;
  for (const std::string& line : history.Lines()) {
    pc.PrintText(std::to_string(++number) + ": " + line, LineEnd::Yes);
  }
}

}  // namespace

void CommandInterpreter::RunPrompt() {
  // Typed lines belong to no batch job, also when a batch file's program
  // opened this prompt.
  const ScopedValue<BatchJob*> outside(job_, nullptr);
  const ScopedValue<std::optional<ForVariable>> noFor(forVariable_, std::nullopt);
  while (true) {
    StartLine(pc_);
    const std::string prompt = PromptText();
    for (std::size_t at = 0, end; (end = prompt.find('\n', at)) != std::string::npos;
         at = end + 1) {
      pc_.PrintText(prompt.substr(at, end - at), LineEnd::Yes);
    }
    pc_.PrintText(prompt.substr(prompt.rfind('\n') + 1));
    const std::string line = ReadPromptLine();
    pc_.PrintText("", LineEnd::Yes);
    editing_.history.Add(line);
    if (TrimBlanks(line).empty()) continue;
    nextLabel_.reset();  // typed lines are the user's own, not the menu's
    if (Carry(line) == Flow::Exit) return;
    // A blank line before the next prompt, as with ECHO on; not after CLS.
    if (pc_.CursorRow() != 1 || pc_.CursorColumn() != 1) {
      StartLine(pc_);
      pc_.PrintText("", LineEnd::Yes);
    }
  }
}

std::string CommandInterpreter::ReadPromptLine() {
  LineEditor editor(editing_);
  PromptField field(pc_);
  for (;;) {
    const std::string key = pc_.ReadKey();
    if (key.empty()) {
      pc_.Idle();
      continue;
    }
    keysHandedBackSeen_ = pc_.Input().keysHandedBack;  // the prompt reads them
    switch (editor.Press(key)) {
      case EditResult::Editing:
        field.Show(editor.Line(), editor.Cursor());
        break;
      case EditResult::Refused:
        pc_.Ring();
        break;
      case EditResult::Entered:
        field.Show(editor.Line(), editor.Line().size());
        editing_.lastLine = editor.Line();
        return editor.Line();
      case EditResult::Cancelled:
        // Ctrl+C drops the line being typed.
        field.Show(editor.Line(), editor.Line().size());
        pc_.PrintText("^C");
        return "";
      case EditResult::ListHistory: {
        field.Show(editor.Line(), editor.Line().size());
        const std::string leadIn = field.LeadIn();
        pc_.PrintText("", LineEnd::Yes);
        ListHistory(pc_, editing_.history);
        pc_.PrintText(leadIn);
        field.Restart();
        field.Show(editor.Line(), editor.Cursor());
        break;
      }
    }
    pc_.Idle();
  }
}

std::optional<std::string> CommandInterpreter::ReadInputLine() {
  std::string line;
  for (;;) {
    const std::string key = pc_.ReadKey();
    if (key == dos_key::kEnter || key == dos_key::kLineFeed) return line;
    if (key == "\x03") {
      pc_.PrintText("^C");
      return std::nullopt;
    }
    if ((key == "\x1a" || IsExtendedKey(key, kF6)) && line.size() < kMaxLine) {
      line += kEndOfFileMark;
      pc_.PrintText("^Z");
    } else {
      Edit(pc_, line, key);
    }
    pc_.Idle();
  }
}

}  // namespace zeb
