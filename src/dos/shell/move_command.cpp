// SPDX-License-Identifier: GPL-2.0-or-later
// MOVE: files into a folder or to a new name, and a folder renamed; each
// move shown as "C:\A.TXT => C:\SUB\A.TXT [ok]".
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/command_line.h"
#include "dos/shell/file_bytes.h"
#include "dos/shell/file_messages.h"
#include "dos/shell/interpreter.h"

namespace zeb {

// Moves one file or folder to `to` (its full new name); a move to another
// drive's folder copies and then deletes.
void CommandInterpreter::MoveOne(const std::string& from, const std::string& to) {
  const std::string shown =
      ToUpper(AbsoluteDosPath(drives_, from)) + " => " + ToUpper(AbsoluteDosPath(drives_, to));
  try {
    const DriveEntry source = drives_.OpenEntry(from, PathUse::Existing);
    const DriveEntry target = drives_.OpenEntry(to, PathUse::Create);
    // A file there is replaced (the user was asked); a folder is not.
    if (target.exists && IsFolder(to)) throw DosError(err::kPermissionDenied, to);
    if (::renameat(source.folder.get(), source.name.c_str(), target.folder.get(),
                   target.name.c_str()) == 0) {
      PrintLine(shown + " [ok]");
      return;
    }
    if (errno != EXDEV || IsFolder(from)) ThrowLastError(from);
    // Another host file system: the bytes go over, then the file goes.
    const FileDescriptor in = drives_.Open(from, O_RDONLY | O_NONBLOCK);
    const FileDescriptor out = drives_.Open(to, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CopyBytes(in.get(), out.get(), from, to);
    if (::unlinkat(source.folder.get(), source.name.c_str(), 0) != 0) ThrowLastError(from);
    PrintLine(shown + " [ok]");
  } catch (const DosError& error) {
    PrintLine(shown + " [" + std::string(FileMessage(error, "Path not found")) + "]");
  }
}

CommandInterpreter::Flow CommandInterpreter::Move(std::string_view rest) {
  // Sources are parted by blanks or commas (MOVE A.TXT,B.TXT SUB); the
  // last name is where they go.
  const Arguments arguments = SplitArguments(rest);
  bool ask = job_ == nullptr;
  for (const std::string& given : arguments.switches) {
    if (given == "Y") {
      ask = false;
    } else if (given == "-Y") {
      ask = true;
    } else {
      PrintLine("Invalid switch - /" + given);
      return Flow::Next;
    }
  }
  if (arguments.names.size() < 2) {
    PrintLine("Required parameter missing");
    return Flow::Next;
  }
  const std::string& target = arguments.names.back();
  const std::vector<std::string> named(arguments.names.begin(), arguments.names.end() - 1);
  std::vector<std::string> files;
  for (const std::string& source : named) {
    if (!HasWildcards(source) && IsFolder(source)) {
      files.push_back(source);  // a folder: renamed
      continue;
    }
    const std::vector<std::string> matched = MatchingFiles(drives_, source);
    files.insert(files.end(), matched.begin(), matched.end());
  }
  if (files.empty()) {
    PrintLine("File not found - " + ToUpper(named.front()));
    return Flow::Next;
  }
  const bool intoFolder = IsFolder(target);
  if (files.size() > 1 && !intoFolder) {
    PrintLine("Cannot move multiple files to a single file");
    return Flow::Next;
  }
  for (const std::string& file : files) {
    const std::string to = intoFolder ? JoinDosPath(target, SplitLastName(file).name) : target;
    if (ask && drives_.IsFile(to)) {
      Print("Overwrite " + ToUpper(AbsoluteDosPath(drives_, to)) + " (Yes/No/All)?");
      const char answer = AskChoice("YNA");
      if (answer == 'N') continue;
      if (answer == 'A') ask = false;
    }
    MoveOne(file, to);
  }
  return Flow::Next;
}

}  // namespace zeb
