// SPDX-License-Identifier: GPL-2.0-or-later
// The file commands: TYPE, COPY, DEL/ERASE, REN/RENAME, MD/MKDIR, RD/RMDIR,
// on the drives through their DOS path rules and confinement.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "dos/drives/dos_device.h"
#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/file_times.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/batch_line.h"
#include "dos/shell/command_line.h"
#include "dos/shell/copy_line.h"
#include "dos/shell/file_attributes.h"
#include "dos/shell/file_bytes.h"
#include "dos/shell/file_messages.h"
#include "dos/shell/interpreter.h"

namespace zeb {

namespace {

// Printed lines between two idle points while a long file is typed.
constexpr int kLinesPerIdle = 50;

// The first switch not among `allowed`, if any.
std::optional<std::string> UnknownSwitch(const Arguments& arguments,
                                         std::initializer_list<std::string_view> allowed) {
  for (const std::string& given : arguments.switches) {
    if (std::find(allowed.begin(), allowed.end(), given) == allowed.end()) return given;
  }
  return std::nullopt;
}

// "*.*", "*" or nothing: every file of a folder, which DEL asks about first.
bool NamesEveryFile(std::string_view name) {
  return name.empty() || name == "*" || name == "*.*";
}

}  // namespace

bool CommandInterpreter::ArgumentsFit(const Arguments& arguments, std::size_t fewest,
                                      std::size_t most,
                                      std::initializer_list<std::string_view> switches) {
  if (const std::optional<std::string> unknown = UnknownSwitch(arguments, switches)) {
    PrintLine("Invalid switch - /" + *unknown);
    return false;
  }
  if (arguments.names.size() < fewest) {
    PrintLine("Required parameter missing");
    return false;
  }
  if (arguments.names.size() > most) {
    PrintLine("Too many parameters - " + arguments.names[most]);
    return false;
  }
  for (const std::string& name : arguments.names) {
    if (name.size() >= 2 && name[1] == ':' && !drives_.IsMapped(ToUpper(name.substr(0, 1))[0])) {
      PrintLine("Invalid drive specification");
      return false;
    }
  }
  return true;
}

CommandInterpreter::Flow CommandInterpreter::Type(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 1, 1, {})) return Flow::Next;
  const std::string& name = arguments.names.front();
  if (const std::optional<DosDevice> device = DeviceNamed(name)) return TypeDevice(*device, name);
  if (HasWildcards(name)) {
    PrintLine("Invalid filename or file not found");
    return Flow::Next;
  }
  if (!drives_.IsFile(name)) {
    PrintLine(std::string(IsFolder(name) ? "Access denied" : "File not found") + " - " + name);
    return Flow::Next;
  }
  try {
    // Without blocking: a pipe swapped in for the file cannot hang the PC.
    const FileDescriptor file = drives_.Open(name, O_RDONLY | O_NONBLOCK);
    // Into a file or a pipe the bytes go as they are, up to the end mark.
    if (streams_.output != &page_) {
      TypeBytes(file.get(), name);
    } else {
      TypeLines(file.get(), name);
    }
  } catch (const DosError& error) {
    PrintLine(std::string(FileMessage(error)) + " - " + name);
  }
  return Flow::Next;
}

void CommandInterpreter::TypeBytes(int fd, const std::string& name) {
  std::vector<char> buffer(kCopyPiece);
  while (const std::size_t got = ReadSome(fd, buffer.data(), buffer.size(), name)) {
    const std::string_view piece(buffer.data(), got);
    const std::size_t mark = piece.find(kEndOfFileMark);
    Print(piece.substr(0, mark));
    if (mark != std::string_view::npos) return;
    // A long file keeps the PC responsive, and Ctrl+C stops it.
    if (got == buffer.size()) {
      if (BreakPressed()) return;
      pc_.Idle();
    }
  }
}

// Shows the lines of a text file as they are read, up to its end-of-file mark;
// Ctrl+C stops it.
void CommandInterpreter::TypeLines(int fd, const std::string& name) {
  std::vector<char> buffer(kCopyPiece);
  std::string pending;  // read but not yet shown
  int lines = 0;
  for (bool end = false; !end;) {
    const std::size_t got = ReadSome(fd, buffer.data(), buffer.size(), name);
    end = got == 0;
    pending.append(buffer.data(), got);
    std::size_t offset = 0;
    // A line is shown once its line feed, an end-of-file mark or the end is read.
    while (end ||
           pending.find_first_of(std::string_view("\n\x1a", 2), offset) != std::string::npos) {
      const std::optional<BatchLine> line = ReadBatchLine(pending, offset);
      if (!line) return;
      PrintLine(line->text);
      offset = line->next;
      if (++lines % kLinesPerIdle == 0) {
        if (BreakPressed()) return;
        pc_.Idle();
      }
    }
    pending.erase(0, offset);
    if (pending.size() > kCopyPiece && pending.back() != '\r') {
      // A line longer than a piece is shown as it comes, as DOS shows it.
      Print(pending);
      pending.clear();
    }
  }
}

