// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/dos_wildcard.h"

namespace zeb {

namespace {

// Matches and rewrites file names against DOS wildcards, and cuts and joins DOS paths purely as
// text. Matching and renaming both treat base and extension apart, so a "*" in one never reaches
// into the other. SplitLastName and JoinDosPath agree on roots and bare drives, so what one splits
// the other can put together again. Only AbsoluteDosPath asks the drives for anything, namely the
// current drive and directory, and it opens no file.
struct NameParts {
  std::string_view base, extension;
};

NameParts Parts(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // A leading dot starts no extension: ".A" is all base.
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// One part: "*" takes the rest, "?" one character or none at the end.
bool PartMatch(std::string_view pattern, std::string_view text) {
  std::size_t t = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    // Whatever follows "*" in this part is ignored: "A*B" matches "AC".
    if (pattern[p] == '*') return true;
    if (pattern[p] == '?') {
      if (t < text.size()) ++t;
      continue;
    }
    if (t >= text.size() || Upper(pattern[p]) != Upper(text[t])) return false;
    ++t;
  }
  // Leftover text is a mismatch: "AB" does not match "ABC".
  return t == text.size();
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") {
    return pattern == "*.*" || Parts(name).extension.empty();
  }
  const NameParts want = Parts(pattern), have = Parts(name);
  return PartMatch(want.base, have.base) && PartMatch(want.extension, have.extension);
}

namespace {

std::string RenamedPart(std::string_view pattern, std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // "AB*" on "XYZ" gives "ABZ". The min keeps substr from throwing when the pattern is longer
    // than the part.
    if (pattern[i] == '*') return out + std::string(part.substr(std::min(i, part.size())));
    if (pattern[i] != '?') {
      out += pattern[i];
    } else if (i < part.size()) {
      out += part[i];
    }
  }
  return out;
}

}  // namespace

std::string RenamedByPattern(std::string_view pattern, std::string_view name) {
  const std::size_t dot = pattern.rfind('.');
  const NameParts have = Parts(name);
  std::string base = RenamedPart(pattern.substr(0, dot), have.base);
  // Without a dot in the pattern the old extension is dropped: "NEW" on "A.TXT" gives "NEW".
  if (dot == std::string_view::npos) return base;
  const std::string extension = RenamedPart(pattern.substr(dot + 1), have.extension);
  return extension.empty() ? base : base + "." + extension;
}

FolderAndName SplitLastName(std::string_view dosPath) {
  std::size_t cut = std::string_view::npos;
  for (std::size_t i = 0; i < dosPath.size(); ++i) {
    if (IsSeparator(dosPath[i])) cut = i;
  }
  if (cut == std::string_view::npos) {
    // "D:X" splits into "D:" and "X", still relative to that drive's current directory.
    if (dosPath.size() >= 2 && dosPath[1] == ':') {
      return {std::string(dosPath.substr(0, 2)), std::string(dosPath.substr(2))};
    }
    return {"", std::string(dosPath)};
  }
  // The root keeps its backslash: "\X" is in "\", "C:\X" in "C:\".
  const bool root = cut == 0 || (cut == 2 && dosPath[1] == ':');
  return {std::string(dosPath.substr(0, root ? cut + 1 : cut)),
          std::string(dosPath.substr(cut + 1))};
}

std::string JoinDosPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  const char last = folder.back();
  // A backslash after a bare "D:" would turn a relative path into one from the root.
  if (IsSeparator(last) || (folder.size() == 2 && last == ':')) {
    return std::string(folder) + std::string(name);
  }
  return std::string(folder) + "\\" + std::string(name);
}

std::string AbsoluteDosPath(const DosDrives& drives, std::string_view dosPath) {
  char drive = drives.CurrentDrive();
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    drive = Upper(dosPath[0]);
    dosPath.remove_prefix(2);
  }
  const std::string prefix = std::string(1, drive) + ":";
  if (!dosPath.empty() && IsSeparator(dosPath.front())) return prefix + std::string(dosPath);
  // With D: in \SUB, "D:A" becomes "D:\SUB\A".
  return JoinDosPath(prefix + drives.CurrentDirectory(drive), dosPath);
}

}  // namespace zeb
