// SPDX-License-Identifier: GPL-2.0-or-later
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
#include "dos/shell/command_output.h"
#include "dos/shell/command_runner.h"
#include "dos/shell/environment.h"
#include "dos/shell/line_editor.h"
#include "dos/shell/line_source.h"
#include "dos/shell/pipeline.h"
#include "dos/shell/redirection.h"
#include "pc/pc.h"
#include "pc/probes/probes.h"

namespace zeb {

// A program built into the interpreter, started by its command word (the menu
// is "ZEBSTART"); returns its exit status.
using BuiltinProgram = std::function<int()>;

// The batch file the PC boots into when it has no C:\AUTOEXEC.BAT.
struct BootBatch {
  std::string path;         // absolute DOS path
  std::string directory;    // made current before it runs
  std::string repair = {};  // how the user gets it back, said when it is missing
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
  // Whether a batch file's program that failed keeps its last words on the
  // page until a key (or a few seconds); typed lines never wait.
  enum class FailurePause { On, Off };
  void SetFailurePause(FailurePause pause) { failurePause_ = pause; }
  // DOSBox options of the user's, read after the PC's own (--dosbox-config).
  void SetDosboxConfig(std::filesystem::path file) { dosboxConfig_ = std::move(file); }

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
  // Handover: a batch file took over the job (the rest of a FOR is not run).
  enum class Flow { Next, Exit, Handover };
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
  struct InternalCommand {
    std::string_view word;
    CommandProc run;
  };
  // One command of a line's pipeline in the three forms it is read in: its
  // text expanded, as written (IF and FOR expand their command part when it
  // runs) and expanded for a host program (a %NAME% not set stays).
  struct Stage {
    PipedCommand command;
    std::string written;
    std::string host;
  };
  // Where the command that runs reads and writes: the interpreter's own
  // output and the descriptors a host program gets (-1: the console).
  struct Streams {
    CommandOutput* output = nullptr;
    int input = -1;
    int outputFd = -1;
  };
  static const InternalCommand* FindInternal(std::string_view word);

  // Logs and carries out one line.
  Flow Carry(std::string_view line);
  // `line` as written; batch lines are expanded here.
  Flow Execute(std::string_view line);
  std::vector<Stage> Stages(std::string_view line, std::vector<PipedCommand> commands);
  // A command of a line without pipes and redirections, or one stage.
  Flow RunStage(const Stage& stage);
  Flow RunPipeline(const std::vector<Stage>& stages);
  // The stages with their streams opened; false (and DOS's message shown)
  // when one cannot be opened.
  bool OpenStreams(const std::vector<Stage>& stages, std::vector<std::optional<Stream>>& inputs,
                   std::vector<std::optional<Stream>>& outputs);
  Flow RunWith(const Stage& stage, const Stream* input, const Stream* output);
  void SendToPrinter(const Stream& stream);
  bool IsHostProgram(const Stage& stage) const;
  void RunHostPipeline(const std::vector<Stage>& stages, const Stream* input, const Stream* output);
  Flow RunOther(std::string_view text, std::string_view host);
  bool Redirected() const;
  ExpansionContext Expansion() const;
  void RunJob(BatchJob& job);
  // Carries out the job's lines until it has no more than `depth` batch files.
  Flow RunFrames(BatchJob& job, std::size_t depth);
  Flow StartJob(BatchStart start, LineSource* source);
  // How a batch file run at boot ended: its lines run (or left), or its file
  // unreadable.
  enum class JobEnd { Done, Unreadable };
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
  Flow SyntaxError();
  // Prints what is wrong with a file command's arguments.
  bool ArgumentsFit(const Arguments& arguments, std::size_t fewest, std::size_t most,
                    std::initializer_list<std::string_view> switches);

  // Internal commands; `rest` is what follows the command word.
  void StartBuiltin(const BuiltinProgram& program);
  void DropKeysProgramsLeft();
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
  void TypeBytes(int fd, const std::string& name);
  Flow Copy(std::string_view rest);
  void CombineFiles(const std::vector<std::string>& files, const std::string& target, bool ask);
  // COPY A+B C: files joined into one.
  Flow JoinFiles(std::string_view rest);
  Flow Delete(std::string_view rest);
  Flow Rename(std::string_view rest);
  Flow MakeDirectory(std::string_view rest);
  Flow RemoveDirectory(std::string_view rest);
  // MOVE, ATTRIB, DELTREE, XCOPY and TREE.
  struct TreeCopy;
  struct TreeWalk;
  Flow Move(std::string_view rest);
  void MoveOne(const std::string& from, const std::string& to);
  Flow Attributes(std::string_view rest);
  Flow DeleteTree(std::string_view rest);
  Flow ExtendedCopy(std::string_view rest);
  bool CopyTree(TreeCopy& job, const std::string& from, const std::string& to, int depth);
  bool CopyOneFile(TreeCopy& job, const std::string& from, const std::string& to);
  bool MakeFolder(const std::string& dosPath);
  Flow Tree(std::string_view rest);
  // BREAK, VERIFY, TRUENAME, LH/LOADHIGH and COMMAND.
  void OnOffState(std::string_view rest, std::string_view name, bool& state);
  Flow Break(std::string_view rest);
  Flow Verify(std::string_view rest);
  Flow TrueName(std::string_view rest);
  Flow LoadHigh(std::string_view rest);
  Flow NewShell(std::string_view rest);
  void DrawTree(TreeWalk& walk, const std::string& dosPath, const std::string& indent, int depth);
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
  Flow Doskey(std::string_view rest);
  // The text tools and CHOICE.
  Flow Find(std::string_view rest);
  Flow Sort(std::string_view rest);
  Flow More(std::string_view rest);
  Flow Choice(std::string_view rest);
  // A tool's input: the file it names, else its standard input; nothing
  // (the message printed) when the file cannot be read.
  std::unique_ptr<LineSource> OpenToolInput(const std::optional<std::string>& file);
  // After Ctrl+C in a tool: asks whether a batch job ends.
  Flow AfterBreak();

