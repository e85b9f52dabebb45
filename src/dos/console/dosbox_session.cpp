// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/dosbox_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace zeb {

namespace {

constexpr char kPrivateDrive = 'Z' - 1;  // Y:, clear of C: and D:
constexpr const char* kBatchName = "RUN.BAT";
constexpr const char* kLevelName = "LEVEL.TXT";
constexpr int kHighestLevel = 255;

// Only ASCII letters change, whatever the locale.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Only the name is folded, so `extension` must be given in capitals.
bool EndsWith(std::string_view name, std::string_view extension) {
  return name.size() >= extension.size() &&
         Upper(name.substr(name.size() - extension.size())) == extension;
}

// DOSBox's MOUNT takes the folder in double quotes, with no way to quote one.
std::string MountLine(char letter, const std::filesystem::path& folder) {
  // A quote would end the name early, and a line end would start a new command in the
  // configuration or the batch.
  const std::string name = folder.string();
  if (name.find_first_of("\"\r\n") != std::string::npos) {
    throw std::invalid_argument("DOSBox cannot mount the folder " + name);
  }
  return std::string("mount ") + letter + " \"" + name + "\" > nul";
}

// A DOS batch reads % as its own: the tail keeps its percent signs.
std::string Literal(std::string_view text) {
  // "100%" is written as "100%%", which the batch reads back as one sign. A line end is refused
  // because it would split the command in two.
  std::string literal;
  for (const char c : text) {
    if (c == '\r' || c == '\n') throw std::invalid_argument("a command tail holds a line end");
    literal += c;
    if (c == '%') literal += '%';
  }
  return literal;
}

std::filesystem::path MakePrivateFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp replaces the X's in place, so `pattern` holds the
  // real folder name afterwards.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zebmenu-dosbox.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
  }
  return pattern;
}

void WriteWhole(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a full disk shows in the stream's state only after this; the
  // test must come second.
  out.close();
  if (!out) throw std::system_error(EIO, std::generic_category(), "cannot write " + file.string());
}

}  // namespace

DosProgram IsDosProgram(std::string_view dosName, int fd) {
  if (EndsWith(dosName, ".COM")) return DosProgram::Yes;
  if (!EndsWith(dosName, ".EXE")) return DosProgram::No;
  char magic[2] = {};
  // pread leaves the descriptor's offset alone, so the caller can still read the file from where
  // it was. A file shorter than two bytes is no program.
  return ::pread(fd, magic, sizeof magic, 0) == 2 && magic[0] == 'M' && magic[1] == 'Z'
             ? DosProgram::Yes
             : DosProgram::No;
}

std::string DosboxConfiguration(const DosboxRun& run, const std::filesystem::path& folder) {
  std::ostringstream conf;
  // Only the private drive is mounted here; the batch started from it mounts the others.
  conf << "[sdl]\n"
       << "fullscreen=" << (run.screen == DosboxRun::Screen::Full ? "true" : "false") << "\n"
       << "fulldouble=false\n"
       << "[cpu]\ncycles=auto\n"
       << "[dos]\nkeyboardlayout=" << run.keyboard << "\n"
       << "[autoexec]\n"
       << MountLine(kPrivateDrive, folder) << "\n"
       << kPrivateDrive << ":\\" << kBatchName << "\n";
  return conf.str();
}

std::string DosboxBatch(const DosboxRun& run) {
  std::vector<std::string> lines = {"@echo off", MountLine('c', run.driveC)};
  if (run.driveD) lines.push_back(MountLine('d', *run.driveD));
  // DOSBox's own banner goes before the program shows anything.
  lines.push_back("cls");
  // The drive is selected before CD, since CD alone changes a directory without changing the
  // drive.
  lines.push_back(std::string(1, run.drive) + ":");
  lines.push_back("cd " + Literal(run.directory.empty() ? "\\" : run.directory));
  lines.push_back(Literal(run.program) + (run.tail.empty() ? "" : " " + Literal(run.tail)));
  // IF ERRORLEVEL n is true for n and above: the first from the top wins.
  for (int level = kHighestLevel; level >= 0; --level) {
    // For exit code 3 the tests for 255 down to 4 fail and the one for 3 jumps to l3, which writes
    // 3 to the level file. Counting upwards would stop at 0 for every code. The test for 0 always
    // holds, so no run falls through to the labels.
    lines.push_back("if errorlevel " + std::to_string(level) + " goto l" + std::to_string(level));
  }
  for (int level = kHighestLevel; level >= 0; --level) {
    lines.push_back(":l" + std::to_string(level));
    lines.push_back("echo " + std::to_string(level) + ">" + kPrivateDrive + ":\\" + kLevelName);
    lines.push_back("goto done");
  }
  lines.push_back(":done");
  lines.push_back("exit");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

DosboxSession::DosboxSession(const DosboxRun& run) : folder_(MakePrivateFolder()) {
  // A constructor that throws gets no destructor call, so the folder already made has to be
  // removed here.
  try {
    WriteWhole(folder_ / "dosbox.conf", DosboxConfiguration(run, folder_));
    WriteWhole(folder_ / kBatchName, DosboxBatch(run));
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    throw;
  }
  arguments_ = {std::string(kDosboxProgram), "-conf", (folder_ / "dosbox.conf").string()};
  // The extra file is named second, so DOSBox reads it after the session's own configuration.
  if (run.extraConfig) {
    arguments_.push_back("-conf");
    arguments_.push_back(run.extraConfig->string());
  }
  arguments_.push_back("-exit");
}

DosboxSession::~DosboxSession() {
  // The overload with an error code reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::optional<int> DosboxSession::ExitLevel() const {
  std::ifstream in(folder_ / kLevelName);
  int level = -1;
  // A missing or empty file fails the extraction, and a number outside 0 to 255 is refused as
  // well; both give no level.
  if (!(in >> level) || level < 0 || level > kHighestLevel) return std::nullopt;
  return level;
}

}  // namespace zeb
