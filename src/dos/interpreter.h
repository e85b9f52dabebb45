#pragma once
// The emulated PC's command interpreter: batch files read a line at a time
// (reopened at the saved byte offset before each line), built-in commands and
// programs, host programs through a console, and the interactive prompt.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dos/command_runner.h"
#include "dos/console.h"
#include "dos/dos_drives.h"
#include "dos/line_source.h"
#include "dos/program_history.h"
#include "pc/pc.h"

namespace zeb {

// A program built into the interpreter, started by its command word (the menu
// is "ZEBSTART"); returns its exit status.
using BuiltinProgram = std::function<int()>;

// The batch file the PC boots into when it has no C:\AUTOEXEC.BAT.
struct BootBatch {
  std::string path;       // absolute DOS path
  std::string directory;  // made current before it runs
};

class CommandInterpreter : public CommandRunner {
 public:
  CommandInterpreter(Pc& pc, DosDrives& drives, Console& console);
  CommandInterpreter(const CommandInterpreter&) = delete;
  CommandInterpreter& operator=(const CommandInterpreter&) = delete;

  // Adds a built-in program; `word` is upper case.
  void AddProgram(std::string word, BuiltinProgram program);
  void SetBootBatch(BootBatch batch) { bootBatch_ = std::move(batch); }
  // Notes every host program it runs in `history` from now on.
  void KeepHistory(ProgramHistory& history) { history_ = &history; }

  // Boots like a PC: C:\AUTOEXEC.BAT, else the boot batch, then the prompt.
  // Returns when the prompt ends (the PC then powers off).
  void Boot();

  // The exit status of the last program run (ERRORLEVEL).
  int ErrorLevel() const { return errorLevel_; }

  // One line; "" runs the interactive prompt until EXIT.
  void RunCommand(std::string_view line) override;
  void LabelNextProgram(ProgramLabel label) override { nextLabel_ = std::move(label); }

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
  void StartBuiltin(const BuiltinProgram& program);
  void ChangeDrive(char drive);
  void ChangeDirectory(std::string_view rest);
  void SetMode(std::string_view rest);
  void Echo(std::string_view rest);
  void ListDirectory();
  void ShowVersion();
  // A program line: run on the host and noted in the history.
  void RunHostProgram(std::string_view line);
  // Runs `line` through the console; its exit status, none when it could not start.
  std::optional<int> RunProgram(std::string_view line);
  // The absolute DOS path when `line` names a batch file of the current directory.
  std::optional<std::string> BatchFileNamed(std::string_view line) const;

  void PrintLine(std::string_view text);

  Pc& pc_;
  DosDrives& drives_;
  Console& console_;
  std::map<std::string, BuiltinProgram, std::less<>> programs_;
  std::optional<BootBatch> bootBatch_;
  ProgramHistory* history_ = nullptr;
  std::optional<ProgramLabel> nextLabel_;  // for the next host program (see CommandRunner)
  int errorLevel_ = 0;
  bool echo_ = true;
};

}  // namespace zeb
