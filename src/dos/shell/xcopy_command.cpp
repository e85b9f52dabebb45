// SPDX-License-Identifier: GPL-2.0-or-later
// XCOPY: the files of a folder, with /S those of the folders below (with /E
// the empty ones too), into a folder it makes when it is missing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <utility>
#include <vector>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/command_line.h"
#include "dos/shell/file_bytes.h"
#include "dos/shell/file_messages.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/path_text.h"

namespace zeb {

namespace {

// ERRORLEVELs of XCOPY: copied, nothing found, could not start.
constexpr int kCopied = 0;
constexpr int kNothingFound = 1;
constexpr int kCannotStart = 4;
constexpr int kDeepest = 32;

std::string FilesCopied(int copied) {
  char summary[48];
  std::snprintf(summary, sizeof summary, "%9d File(s) copied", copied);
  return summary;
}

}  // namespace

struct CommandInterpreter::TreeCopy {
  std::string pattern;
  bool intoFile = false;  // the target is one file, not a folder
  bool below = false;     // /S
  bool empties = false;   // /E
  bool ask = false;
  int found = 0;  // files the pattern matched
  int copied = 0;
  std::set<std::pair<dev_t, ino_t>> seen;  // folders walked, once each
};

// Makes the folder `dosPath` when it is not there yet; false when it cannot.
bool CommandInterpreter::MakeFolder(const std::string& dosPath) {
  if (IsFolder(dosPath)) return true;
  try {
    const DriveEntry entry = drives_.OpenEntry(dosPath, PathUse::Create);
    if (!entry.exists && ::mkdirat(entry.folder.get(), entry.name.c_str(), 0755) == 0) return true;
  } catch (const DosError&) {
  }
  PrintLine("Unable to create directory");
  return false;
}

// One file; false when the copy has to stop (its target cannot be made).
bool CommandInterpreter::CopyOneFile(TreeCopy& job, const std::string& from,
                                     const std::string& to) {
  try {
    const FileDescriptor in = drives_.Open(from, O_RDONLY | O_NONBLOCK);
    const bool exists = drives_.IsFile(to);
    FileDescriptor out;
    try {
      out = drives_.Open(to, O_WRONLY | O_CREAT, 0644);
    } catch (const DosError& error) {
      PrintLine(TargetMessage(error));
      return false;
    }
    if (SameFile(in.get(), out.get())) {
      PrintLine("File cannot be copied onto itself");
      return true;
    }
    PrintLine(ToUpper(from));
    if (exists && job.ask) {
      Print("Overwrite " + ToUpper(AbsoluteDosPath(drives_, to)) + " (Yes/No/All)?");
      const char answer = AskChoice("YNA");
      if (answer == 'N') return true;
      if (answer == 'A') job.ask = false;
    }
    if (::ftruncate(out.get(), 0) != 0) ThrowLastError(to);
    CopyBytes(in.get(), out.get(), from, to);
    ++job.copied;
  } catch (const DosError& error) {
    PrintLine(std::string(FileMessage(error)) + " - " + ToUpper(from));
  }
  return true;
}

// The files of `from` matching the pattern into `to`, then its folders.
bool CommandInterpreter::CopyTree(TreeCopy& job, const std::string& from, const std::string& to,
                                  int depth) {
  {
    struct stat info {};
    const FileDescriptor folder = drives_.Open(from.empty() ? "." : from, O_RDONLY | O_DIRECTORY);
    if (::fstat(folder.get(), &info) != 0 || !job.seen.insert({info.st_dev, info.st_ino}).second) {
      return true;  // a link back to a folder already copied
    }
  }
  const std::vector<MatchedEntry> entries = MatchingEntries(drives_, JoinDosPath(from, "*.*"));
  bool made = job.intoFile || (depth == 0 && IsFolder(to));
  if (job.empties && !made) made = MakeFolder(to);
  for (const MatchedEntry& entry : entries) {
    if (entry.directory || !WildcardMatch(job.pattern, entry.name)) continue;
    ++job.found;
    if (!made && !(made = MakeFolder(to))) return false;
    if (!CopyOneFile(job, entry.dosPath,
                     job.intoFile ? to : JoinDosPath(to, ToUpper(entry.name)))) {
      return false;
    }
  }
  if (!job.below || depth == kDeepest) return true;
  for (const MatchedEntry& entry : entries) {
    if (!entry.directory) continue;
    try {
      if (!CopyTree(job, entry.dosPath, JoinDosPath(to, ToUpper(entry.name)), depth + 1)) {
        return false;
      }
    } catch (const DosError&) {
      // A folder that went away meanwhile: not copied.
    }
  }
  return true;
}

CommandInterpreter::Flow CommandInterpreter::ExtendedCopy(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  errorLevel_ = kCannotStart;
  if (!ArgumentsFit(arguments, 1, 2, {"S", "E", "Y", "-Y"})) return Flow::Next;
  const std::string& source = arguments.names[0];
  std::string target = arguments.names.size() > 1 ? arguments.names[1] : ".";
  TreeCopy job;
  job.below = arguments.Has("S") || arguments.Has("E");
  job.empties = arguments.Has("E");
  job.ask = (job_ == nullptr && !arguments.Has("Y")) || arguments.Has("-Y");
  FolderAndName parts{source, "*.*"};
  if (HasWildcards(source) || !IsFolder(source)) parts = SplitLastName(source);
  job.pattern = parts.name.empty() ? "*.*" : parts.name;
  try {
    if (job.below &&
        WithinOrSame(AbsoluteDosPath(drives_, target),
                     AbsoluteDosPath(drives_, parts.folder.empty() ? "." : parts.folder))) {
      PrintLine("Cannot perform a cyclic copy");
      return Flow::Next;
    }
  } catch (const DosError&) {
  }
  if (!IsFolder(target) && !drives_.IsFile(target)) {
    if (target.back() == '\\') {
      target.pop_back();
    } else {
      PrintLine("Does " + ToUpper(target) + " specify a file name");
      PrintLine("or directory name on the target");
      Print("(F = file, D = directory)?");
      job.intoFile = AskChoice("FD") == 'F';
    }
  } else {
    job.intoFile = drives_.IsFile(target);
  }
  PrintLine("Reading source file(s)...");
  try {
    CopyTree(job, parts.folder, target, 0);
  } catch (const DosError& error) {
    PrintLine(std::string(FileMessage(error, "Path not found")) + " - " + ToUpper(source));
    return Flow::Next;
  }
  if (job.found == 0 && !job.empties) {
    PrintLine("File not found - " + ToUpper(source));
    PrintLine(FilesCopied(0));
    errorLevel_ = kNothingFound;
    return Flow::Next;
  }
  PrintLine(FilesCopied(job.copied));
  errorLevel_ = kCopied;
  return Flow::Next;
}

}  // namespace zeb
