// SPDX-License-Identifier: GPL-2.0-or-later
// An import killed at any of its writes mends with the next one: zebmenu
// import runs under strace, killed at the Nth call of each writing operation
// in turn, and is then run again. Each application is then in the menu once,
// and every batch file in C:\ZEB\APPS is one a line of the menu starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "menu/data/entries.h"
#include "menu/data/install.h"
#include "menu/data/menu_files.h"
#include "menu/data/record_file.h"
#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOperations =
    "openat2,mkdirat,write,pwrite64,ftruncate,fsync,fdatasync,rename,renameat,renameat2,unlinkat";
// Two need a batch file, one fits its record.
constexpr const char* kNames[] = {"Alpha Tool", "Beta Tool", "Short"};

void WriteEntries(const fs::path& folder) {
  fs::create_directory(folder);
  const std::string head = "[Desktop Entry]\nType=Application\n";
  test::Put(folder / "alpha.desktop",
            head + "Name=Alpha Tool\nExec=sh -c \"echo alpha one two three four\"\n");
  test::Put(folder / "beta.desktop",
            head + "Name=Beta Tool\nExec=sh -c \"echo beta one two three four\"\n");
  test::Put(folder / "short.desktop", head + "Name=Short\nExec=true\n");
}

// `zebmenu import` of the entries into drive `c`, under strace with `options`
// (none: not traced).
int Import(const fs::path& c, const fs::path& entries, const std::string& options) {
  std::string command = "ASAN_OPTIONS=detect_leaks=0 ";
  if (!options.empty()) command += "strace -f -qq " + options + " ";
  command += "'" + test::ZebmenuBinary().string() + "' import --drive 'C=" + c.string() + "' '" +
             entries.string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each call of the writing operations in a whole import: the kill points.
std::vector<std::pair<std::string, int>> KillPoints(const fs::path& work, const fs::path& c,
                                                    const fs::path& entries) {
  const fs::path trace = work / "trace";
  EXPECT_EQ(Import(c, entries, "-o '" + trace.string() + "' -e trace=" + std::string(kOperations)),
            0);
  std::ifstream in(trace);
  std::map<std::string, int> calls;
  std::vector<std::pair<std::string, int>> points;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string pid, call;
    words >> pid >> call;
    call = call.substr(0, call.find('('));
    points.emplace_back(call, ++calls[call]);
  }
  return points;
}

struct MenuSeen {
  std::map<std::string, int> names;   // lines in groups in use, by program name
  std::vector<std::string> commands;  // of those lines, in capitals
};

MenuSeen LinesInUse(const fs::path& c) {
  MenuSeen seen;
  const fs::path menu = c / "ZEB" / "MENU";
  RecordFile groups;
  groups.OpenHost(menu / "ZEBMENU.DAT", kGroupSlot);
  for (int group = 1; group <= kGroupCount; ++group) {
    if (!GroupEntry{groups.Read(group)}.InUse()) continue;
    const fs::path file = menu / ProgramFileName(group, WithPath::No);
    if (!fs::exists(file)) continue;
    RecordFile programs;
    programs.OpenHost(file, kProgramSlot);
    for (int line = 1; line <= kLinesPerGroup; ++line) {
      const ProgramEntry entry{programs.Read(line)};
      if (!entry.InUse()) continue;
      std::string name = entry.Name();
      name.erase(name.find_last_not_of(' ') + 1);
      ++seen.names[name];
      std::string command = entry.Command();
      command.erase(command.find_last_not_of(' ') + 1);
      seen.commands.push_back(command);
    }
  }
  return seen;
}

// The batch files no line of a group in use starts, and scratch files left.
std::vector<std::string> Orphans(const fs::path& c, const MenuSeen& seen) {
  std::vector<std::string> orphans;
  std::error_code ec;
  for (fs::directory_iterator it(c / "ZEB" / "APPS", ec), end; !ec && it != end; ++it) {
    const std::string name = it->path().filename().string();
    const std::string stem = name.substr(0, name.rfind('.'));
    if (!name.ends_with(".BAT") ||
        std::find(seen.commands.begin(), seen.commands.end(), stem) == seen.commands.end()) {
      orphans.push_back(name);
    }
  }
  return orphans;
}

TEST(ImportInterrupted, EveryKillPointIsMendedByTheNextImport) {
  ASSERT_EQ(std::system("command -v strace >/dev/null"), 0) << "strace is needed";
  test::TempFolder work;
  const fs::path entries = work.path() / "entries", installed = work.path() / "installed";
  WriteEntries(entries);
  fs::create_directory(installed);
  DosDrives drives;
  drives.Map('C', installed);
  InstallMenu(drives);
  fs::copy(installed, work.path() / "traced", fs::copy_options::recursive);
  const std::vector<std::pair<std::string, int>> points =
      KillPoints(work.path(), work.path() / "traced", entries);
  ASSERT_GT(points.size(), 10u);

  constexpr std::size_t kAtATime = 4;
  std::vector<std::thread> runners;
  for (std::size_t first = 0; first < kAtATime; ++first) {
    runners.emplace_back([&, first] {
      for (std::size_t i = first; i < points.size(); i += kAtATime) {
        const auto& [call, number] = points[i];
        const fs::path c = work.path() / ("C" + std::to_string(i));
        fs::copy(installed, c, fs::copy_options::recursive);
        Import(c, entries,
               "-o /dev/null -e trace=" + call + " -e inject=" + call +
                   ":signal=KILL:when=" + std::to_string(number));
      }
    });
  }
  for (std::thread& runner : runners) runner.join();

  int partial = 0;  // kills that left something the menu does not show
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string what = points[i].first + " #" + std::to_string(points[i].second);
    const fs::path c = work.path() / ("C" + std::to_string(i));
    const MenuSeen before = LinesInUse(c);
    partial += !Orphans(c, before).empty() ||
               (before.names.size() < std::size(kNames) &&
                fs::exists(c / "ZEB" / "MENU" / ProgramFileName(2, WithPath::No)));
    EXPECT_EQ(Import(c, entries, ""), 0) << what;
    const MenuSeen after = LinesInUse(c);
    for (const char* name : kNames)
      EXPECT_EQ(after.names.count(name) ? after.names.at(name) : 0, 1) << what << " " << name;
    EXPECT_EQ(Orphans(c, after), std::vector<std::string>{}) << what;
  }
  EXPECT_GT(partial, 0);
}

// The installation cannot be looked at (too many open files): that is said
// with the system's message, not taken for a drive without one.
TEST(ImportInterrupted, AFailureToLookIsNoMissingInstallation) {
  ASSERT_EQ(std::system("command -v strace >/dev/null"), 0) << "strace is needed";
  test::TempFolder work;
  const fs::path entries = work.path() / "entries", c = work.path() / "C";
  WriteEntries(entries);
  fs::create_directory(c);
  DosDrives drives;
  drives.Map('C', c);
  InstallMenu(drives);
  const fs::path errors = work.path() / "errors";
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null -e trace=openat2 "
      "-e inject=openat2:error=EMFILE:when=1 '" +
      test::ZebmenuBinary().string() + "' import --drive 'C=" + c.string() + "' '" +
      entries.string() + "' >/dev/null 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string said = test::Bytes(errors);
  EXPECT_NE(said.find("Too many open files; nothing written"), std::string::npos) << said;
  EXPECT_EQ(said.find("holds no installation"), std::string::npos) << said;
}

}  // namespace
}  // namespace zeb
