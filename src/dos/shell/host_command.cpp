#include "dos/shell/host_command.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

namespace zeb {

namespace {

// The words /bin/sh knows without looking on PATH (POSIX specials, regular
// builtins dash has, and the reserved words).
constexpr std::array<std::string_view, 51> kShellWords = {
    ".",     ":",    "alias", "bg",     "break", "cd",   "command",  "continue", "echo",
    "eval",  "exec", "exit",  "export", "false", "fc",   "fg",       "getopts",  "hash",
    "jobs",  "kill", "local", "printf", "pwd",   "read", "readonly", "return",   "set",
    "shift", "test", "times", "trap",   "true",  "type", "ulimit",   "umask",    "unalias",
    "unset", "wait", "[",     "if",     "then",  "else", "elif",     "fi",       "case",
    "esac",  "for",  "while", "until",  "do",    "!",
};

bool IsPlainWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("_-+.,/:@%^~[!").find(c) != std::string_view::npos;
}

bool IsExecutable(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

bool OnPath(std::string_view word) {
  const char* path = std::getenv("PATH");
  const std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', at), folders.size());
    const std::string_view folder = folders.substr(at, end - at);
    if (IsExecutable(std::filesystem::path(folder.empty() ? "." : folder) / word)) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

bool HostHasCommand(std::string_view line, const std::filesystem::path& folder) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return true;
  const std::string_view rest = line.substr(start);
  std::size_t end = 0;
  while (end < rest.size() && IsPlainWordCharacter(rest[end])) ++end;
  const std::string_view word = rest.substr(0, end);
  // Anything but a plain word followed by a blank, a line end or an operator
  // (an assignment, quotes, $, a group) is for the shell to read.
  if (word.empty()) return true;
  if (end < rest.size() && std::string_view(" \t;&|<>").find(rest[end]) == std::string_view::npos) {
    return true;
  }
  for (const std::string_view known : kShellWords) {
    if (known == word) return true;
  }
  if (word.find('/') != std::string_view::npos) {
    const std::filesystem::path file(word);
    return IsExecutable(file.is_absolute() ? file : folder / file);
  }
  return OnPath(word);
}

}  // namespace zeb
