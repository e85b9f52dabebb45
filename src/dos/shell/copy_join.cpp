// SPDX-License-Identifier: GPL-2.0-or-later
// COPY A+B C: the files named, each pattern in name order, joined into one
// target; with none named, onto the end of the first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/batch_line.h"
#include "dos/shell/command_line.h"
#include "dos/shell/copy_line.h"
#include "dos/shell/file_bytes.h"
#include "dos/shell/file_messages.h"
#include "dos/shell/interpreter.h"

namespace zeb {

namespace {

constexpr std::string_view kJoinSwitches[] = {"Y", "-Y", "V"};

// Where the first end-of-file mark of a text file is, else its end.
off_t TextEnd(int fd, const std::string& name) {
  char buffer[4096];
  off_t at = 0;
  while (const std::size_t got = ReadSome(fd, buffer, sizeof buffer, name)) {
    const std::string_view piece(buffer, got);
    if (const std::size_t mark = piece.find(kEndOfFileMark); mark != piece.npos) {
      return at + static_cast<off_t>(mark);
    }
    at += static_cast<off_t>(got);
  }
  return at;
}

}  // namespace

CommandInterpreter::Flow CommandInterpreter::JoinFiles(std::string_view rest) {
  const std::optional<CopyJoin> join = ParseCopyJoin(rest);
  if (!join) {
    PrintLine(TrimBlanks(rest) == "+" ? "Required parameter missing" : "Too many parameters");
    return Flow::Next;
  }
  for (const std::string& given : join->switches) {
    if (std::find(std::begin(kJoinSwitches), std::end(kJoinSwitches), given) ==
        std::end(kJoinSwitches)) {
      PrintLine("Invalid switch - /" + given);
      return Flow::Next;
    }
  }
  // Each pattern's files in name order; a name that matches nothing adds none.
  std::vector<CopyPart> files;
  for (const CopyPart& source : join->sources) {
    for (std::string& file : MatchingFiles(drives_, source.name)) {
      files.push_back({std::move(file), source.mode});
    }
  }
  if (files.empty()) {
    PrintLine("File not found - " + join->sources.front().name);
    PrintLine(CopiedSummary(0));
    return Flow::Next;
  }
  CopyPart target = join->target.value_or(CopyPart{files.front().name, files.front().mode});
  if (IsFolder(target.name)) {
    target.name = JoinDosPath(target.name, SplitLastName(files.front().name).name);
  }
  const auto given = [&](std::string_view name) {
    return std::find(join->switches.begin(), join->switches.end(), name) != join->switches.end();
  };
  // Asked before a file is overwritten at the prompt, as a plain COPY asks.
  const bool ask = (job_ == nullptr && !given("Y")) || given("-Y");
  try {
    const bool exists = drives_.IsFile(target.name);
    FileDescriptor to;
    try {
      to = drives_.Open(target.name, O_RDWR | O_CREAT, 0644);
    } catch (const DosError& error) {
      PrintLine(TargetMessage(error));
      PrintLine(CopiedSummary(0));
      return Flow::Next;
    }
    const FileDescriptor first = drives_.Open(files.front().name, O_RDONLY | O_NONBLOCK);
    // Onto the first file itself: what it holds stays, the others follow it.
    const bool ontoFirst = SameFile(first.get(), to.get());
    if (ontoFirst) {
      const off_t end = files.front().mode == CopyMode::Text ? TextEnd(to.get(), target.name)
                                                             : ::lseek(to.get(), 0, SEEK_END);
      if (::ftruncate(to.get(), end) != 0 || ::lseek(to.get(), end, SEEK_SET) != end) {
        ThrowLastError(target.name);
      }
    } else {
      if (exists && ask) {
        Print("Overwrite " + ToUpper(target.name) + " (Yes/No/All)?");
        if (AskChoice("YNA") == 'N') {
          PrintLine(CopiedSummary(0));
          return Flow::Next;
        }
      }
      if (::ftruncate(to.get(), 0) != 0) ThrowLastError(target.name);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      PrintLine(ToUpper(files[i].name));
      if (i == 0 && ontoFirst) continue;
      try {
        const FileDescriptor from = drives_.Open(files[i].name, O_RDONLY | O_NONBLOCK);
        if (SameFile(from.get(), to.get())) {
          // Its bytes were already cut off when the target was made empty.
          PrintLine("Content of destination lost before copy");
          continue;
        }
        CopyBytes(from.get(), to.get(), files[i].name, target.name, files[i].mode);
      } catch (const DosError& error) {
        PrintLine(std::string(FileMessage(error)) + " - " + files[i].name);
      }
    }
    if (target.mode == CopyMode::Text) WriteAll(to.get(), {&kEndOfFileMark, 1}, target.name);
    // "COPY /B FILE+,," writes nothing and still makes the file's time now.
    ::futimens(to.get(), nullptr);
  } catch (const DosError& error) {
    PrintLine(std::string(FileMessage(error)) + " - " + target.name);
    PrintLine(CopiedSummary(0));
    return Flow::Next;
  }
  PrintLine(CopiedSummary(1));
  return Flow::Next;
}

}  // namespace zeb
