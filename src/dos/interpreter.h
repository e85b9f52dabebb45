#pragma once
// The emulated PC's command interpreter: batch files read a line at a time
// (reopened at the saved byte offset before each line), built-in commands,
// host programs through /bin/sh, and the interactive prompt.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dos/line_source.h"
#include "pc/pc.h"

namespace zeb {

// Runs the menu program once ("ZEBSTART") and returns its exit status.
using MenuProgram = std::function<int()>;

class CommandInterpreter : public CommandRunner {
 public:
  // Installs itself as the screen's command runner for its lifetime.
  CommandInterpreter(Pc& pc, MenuProgram menuProgram);
  ~CommandInterpreter() override;
  CommandInterpreter(const CommandInterpreter&) = delete;
  CommandInterpreter& operator=(const CommandInterpreter&) = delete;

  // Boots like a PC: C:\AUTOEXEC.BAT, else C:\ZEB\MENU\ZEBMENU.BAT, then the
  // prompt. Returns when the prompt ends (the PC then powers off).
  void Boot();

  // One line; "" runs the interactive prompt until EXIT.
  void RunCommand(std::string_view line) override;

  // Carries out the lines of `source` until it ends or a line says EXIT. A
  // line naming a batch file goes on in that file and does not come back.
  void RunBatch(LineSource& source);

 private:
  enum class Flow { Next, Exit };
  struct Outcome {
    Flow flow = Flow::Next;
    std::optional<std::string> chainTo;  // absolute DOS path of a batch file to go on in
  };

  // Logs and carries out one line.
  Outcome Carry(std::string_view line);
  Outcome Execute(std::string_view line);
  void RunBatchFile(const std::string& dosPath);
  void RunPrompt();
  std::string ReadPromptLine();

  // Built-in commands; `rest` is what follows the command word.
  void StartMenu();
  void ChangeDrive(char drive);
  void ChangeDirectory(std::string_view rest);
  void SetMode(std::string_view rest);
  void Echo(std::string_view rest);
  void ListDirectory();
  void ShowVersion();
  void RunProgram(std::string_view line);
  // The absolute DOS path when `line` names a batch file of the current directory.
  std::optional<std::string> BatchFileNamed(std::string_view line) const;

  void PrintLine(std::string_view text);

  Pc& pc_;
  MenuProgram menuProgram_;
  bool echo_ = true;
};

}  // namespace zeb
