#pragma once
// The emulated PC's command interpreter: batch files read a line at a time
// (reopened at the saved byte offset before each line), the internal commands
// and batch language of DOS, built-in programs, host programs through a
// console, and the interactive prompt.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dos/console/console.h"
#include "dos/drives/dos_drives.h"
#include "dos/history/program_history.h"
#include "dos/shell/batch_expansion.h"
#include "dos/shell/command_line.h"
#include "dos/shell/command_runner.h"
#include "dos/shell/environment.h"
#include "dos/shell/line_source.h"
#include "pc/pc.h"
#include "pc/probes/probes.h"

namespace zeb {

// A program built into the interpreter, started by its command word (the menu
// is "ZEBSTART"); returns its exit status.
using BuiltinProgram = std::function<int()>;

// The batch file the PC boots into when it has no C:\AUTOEXEC.BAT.
struct BootBatch {
  std::string path;       // absolute DOS path
  std::string directory;  // made current before it runs
};

// Deepest nesting of CALL: a batch file calling itself ends there.
inline constexpr std::size_t kMaxCallDepth = 32;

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
  // Where MEM takes the memory figures the hardware screen shows.
  void SetProbes(HardwareProbes& probes) { probes_ = &probes; }

  // Boots like a PC: C:\AUTOEXEC.BAT, else the boot batch, then the prompt.
  // Returns when the prompt ends (the PC then powers off).
  void Boot();

  // The exit status of the last program run (ERRORLEVEL).
  int ErrorLevel() const { return errorLevel_; }
  const Environment& Variables() const { return environment_; }

  // One line, as COMMAND /C runs it; "" runs the interactive prompt until EXIT.
  void RunCommand(std::string_view line) override;
  void LabelNextProgram(ProgramLabel label) override { nextLabel_ = std::move(label); }

  // Carries out the lines of `source` as a batch job until it ends or a line
  // says EXIT. A line naming a batch file goes on in that file and does not
  // come back; CALL comes back.
  void RunBatch(LineSource& source);

 private:
  // Host: the line is not this command's but the host shell's (it holds the
  // shell's syntax where the command's own was expected).
  enum class Flow { Next, Exit, Host };
  struct BatchStart {
    std::string path;                     // absolute DOS path
    std::vector<std::string> parameters;  // %0 (the name as typed) first
  };
  // One batch file of a job: CALL adds one, its end takes it away again.
  struct BatchFrame {
    std::unique_ptr<LineSource> owned;
    LineSource* source = nullptr;
    std::vector<std::string> parameters;
    std::size_t shift = 0;
  };
  struct BatchJob {
    std::vector<BatchFrame> frames;
  };
  using CommandProc = Flow (CommandInterpreter::*)(std::string_view rest);
  // What a line of the command holding the host shell's syntax (<>|;&`$) is:
  // the command's own (its arguments hold such characters as data, or it has
  // always read them itself), or the host shell's, as the interpreter has no
  // redirection of its own (date; sleep 5, type f | less).
  enum class ShellLines { Own, Host };
  struct InternalCommand {
    std::string_view word;
    CommandProc run;
    ShellLines shellLines = ShellLines::Own;
  };
  static const InternalCommand* FindInternal(std::string_view word);

  // Logs and carries out one line.
  Flow Carry(std::string_view line);
  // `line` as written; batch lines are expanded here.
  Flow Execute(std::string_view line);
  Flow RunOther(std::string_view text, std::string_view written);
  Flow RunHostLine(std::string_view text, std::string_view written);
  // The line the host shell gets: a batch line (`written`) expanded with its
  // substituted words quoted, a typed one (`text`) as it is.
  std::string HostLine(std::string_view text, std::string_view written) const;
  ExpansionContext Expansion() const;
  // How a batch job ended: its lines run (or left), or its file unreadable.
  enum class JobEnd { Done, Unreadable };
  JobEnd RunJob(BatchJob& job);
  JobEnd StartJob(BatchStart start, LineSource* source);
  JobEnd RunBatchFile(const std::string& dosPath);
  // Whether a file to boot from is there; a failure to look is neither, and
  // is said on the page.
  enum class Presence { File, Absent, Unreadable };
  Presence BootFilePresence(std::string_view dosPath);
  JobEnd BootOnce();
  JobEnd BootFromFiles();
  void RunPrompt();
  std::string ReadPromptLine();
  std::string GivenOrAsked(std::string_view rest, std::string_view question);
  std::string PromptText() const;