CommandInterpreter::Flow CommandInterpreter::Copy(std::string_view rest) {
  if (JoinsFiles(rest)) return JoinFiles(rest);
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 1, 2, {"Y", "-Y", "V", "A", "B"})) return Flow::Next;
  const std::string& source = arguments.names[0];
  const std::string target = arguments.names.size() > 1 ? arguments.names[1] : ".";
  if (DeviceNamed(source) || DeviceNamed(target)) return CopyDevice(source, target);
  const bool wildcards = HasWildcards(source);
  std::vector<std::string> files = MatchingFiles(drives_, source);
  if (files.empty()) {
    PrintLine("File not found - " + source);
    PrintLine("        0 file(s) copied");
    return Flow::Next;
  }
  // Asked before a file is overwritten at the prompt; batch files overwrite,
  // as DOS 6.22 does.
  bool ask = job_ == nullptr && !arguments.Has("Y");
  if (arguments.Has("-Y")) ask = true;
  if (wildcards && !HasWildcards(SplitLastName(target).name) && !IsFolder(target)) {
    CombineFiles(files, target, ask);
    return Flow::Next;
  }
  int copied = 0;
  for (const std::string& file : files) {
    try {
      const FileDescriptor from = drives_.Open(file, O_RDONLY | O_NONBLOCK);
      const std::string name = SplitLastName(file).name;
      std::string destination = target;
      if (HasWildcards(SplitLastName(target).name)) {
        const FolderAndName parts = SplitLastName(target);
        destination = JoinDosPath(parts.folder, RenamedByPattern(parts.name, name));
      } else if (IsFolder(target)) {
        destination = JoinDosPath(target, name);
      }
      const bool exists = drives_.IsFile(destination);
      // Opened before anything is written, so a copy onto itself is seen.
      FileDescriptor to;
      try {
        to = drives_.Open(destination, O_WRONLY | O_CREAT, 0644);
      } catch (const DosError& error) {
        PrintLine(TargetMessage(error));
        break;  // the next file has the same target folder
      }
      if (SameFile(from.get(), to.get())) {
        PrintLine("File cannot be copied onto itself");
        continue;
      }
      if (wildcards) PrintLine(ToUpper(file));
      if (exists && ask) {
        pc_.PrintText("Overwrite " + ToUpper(destination) + " (Yes/No/All)?");
        const char answer = AskChoice("YNA");
        if (answer == 'N') continue;
        if (answer == 'A') ask = false;
      }
      if (::ftruncate(to.get(), 0) != 0) ThrowLastError(destination);
      CopyBytes(from.get(), to.get(), file, destination);
      StampWritten(to.get(), TimeStampOf(pc_.Now()));
      ++copied;
    } catch (const DosError& error) {
      PrintLine(std::string(FileMessage(error)) + " - " + file);
    }
  }
  PrintLine(CopiedSummary(copied));
  return Flow::Next;
}

// COPY *.TXT ALL.TXT: the files matched are joined, in name order, into the
// one target (itself left out when it is among them).
void CommandInterpreter::CombineFiles(const std::vector<std::string>& files,
                                      const std::string& target, bool ask) {
  const bool exists = drives_.IsFile(target);
  FileDescriptor to;
  try {
    to = drives_.Open(target, O_WRONLY | O_CREAT, 0644);
  } catch (const DosError& error) {
    PrintLine(TargetMessage(error));
    PrintLine(CopiedSummary(0));
    return;
  }
  if (exists && ask) {
    pc_.PrintText("Overwrite " + ToUpper(target) + " (Yes/No/All)?");
    if (AskChoice("YNA") == 'N') {
      PrintLine(CopiedSummary(0));
      return;
    }
  }
  try {
    if (::ftruncate(to.get(), 0) != 0) ThrowLastError(target);
  } catch (const DosError& error) {
    PrintLine(std::string(FileMessage(error)) + " - " + target);
    PrintLine(CopiedSummary(0));
    return;
  }
  for (const std::string& file : files) {
    try {
      const FileDescriptor from = drives_.Open(file, O_RDONLY | O_NONBLOCK);
      if (SameFile(from.get(), to.get())) continue;
      PrintLine(ToUpper(file));
      CopyBytes(from.get(), to.get(), file, target);
    } catch (const DosError& error) {
      PrintLine(std::string(FileMessage(error)) + " - " + file);
    }
  }
  StampWritten(to.get(), TimeStampOf(pc_.Now()));
  PrintLine(CopiedSummary(1));
}

