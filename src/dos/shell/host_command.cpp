// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/host_command.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace zeb {

namespace {

// Turns a host command line into words, finds the executable a word names and looks up the user's
// home folder, all without a shell. The public functions can be called in any order, and a failed
// search gives an empty optional.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsExecutable(const std::filesystem::path& file) {
  std::error_code error;
  // With an error code passed in, a file that cannot be examined counts as not executable instead
  // of throwing.
  return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> HostArguments(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return words;
    std::string word;
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
      const std::size_t first = at;
      while (at < line.size() && line[at] == '\\') ++at;
      const std::size_t backslashes = at - first;
      if (at == line.size() || line[at] != '"') {
        // Backslashes not before a quote stay as written, so C:\DOS keeps its one.
        word.append(backslashes, '\\');
        if (backslashes == 0) word += line[at++];
        continue;
      }
      // Before a quote, backslashes come in pairs; an odd one makes it literal.
      word.append(backslashes / 2, '\\');
      // Three backslashes and a quote give one backslash and a literal quote; two give one
      // backslash and open or close quoting.
      if (backslashes % 2 == 1) {
        word += '"';
      } else {
        quoted = !quoted;
      }
      ++at;
    }
    // Empty quotes still make a word; an unclosed quote runs to the line's end.
    words.push_back(std::move(word));
  }
}

std::optional<std::filesystem::path> FindHostProgram(std::string_view word,
                                                     const std::filesystem::path& folder) {
  if (word.empty()) return std::nullopt;
  if (word.find('/') != std::string_view::npos) {
    const std::filesystem::path file(word);
    const std::filesystem::path full = file.is_absolute() ? file : folder / file;
    if (IsExecutable(full)) return full;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  const std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  // The <= lets a PATH that ends in a colon yield its last, empty entry.
  for (std::size_t at = 0; at <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', at), folders.size());
    const std::string_view entry = folders.substr(at, end - at);
    const std::filesystem::path file = std::filesystem::path(entry.empty() ? "." : entry) / word;
    // An empty entry means `folder`, not this process's own current directory.
    if (IsExecutable(entry.empty() ? folder / word : file))
      return entry.empty() ? folder / word : file;
    at = end + 1;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> HostHomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home);
  const passwd* user = ::getpwuid(::getuid());
  if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
    return std::filesystem::path(user->pw_dir);
  }
  return std::nullopt;
}

}  // namespace zeb
