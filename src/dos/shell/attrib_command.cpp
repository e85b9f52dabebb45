// SPDX-License-Identifier: GPL-2.0-or-later
// ATTRIB: the attributes of files shown, read-only set and cleared through
// the owner's write bit (see file_attributes.h for what the host keeps).
#include <fcntl.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/command_line.h"
#include "dos/shell/file_attributes.h"
#include "dos/shell/file_messages.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/tools/tool_words.h"

namespace zeb {

namespace {

// The changes an ATTRIB line asks for.
struct AttributeChanges {
  std::optional<ReadOnly> readOnly;
  bool hideOrSystem = false;  // +H or +S: the host cannot keep them
  bool any = false;           // a line with changes shows nothing
};

// "  A    R     C:\README.TXT"
std::string AttributeLine(const DosAttributes& attributes, const std::string& dosPath) {
  std::string line = "  ";
  line += attributes.archive ? 'A' : ' ';
  line += "    ";  // S and H: never set
  line += attributes.readOnly ? 'R' : ' ';
  return line + "     " + dosPath;
}

// Files `pattern` names, with /S those in the folders below too, each
// folder once however links lead back to it.
void CollectFiles(const DosDrives& drives, const std::string& folder, const std::string& pattern,
                  bool below, std::set<std::pair<dev_t, ino_t>>& seen,
                  std::vector<std::string>& files) {
  {
    struct stat info {};
    const FileDescriptor opened =
        drives.Open(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
    if (::fstat(opened.get(), &info) != 0 || !seen.insert({info.st_dev, info.st_ino}).second) {
      return;
    }
  }
  for (const MatchedEntry& entry : MatchingEntries(drives, JoinDosPath(folder, pattern))) {
    if (!entry.directory) files.push_back(entry.dosPath);
  }
  if (!below) return;
  for (const MatchedEntry& entry : MatchingEntries(drives, JoinDosPath(folder, "*.*"))) {
    if (!entry.directory) continue;
    try {
      CollectFiles(drives, entry.dosPath, pattern, below, seen, files);
    } catch (const DosError&) {
      // A folder that went away meanwhile.
    }
  }
}

}  // namespace

CommandInterpreter::Flow CommandInterpreter::Attributes(std::string_view rest) {
  AttributeChanges changes;
  std::vector<std::string> names;
  bool below = false;
  for (const ToolWord& word : SplitToolWords(rest)) {
    const std::string text = Capitals(word.text);
    if (text == "/S") {
      below = true;
    } else if (text.size() == 2 && (text[0] == '+' || text[0] == '-') &&
               std::string_view("RASH").find(text[1]) != std::string_view::npos) {
      changes.any = true;
      if (text[1] == 'R') changes.readOnly = text[0] == '+' ? ReadOnly::Set : ReadOnly::Clear;
      if ((text[1] == 'H' || text[1] == 'S') && text[0] == '+') changes.hideOrSystem = true;
    } else if (text[0] == '/') {
      PrintLine("Invalid switch - " + std::string(word.text));
      return Flow::Next;
    } else {
      names.emplace_back(word.text);
    }
  }
  if (names.size() > 1) {
    PrintLine("Too many parameters - " + names[1]);
    return Flow::Next;
  }
  const std::string named = names.empty() ? "*.*" : names.front();
  // A folder named on its own is shown itself, as DOS shows it.
  std::vector<std::string> files;
  try {
    if (!HasWildcards(named) && IsFolder(named)) {
      files.push_back(named);
    } else {
      const FolderAndName parts = SplitLastName(named);
      std::set<std::pair<dev_t, ino_t>> seen;
      CollectFiles(drives_, parts.folder, parts.name.empty() ? "*.*" : parts.name, below, seen,
                   files);
    }
  } catch (const DosError& error) {
    PrintLine(std::string(FileMessage(error, "Path not found")) + " - " + ToUpper(named));
    return Flow::Next;
  }
  if (files.empty()) {
    PrintLine("File not found - " + ToUpper(named));
    return Flow::Next;
  }
  for (const std::string& file : files) {
    const std::string shown = ToUpper(AbsoluteDosPath(drives_, file));
    try {
      if (changes.hideOrSystem) {
        PrintLine("Access denied - " + shown);  // the host hides no file
        continue;
      }
      if (changes.readOnly) {
        SetReadOnly(drives_, file, *changes.readOnly);
      } else if (!changes.any) {
        PrintLine(AttributeLine(AttributesOf(drives_, file), shown));
      }
    } catch (const DosError& error) {
      PrintLine(std::string(FileMessage(error)) + " - " + shown);
    }
  }
  return Flow::Next;
}

}  // namespace zeb