CommandInterpreter::Flow CommandInterpreter::Delete(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 1, 1, {})) return Flow::Next;
  if (RefusesDevice(arguments.names, "Access denied")) return Flow::Next;
  std::string pattern = arguments.names.front();
  // A folder named on its own means every file in it.
  if (!HasWildcards(pattern) && IsFolder(pattern)) pattern = JoinDosPath(pattern, "*.*");
  if (NamesEveryFile(SplitLastName(pattern).name)) {
    PrintLine("All files in directory will be deleted!");
    pc_.PrintText("Are you sure (Y/N)?");
    if (AskChoice("YN") != 'Y') return Flow::Next;
  }
  // Opened by their host names: an alias moves as files go.
  const std::vector<NamedFile> files = NamedFiles(drives_, pattern);
  if (files.empty()) {
    PrintLine("File not found");
    return Flow::Next;
  }
  for (const NamedFile& file : files) {
    try {
      // ATTRIB +R protects a file from DEL, as in DOS.
      if (AttributesOf(drives_, file.openPath).readOnly)
        throw DosError(err::kPermissionDenied, file.dosPath);
      const DriveEntry entry = drives_.OpenEntry(file.openPath, PathUse::Existing);
      if (::unlinkat(entry.folder.get(), entry.name.c_str(), 0) != 0) ThrowLastError(file.dosPath);
    } catch (const DosError& error) {
      PrintLine(std::string(FileMessage(error)) + " - " + file.dosPath);
    }
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Rename(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 2, 2, {})) return Flow::Next;
  if (RefusesDevice(arguments.names, "Duplicate file name or file not found")) return Flow::Next;
  const std::string& target = arguments.names[1];
  if (target.find_first_of("\\/:") != std::string::npos) {
    PrintLine("Invalid parameter");
    return Flow::Next;
  }
  // Opened by their host names: an alias moves as files are renamed.
  const std::vector<NamedFile> files = NamedFiles(drives_, arguments.names[0]);
  bool failed = files.empty();
  for (const NamedFile& file : files) {
    try {
      const DriveEntry from = drives_.OpenEntry(file.openPath, PathUse::Existing);
      // The pattern takes the DOS name, the alias of a long one.
      const FolderAndName shown = SplitLastName(file.dosPath);
      const std::string name = RenamedByPattern(target, shown.name);
      const DriveEntry to = drives_.OpenEntry(JoinDosPath(shown.folder, name), PathUse::Create);
      // A name that is taken fails, unless it is this very file's (a new
      // spelling of its own name); a twin in other capitals is another file.
      if (to.exists && to.name != from.name) {
        failed = true;
        continue;
      }
      // The file's own alias (or 8.3 cut) is no new name for it.
      if (to.exists && ToUpper(name) != ToUpper(from.name)) continue;
      // Never over a file that appeared meanwhile.
      if (::renameat2(from.folder.get(), from.name.c_str(), to.folder.get(),
                      (to.exists ? name : to.name).c_str(), RENAME_NOREPLACE) != 0 &&
          !(errno == EEXIST && name == from.name)) {
        failed = true;
      }
    } catch (const DosError&) {
      failed = true;
    }
  }
  if (failed) PrintLine("Duplicate file name or file not found");
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::MakeDirectory(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 1, 1, {})) return Flow::Next;
  if (RefusesDevice(arguments.names, "Unable to create directory")) return Flow::Next;
  try {
    const DriveEntry entry = drives_.OpenEntry(arguments.names.front(), PathUse::Create);
    if (entry.exists || ::mkdirat(entry.folder.get(), entry.name.c_str(), 0755) != 0) {
      throw DosError(err::kPathFileAccessError, "cannot create");
    }
    StampWrittenAt(entry.folder.get(), entry.name, TimeStampOf(pc_.Now()));
  } catch (const DosError&) {
    PrintLine("Unable to create directory");
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::RemoveDirectory(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 1, 1, {})) return Flow::Next;
  const std::string& name = arguments.names.front();
  try {
    if (DeviceNamed(name)) throw DosError(err::kPathNotFound, "a device");
    const FileDescriptor folder = drives_.Open(name, O_RDONLY | O_DIRECTORY);
    const FileDescriptor current = drives_.Open(drives_.CurrentPath(), O_RDONLY | O_DIRECTORY);
    if (SameFile(folder.get(), current.get())) {
      PrintLine("Attempt to remove current directory - " + name);
      return Flow::Next;
    }
    // Only an empty folder goes; a link in its place is no folder.
    const DriveEntry entry = drives_.OpenEntry(name, PathUse::Existing);
    if (::unlinkat(entry.folder.get(), entry.name.c_str(), AT_REMOVEDIR) != 0) {
      throw DosError(err::kPathFileAccessError, name);
    }
  } catch (const DosError&) {
    PrintLine("Invalid path, not directory,");
    PrintLine("or directory not empty");
  }
  return Flow::Next;
}

}  // namespace zeb
