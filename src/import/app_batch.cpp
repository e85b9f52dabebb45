// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/app_batch.h"

#include <array>

#include "dos/shell/batch_line.h"
#include "menu/data/menu_files.h"

namespace zeb {

namespace {

// Makes the name and the content of an application's batch file, and reads back the id such a file
// records. A name is cut down from the program's path, then numbered until it is neither reserved
// nor taken. The content opens with a remark holding the encoded id, and the reader searches for
// the same mark, so a changed mark would leave existing files unrecognised.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kIdMark = "REM zebmenu import: ";
constexpr std::size_t kBaseLength = 8;
// Words the interpreter takes for its own commands, and DOS device names: a
// batch file of that name would never run.
constexpr std::array<std::string_view, 33> kReserved = {
    "CD",    "CHDIR", "MODE", "CLS",  "ECHO", "DIR",  "VER",  "REM",  "EXIT", "ZEBSTART", "ZEBMENU",
    "START", "CON",   "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5",     "COM6",
    "COM7",  "COM8",  "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7",     "LPT8"};

bool IsBatchNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "/usr/bin/gnome-terminal.real" -> "GNOME-TE".
std::string Stem(std::string_view program) {
  const std::size_t slash = program.rfind('/');
  if (slash != std::string_view::npos) program.remove_prefix(slash + 1);
  std::string stem;
  // The name ends at its first dot, and characters that do not fit are dropped without using up
  // the 8. A name like .hidden leaves nothing and becomes APP.
  for (const char c : program.substr(0, program.find('.'))) {
    if (IsBatchNameCharacter(Upper(c))) stem += Upper(c);
    if (stem.size() == kBaseLength) break;
  }
  while (!stem.empty() && (stem.back() == '-' || stem.back() == '_')) stem.pop_back();
  return stem.empty() ? "APP" : stem;
}

bool Free(const std::string& name, const std::set<std::string>& taken) {
  for (const std::string_view word : kReserved) {
    if (name == word) return false;
  }
  return !taken.contains(name);
}

}  // namespace

std::string BatchName(std::string_view program, const std::set<std::string>& taken) {
  const std::string stem = Stem(program);
  if (Free(stem, taken)) return stem;
  for (int n = 1;; ++n) {
    const std::string tail = "~" + std::to_string(n);
    // The tail takes its room from the stem: GNOME-TE gives GNOME-~1, and with n = 10 GNOME~10. A
    // reserved CD becomes CD~1.
    const std::string name = stem.substr(0, kBaseLength - tail.size()) + tail;
    if (Free(name, taken)) return name;
  }
}

std::string EncodedId(std::string_view id) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string text;
  for (const char c : id) {
    const auto u = static_cast<unsigned char>(c);
    // The percent sign is encoded too, so that it cannot be mistaken for an escape: "a b%" becomes
    // a%20b%25.
    if (u > 0x20 && u < 0x7F && c != '%') {
      text += c;
    } else {
      text += '%';
      text += kHex[u >> 4];
      text += kHex[u & 0xF];
    }
  }
  return text;
}

std::string BatchContent(const Application& app) {
  // Drive and directory are set before the command runs, and the way back to the menu comes after
  // it. An empty directory gives CD\, the root.
  const std::string lines[] = {
      "@" + std::string(kIdMark) + EncodedId(app.id),
      std::string(1, app.drive) + ":",
      "CD\\" + app.directory,
      app.command,
      "C:",
      std::string(kCdInstallDirectory),
      "ZEBMENU",
  };
  std::string content;
  for (const std::string& line : lines) content += line + std::string(kLineEnd);
  return content;
}

std::optional<std::string> RecordedId(std::string_view content) {
  std::size_t offset = 0;
  while (const std::optional<BatchLine> line = ReadBatchLine(content, offset)) {
    std::string_view text = line->text;
    if (!text.empty() && text.front() == '@') text.remove_prefix(1);
    // Returned still encoded, so it compares with the EncodedId of an id, not with the id itself.
    if (text.starts_with(kIdMark)) return std::string(text.substr(kIdMark.size()));
    offset = line->next;
  }
  return std::nullopt;
}

}  // namespace zeb