  // A program line: run on the host and noted in the history.
  void RunHostProgram(std::string_view line);
  // Where a host program starts: the host folder (a program named by a
  // relative path is found from there) and that folder held open, which the
  // program enters by its descriptor.
  struct StartFolder {
    std::filesystem::path host;
    FileDescriptor fd;
  };
  // The current directory, opened beneath its drive; none (and a message)
  // when it is missing.
  std::optional<StartFolder> CurrentFolder();
  // Runs the programs of `lines` (a pipeline) through the console; its exit
  // status, none when it could not start. In a batch job a program ended by
  // Ctrl+C asks whether the job goes on.
  std::optional<int> RunProgram(const std::vector<std::string>& lines);
  std::optional<int> RunProgramIn(const std::vector<std::string>& lines, StartFolder folder);
  // What the page's last row says while a program of a line runs silent.
  std::string RunningNote(const HostProgram& program) const;
  // START [/D folder] [/WAIT] program (start_command.cpp).
  Flow Start(std::string_view rest);
  // START's /D folder: a folder of a drive, or "~" for the user's home folder
  // on the host; none (and a message) when it is missing.
  std::optional<StartFolder> StartFolderNamed(const std::optional<std::string>& named);
  std::string FolderNoted(const std::optional<std::string>& named) const;
  void StartOnItsOwn(std::string_view line, StartFolder folder, HistoryRun& history);
  std::optional<HostProgram> ProgramFor(std::string_view line, const std::filesystem::path& folder);
  // The folder a host program starts in; none (and a message) when missing.
  std::optional<std::filesystem::path> HostFolder();
  // Asks whether the job goes on after a program Ctrl+C ended.
  bool AskTerminateAfterProgram();
  // The batch file a command line names: the current directory, then PATH.
  std::optional<BatchStart> BatchFileNamed(std::string_view line) const;
  // The file a command line names, as DOS looked for it: NAME.COM, NAME.EXE
  // and NAME.BAT in the current directory, then in each folder of PATH.
  struct CommandFile {
    std::string path;  // absolute DOS path
    enum class Kind { Program, Batch } kind;
  };
  std::optional<CommandFile> CommandFileNamed(std::string_view line) const;
  bool IsDosProgramFile(const std::string& dosPath) const;
  // A DOS program, run in DOSBox (dos_programs.cpp).
  void RunDosProgram(const std::string& dosPath, std::string_view line);
  // After a batch file's program: its failure shown until a key (failure_pause.cpp).
  void PauseAfterFailure(std::optional<int> status);
  bool FileExists(std::string_view dosPath) const;
  bool IsFolder(std::string_view dosPath) const;

  // What a command reads when nothing is redirected to it: lines typed at
  // the keyboard up to Ctrl+Z (or F6) and Enter; else what is redirected or
  // piped to it.
  std::unique_ptr<LineSource> OpenStandardInput();
  // One line typed for a program: as at the prompt, Ctrl+Z and F6 type the
  // end-of-file mark; nothing after Ctrl+C.
  std::optional<std::string> ReadInputLine();

  // The current command's output (the page, or where it is redirected);
  // Print ends no line.
  void PrintLine(std::string_view text);
  void Print(std::string_view text);
  // The lines of the current command's redirected or piped standard input;
  // nothing when it reads the keyboard.
  std::unique_ptr<LineSource> RedirectedInput() const;

  // Devices in the file commands.
  Flow TypeDevice(DosDevice device, const std::string& name);
  Flow CopyDevice(const std::string& source, const std::string& target);
  // What a COPY source holds, in a temporary file; none (and a message) when
  // it cannot be read or Ctrl+C broke off the typing.
  std::optional<FileDescriptor> CopySource(const std::string& source);
  // True (and DOS's message shown) when one of `names` is a device.
  bool RefusesDevice(const std::vector<std::string>& names, std::string_view message);

  Pc& pc_;
  DosDrives& drives_;
  Console& console_;
  PageOutput page_;
  Streams streams_;
  bool programBroken_ = false;  // a batch job's program was ended by Ctrl+C
  std::map<std::string, BuiltinProgram, std::less<>> programs_;
  std::uint64_t keysHandedBackSeen_ = 0;  // Input().keysHandedBack a prompt has read
  std::optional<BootBatch> bootBatch_;
  ProgramHistory* history_ = nullptr;
  std::optional<ProgramLabel> nextLabel_;  // for the next host program (see CommandRunner)
  HardwareProbes* probes_ = nullptr;
  std::optional<std::filesystem::path> dosboxConfig_;
  FailurePause failurePause_ = FailurePause::Off;
  bool batchUnreadable_ = false;  // the last batch file ended as its file could not be read
  Environment environment_;
  int errorLevel_ = 0;
  bool echo_ = true;
  bool breakOn_ = false;                    // BREAK
  bool verifyOn_ = false;                   // VERIFY
  BatchJob* job_ = nullptr;                 // the batch job whose line runs, if any
  std::optional<ForVariable> forVariable_;  // while FOR runs its command
  std::uint64_t idleMark_ = 0;
  int busyLines_ = 0;  // batch lines carried out since the PC last waited
  // The prompt's history and template, for the PC's session.
  EditingMemory editing_;
};

}  // namespace zeb