  // The batch being read: its parameters, the idle point of a busy batch,
  // Ctrl+C between lines.
  std::span<const std::string> Parameters() const;
  void IdleIfBusy();
  bool BreakPressed();
  bool AskTerminate();
  // Waits for one of the upper-case letters of `choices` (either case), shows
  // it and ends the line; Ctrl+C answers the first.
  char AskChoice(std::string_view choices);
  // "Syntax error", or Flow::Host for a line holding the host shell's syntax.
  Flow SyntaxError(std::string_view rest);
  // Prints what is wrong with a file command's arguments.
  bool ArgumentsFit(const Arguments& arguments, std::size_t fewest, std::size_t most,
                    std::initializer_list<std::string_view> switches);

  // Internal commands; `rest` is what follows the command word.
  void StartBuiltin(const BuiltinProgram& program);
  void ChangeDrive(char drive);
  Flow ChangeDirectory(std::string_view rest);
  Flow SetMode(std::string_view rest);
  Flow Echo(std::string_view rest);
  Flow ListDirectory(std::string_view rest);
  Flow ShowVersion(std::string_view rest);
  Flow ClearScreen(std::string_view rest);
  Flow Remark(std::string_view rest);
  Flow Exit(std::string_view rest);
  Flow Type(std::string_view rest);
  void TypeLines(int fd, const std::string& name);
  Flow Copy(std::string_view rest);
  void CombineFiles(const std::vector<std::string>& files, const std::string& target, bool ask);
  Flow Delete(std::string_view rest);
  Flow Rename(std::string_view rest);
  Flow MakeDirectory(std::string_view rest);
  Flow RemoveDirectory(std::string_view rest);
  Flow Memory(std::string_view rest);
  Flow Date(std::string_view rest);
  Flow Time(std::string_view rest);
  Flow Volume(std::string_view rest);
  Flow SetVariable(std::string_view rest);
  Flow SetPath(std::string_view rest);
  Flow SetPrompt(std::string_view rest);
  Flow Pause(std::string_view rest);
  Flow GoTo(std::string_view rest);
  Flow If(std::string_view rest);
  Flow Call(std::string_view rest);
  Flow Shift(std::string_view rest);
  Flow For(std::string_view rest);

  // A program line: run on the host and noted in the history.
  void RunHostProgram(std::string_view line);
  // Runs `line` through the console; its exit status, none when it could not start.
  std::optional<int> RunProgram(std::string_view line);
  // The batch file a command line names: the current directory, then PATH.
  std::optional<BatchStart> BatchFileNamed(std::string_view line) const;
  bool FileExists(std::string_view dosPath) const;
  bool IsFolder(std::string_view dosPath) const;

  void PrintLine(std::string_view text);

  Pc& pc_;
  DosDrives& drives_;
  Console& console_;
  std::map<std::string, BuiltinProgram, std::less<>> programs_;
  std::optional<BootBatch> bootBatch_;
  ProgramHistory* history_ = nullptr;
  std::optional<ProgramLabel> nextLabel_;  // for the next host program (see CommandRunner)
  HardwareProbes* probes_ = nullptr;
  Environment environment_;
  int errorLevel_ = 0;
  bool echo_ = true;
  BatchJob* job_ = nullptr;                 // the batch job whose line runs, if any
  std::optional<ForVariable> forVariable_;  // while FOR runs its command
  std::uint64_t idleMark_ = 0;
  int busyLines_ = 0;  // batch lines carried out since the PC last waited
};

}  // namespace zeb
