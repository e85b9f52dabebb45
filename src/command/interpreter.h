#pragma once
// The emulated PC's command interpreter: batch files read a line at a time
// (reopened at the saved byte offset before each line), built-in commands,
// host programs through /bin/sh, and the interactive prompt.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace zeb {

// Runs the menu program once ("ZEBSTART") and returns its exit status.
using MenuProgram = std::function<int()>;

class CommandInterpreter : public CommandRunner {
 public:
  CommandInterpreter(Screen& screen, MenuProgram menuProgram);
  ~CommandInterpreter() override;

  // Boots like a PC: C:\AUTOEXEC.BAT, else C:\ZEB\MENU\ZEBMENU.BAT, then the
  // prompt. Returns when the prompt ends (the PC then powers off).
  void Boot();

  // One line; "" runs the interactive prompt until EXIT.
  void RunCommand(std::string_view line) override;

 private:
  Screen& screen_;
  MenuProgram menuProgram_;
};

}  // namespace zeb
