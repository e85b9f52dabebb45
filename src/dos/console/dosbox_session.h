// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A DOS program run in DOSBox: the PC's drives mounted as the same letters,
// its current drive and directory, the program with its command tail, and
// DOSBox ending with the program. DOSBox keeps a program's exit code to
// itself, so the session's batch writes the level into its private folder,
// where it is read back as the interpreter's ERRORLEVEL.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

// True for what DOS would start as a program of its own: any .COM (even an
// empty one, which DOS ran and which returned at once), an .EXE whose file
// starts with "MZ". `hostFile` is opened by the caller's confined walk.
enum class DosProgram { No, Yes };
DosProgram IsDosProgram(std::string_view dosName, int fd);

struct DosboxRun {
  std::filesystem::path driveC;
  std::optional<std::filesystem::path> driveD;
  char drive = 'C';              // current drive
  std::string directory = "\\";  // its current directory, from the root ("\\GAMES")
  std::string program;           // as DOS names it ("GAME.EXE")
  std::string tail;              // the command tail, without its first blank
  enum class Screen { Window, Full } screen = Screen::Window;  // as the PC's window is
  std::string keyboard = "us";                                 // the DOS keyboard code
  std::optional<std::filesystem::path> extraConfig;            // --dosbox-config, after ours
};

class DosboxSession {
 public:
  // Makes the private folder (mode 0700, a name nobody else holds) and
  // writes the configuration and the batch into it. Throws
  // std::invalid_argument for a run DOSBox could not be told (a host folder
  // whose name holds a quote or a line end), std::system_error when the
  // folder cannot be made.
  explicit DosboxSession(const DosboxRun& run);
  // Removes the private folder and what is in it.
  ~DosboxSession();
  DosboxSession(const DosboxSession&) = delete;
  DosboxSession& operator=(const DosboxSession&) = delete;

  // The command line that starts DOSBox for the run.
  const std::vector<std::string>& Arguments() const { return arguments_; }
  // The program's exit code, once DOSBox has ended; none when it never got
  // that far (DOSBox stopped, or the program never ended).
  std::optional<int> ExitLevel() const;

 private:
  std::filesystem::path folder_;
  std::vector<std::string> arguments_;
};

// The configuration and the batch, as the session writes them (for tests).
std::string DosboxConfiguration(const DosboxRun& run, const std::filesystem::path& folder);
std::string DosboxBatch(const DosboxRun& run);

// The name DOSBox is started by, looked for on the PATH as any host program.
inline constexpr std::string_view kDosboxProgram = "dosbox";

}  // namespace zeb
