// SPDX-License-Identifier: GPL-2.0-or-later
// DELTREE: folders with all they hold, and files, each asked about first
// unless /Y says yes to all.
#include <string>
#include <vector>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/command_line.h"
#include "dos/shell/file_messages.h"
#include "dos/shell/folder_removal.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/path_text.h"

namespace zeb {

// Works through the names one at a time: each becomes a list of entries, and each entry passes a
// check against the current folder, a question unless /Y was given, and then the removal. An entry
// that is refused, declined or cannot be removed ends only its own turn, so those after it still
// get theirs.
CommandInterpreter::Flow CommandInterpreter::DeleteTree(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 1, arguments.names.size(), {"Y"})) return Flow::Next;
  const bool ask = !arguments.Has("Y");
  for (const std::string& named : arguments.names) {
    std::vector<MatchedEntry> entries;
    try {
      if (HasWildcards(SplitLastName(named).name)) {
        // The matches of a name are all gathered before the first is removed, so the search does
        // not run over a folder that is changing.
        entries = MatchingEntries(drives_, named);
      } else if (IsFolder(named) || drives_.IsFile(named)) {
        const std::string name(SplitLastName(named).name);
        entries.push_back({name, ToUpper(name), named, IsFolder(named)});
      }
    } catch (const DosError&) {
      // A folder that is not there: nothing to delete.
    }
    for (const MatchedEntry& entry : entries) {
      const std::string shown = ToUpper(entry.dosPath);
      const std::string absolute = AbsoluteDosPath(drives_, entry.dosPath);
      // Removing a folder above the current one would take the current one along: with C:\A\B
      // current, C:\A is refused too.
      if (entry.directory && WithinOrSame(drives_.CurrentPath(), absolute)) {
        PrintLine("Attempt to remove current directory - " + shown);
        continue;
      }
      if (ask) {
        Print(entry.directory
                  ? "Delete directory \"" + shown + "\" and all its subdirectories? [yn] "
                  : "Delete file \"" + shown + "\"? [yn] ");
        if (AskChoice("YN") != 'Y') continue;
      }
      try {
        // Opened only after the yes; `found` keeps the parent folder open while RemoveTree works
        // from it.
        const DriveEntry found = drives_.OpenEntry(entry.dosPath, PathUse::Existing);
        PrintLine("Deleting " + shown + "...");
        RemoveTree(found.folder.get(), found.name);
      } catch (const DosError& error) {
        PrintLine(std::string(FileMessage(error, "Path not found")) + " - " + shown);
      }
    }
  }
  return Flow::Next;
}

}  // namespace zeb
