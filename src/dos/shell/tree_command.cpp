// SPDX-License-Identifier: GPL-2.0-or-later
// TREE: the folders below a folder drawn with the line characters of code
// page 437 (with /A in plain ASCII), with /F the files of each.
#include <fcntl.h>
#include <sys/stat.h>

#include <set>
#include <utility>
#include <vector>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/command_line.h"
#include "dos/shell/interpreter.h"

namespace zeb {

namespace {

constexpr int kDeepest = 32;

// The pieces a branch is drawn with.
struct TreeLines {
  std::string_view branch, last, through, blank;
};
constexpr TreeLines kGraphic = {"\xC3\xC4\xC4\xC4", "\xC0\xC4\xC4\xC4", "\xB3   ", "    "};
constexpr TreeLines kAscii = {"+---", "\\---", "|   ", "    "};

}  // namespace

struct CommandInterpreter::TreeWalk {
  const TreeLines& lines;
  bool files = false;  // /F
  int folders = 0;     // drawn below the first
  std::set<std::pair<dev_t, ino_t>> seen;
};

void CommandInterpreter::DrawTree(TreeWalk& walk, const std::string& dosPath,
                                  const std::string& indent, int depth) {
  {
    struct stat info {};
    const FileDescriptor folder = drives_.Open(dosPath, O_RDONLY | O_DIRECTORY);
    if (::fstat(folder.get(), &info) != 0 || !walk.seen.insert({info.st_dev, info.st_ino}).second) {
      return;  // a link back to a folder already drawn
    }
  }
  std::vector<MatchedEntry> folders, files;
  for (MatchedEntry& entry : MatchingEntries(drives_, JoinDosPath(dosPath, "*.*"))) {
    (entry.directory ? folders : files).push_back(std::move(entry));
  }
  if (walk.files && !files.empty()) {
    const std::string_view side = folders.empty() ? walk.lines.blank : walk.lines.through;
    for (const MatchedEntry& file : files)
      PrintLine(indent + std::string(side) + ToUpper(file.name));
    PrintLine(indent + std::string(side));
  }
  if (depth == kDeepest) return;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const bool last = i + 1 == folders.size();
    PrintLine(indent + std::string(last ? walk.lines.last : walk.lines.branch) +
              ToUpper(folders[i].name));
    ++walk.folders;
    try {
      DrawTree(walk, folders[i].dosPath,
               indent + std::string(last ? walk.lines.blank : walk.lines.through), depth + 1);
    } catch (const DosError&) {
      // A folder that went away meanwhile: drawn without its branches.
    }
  }
}

CommandInterpreter::Flow CommandInterpreter::Tree(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 0, 1, {"F", "A"})) return Flow::Next;
  const std::string named = arguments.names.empty() ? "." : arguments.names.front();
  std::string dosPath;
  try {
    dosPath = ToUpper(AbsoluteDosPath(drives_, named));
    if (!IsFolder(dosPath)) throw DosError(err::kPathNotFound, named);
  } catch (const DosError&) {
    PrintLine("Invalid path - " + ToUpper(named));
    return Flow::Next;
  }
  TreeWalk walk{arguments.Has("A") ? kAscii : kGraphic, arguments.Has("F"), 0, {}};
  PrintLine("Directory PATH listing");
  PrintLine(dosPath);
  try {
    DrawTree(walk, dosPath, "", 0);
  } catch (const DosError&) {
    PrintLine("Invalid path - " + ToUpper(named));
    return Flow::Next;
  }
  if (walk.folders == 0) PrintLine("No subdirectories exist");
  return Flow::Next;
}

}  // namespace zeb
