// The file commands: TYPE, COPY, DEL/ERASE, REN/RENAME, MD/MKDIR, RD/RMDIR,
// on the drives through their DOS path rules and confinement.
#include <fstream>
#include <system_error>

#include "dos/batch_line.h"
#include "dos/command_line.h"
#include "dos/dos_error.h"
#include "dos/dos_wildcard.h"
#include "dos/folder_entries.h"
#include "dos/interpreter.h"

namespace zeb {

namespace fs = std::filesystem;

namespace {

// Printed lines between two idle points while a long file is typed.
constexpr int kLinesPerIdle = 50;

std::string_view FileMessage(const DosError& error) {
  switch (error.number()) {
    case err::kPermissionDenied:
      return "Access denied";
    case err::kDeviceUnavailable:
      return "Invalid drive specification";
    case err::kDiskFull:
      return "Insufficient disk space";
    default:
      return "File not found";
  }
}

// The first switch not among `allowed`, if any.
std::optional<std::string> UnknownSwitch(const Arguments& arguments,
                                         std::initializer_list<std::string_view> allowed) {
  for (const std::string& given : arguments.switches) {
    if (std::find(allowed.begin(), allowed.end(), given) == allowed.end()) return given;
  }
  return std::nullopt;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) ThrowHostError(std::make_error_code(std::errc::permission_denied), file.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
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
  return true;
}

CommandInterpreter::Flow CommandInterpreter::Type(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 1, 1, {})) return Flow::Next;
  const std::string& name = arguments.names.front();
  if (HasWildcards(name)) {
    PrintLine("Invalid filename or file not found");
    return Flow::Next;
  }
  std::string content;
  try {
    const fs::path file = drives_.Resolve(name, PathUse::Existing);
    if (IsDirectory(file)) throw DosError(err::kPermissionDenied, name);
    content = ReadAll(file);
  } catch (const DosError& error) {
    PrintLine(std::string(FileMessage(error)) + " - " + name);
    return Flow::Next;
  }
  std::size_t offset = 0;
  for (int lines = 1; const std::optional<BatchLine> line = ReadBatchLine(content, offset);
       ++lines) {
    PrintLine(line->text);
    offset = line->next;
    if (lines % kLinesPerIdle == 0) {
      if (BreakPressed()) break;
      pc_.Idle();
    }
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Copy(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 1, 2, {"Y", "-Y", "V", "A", "B"})) return Flow::Next;
  const std::string& source = arguments.names[0];
  const std::string target = arguments.names.size() > 1 ? arguments.names[1] : ".";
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
  int copied = 0;
  for (const std::string& file : files) {
    try {
      const fs::path from = drives_.Resolve(file, PathUse::Existing);
      const std::string name = SplitLastName(file).name;
      std::string destination = target;
      if (HasWildcards(SplitLastName(target).name)) {
        const FolderAndName parts = SplitLastName(target);
        destination = JoinDosPath(parts.folder, RenamedByPattern(parts.name, name));
      } else {
        try {
          if (IsDirectory(drives_.Resolve(target, PathUse::Existing))) {
            destination = JoinDosPath(target, name);
          }
        } catch (const DosError&) {
        }
      }
      const fs::path to = drives_.Resolve(destination, PathUse::Create);
      std::error_code same;
      if (fs::equivalent(from, to, same)) {
        PrintLine("File cannot be copied onto itself");
        continue;
      }
      if (wildcards) PrintLine(ToUpper(file));
      if (fs::exists(to) && ask) {
        pc_.PrintText("Overwrite " + ToUpper(destination) + " (Yes/No/All)?");
        const char answer = AskChoice("YNA");
        if (answer == 'N') continue;
        if (answer == 'A') ask = false;
      }
      std::error_code error;
      fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
      if (error) ThrowHostError(error, destination);
      ++copied;
    } catch (const DosError& error) {
      PrintLine(std::string(FileMessage(error)) + " - " + file);
    }
  }
  char summary[48];
  std::snprintf(summary, sizeof summary, "%9d file(s) copied", copied);
  PrintLine(summary);
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Delete(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 1, 1, {})) return Flow::Next;
  std::string pattern = arguments.names.front();
  // A folder named on its own means every file in it.
  try {
    if (!HasWildcards(pattern) && IsDirectory(drives_.Resolve(pattern, PathUse::Existing))) {
      pattern = JoinDosPath(pattern, "*.*");
    }
  } catch (const DosError&) {
  }
  const std::string last = SplitLastName(pattern).name;
  if (last == "*.*" || last == "*" || last.empty()) {
    PrintLine("All files in directory will be deleted!");
    pc_.PrintText("Are you sure (Y/N)?");
    if (AskChoice("YN") != 'Y') return Flow::Next;
  }
  const std::vector<std::string> files = MatchingFiles(drives_, pattern);
  if (files.empty()) {
    PrintLine("File not found");
    return Flow::Next;
  }
  for (const std::string& file : files) {
    try {
      std::error_code error;
      fs::remove(drives_.Resolve(file, PathUse::Existing), error);
      if (error) ThrowHostError(error, file);
    } catch (const DosError& error) {
      PrintLine(std::string(FileMessage(error)) + " - " + file);
    }
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Rename(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 2, 2, {})) return Flow::Next;
  const std::string& target = arguments.names[1];
  if (target.find_first_of("\\/:") != std::string::npos) {
    PrintLine("Invalid parameter");
    return Flow::Next;
  }
  const std::vector<std::string> files = MatchingFiles(drives_, arguments.names[0]);
  bool failed = files.empty();
  for (const std::string& file : files) {
    try {
      const fs::path from = drives_.Resolve(file, PathUse::Existing);
      const std::string name = RenamedByPattern(target, SplitLastName(file).name);
      const fs::path to =
          drives_.Resolve(JoinDosPath(SplitLastName(file).folder, name), PathUse::Create);
      std::error_code error;
      if (fs::exists(to, error) && !fs::equivalent(from, to, error)) {
        failed = true;
        continue;
      }
      // A change of case alone keeps the name as typed.
      fs::rename(from, fs::equivalent(from, to, error) ? from.parent_path() / name : to, error);
      if (error) failed = true;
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
  try {
    const fs::path folder = drives_.Resolve(arguments.names.front(), PathUse::Create);
    std::error_code error;
    if (!fs::create_directory(folder, error)) throw DosError(err::kPathFileAccessError, "exists");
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
    const fs::path folder = drives_.Resolve(name, PathUse::Existing);
    const fs::path current = drives_.Resolve(drives_.CurrentPath(), PathUse::Existing);
    std::error_code error;
    if (fs::equivalent(folder, current, error)) {
      PrintLine("Attempt to remove current directory - " + name);
      return Flow::Next;
    }
    if (!IsDirectory(folder) || fs::is_symlink(folder, error) || !fs::is_empty(folder, error) ||
        !fs::remove(folder, error)) {
      throw DosError(err::kPathFileAccessError, name);
    }
  } catch (const DosError&) {
    PrintLine("Invalid path, not directory,");
    PrintLine("or directory not empty");
  }
  return Flow::Next;
}

}  // namespace zeb
