// SPDX-License-Identifier: GPL-2.0-or-later
// An install killed at any file operation leaves a drive that the next
// install completes and the next start starts from: zebmenu runs under strace,
// which kills it at the Nth call of each file operation in turn.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "menu/data/install.h"
#include "support/launch_fixture.h"
#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// The calls that change what is on disk (files are created through openat2);
// a kill at a call that only reads or closes is a kill before the next of these.
constexpr const char* kOperations =
    "openat2,mkdir,mkdirat,write,pwrite64,ftruncate,fsync,rename,renameat,renameat2,unlinkat";

// Where the install goes: a C: folder still to be made, or an empty one.
enum class Drive { New, Empty };

std::vector<std::string> Strace(const std::vector<std::string>& options, const fs::path& c) {
  std::vector<std::string> words = {"-f", "-qq"};
  words.insert(words.end(), options.begin(), options.end());
  words.push_back(test::ZebmenuBinary().string());
  for (const char* word : {"install", "--drive"}) words.emplace_back(word);
  words.push_back("C=" + c.string());
  return words;
}

int RunStrace(const std::vector<std::string>& words) {
  // LeakSanitizer cannot run under ptrace: without it, a sanitized zebmenu
  // ends as it would untraced.
  std::string command = "ASAN_OPTIONS=detect_leaks=0 strace";
  for (const std::string& word : words) command += " '" + word + "'";
  command += " >/dev/null 2>&1";
  return std::system(command.c_str());
}

// Each operation and the numbers of its calls: the kill points of the install
// (zebmenu makes none of these calls before it).
std::vector<std::pair<std::string, int>> KillPoints(const fs::path& work, Drive drive) {
  const fs::path trace = work / "trace";
  if (drive == Drive::Empty) fs::create_directory(work / "C");
  EXPECT_EQ(RunStrace(Strace({"-o", trace.string(), "-e", std::string("trace=") + kOperations},
                             work / "C")),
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

// Runs the install killed at each point, a few at a time, each on a drive
// folder of its own: work/C<index>.
void KillAtEachPoint(const fs::path& work, const std::vector<std::pair<std::string, int>>& points,
                     Drive drive) {
  constexpr std::size_t kAtATime = 4;
  std::vector<std::thread> runners;
  for (std::size_t first = 0; first < kAtATime; ++first) {
    runners.emplace_back([&, first] {
      for (std::size_t i = first; i < points.size(); i += kAtATime) {
        const auto& [call, number] = points[i];
        const std::string inject = call + ":signal=KILL:when=" + std::to_string(number);
        const fs::path c = work / ("C" + std::to_string(i));
        if (drive == Drive::Empty) fs::create_directory(c);
        RunStrace(Strace({"-o", "/dev/null", "-e", "trace=" + call, "-e", "inject=" + inject}, c));
      }
    });
  }
  for (std::thread& runner : runners) runner.join();
}

// Staging folders have names of their own after a common start.
bool HasEntryStartingWith(const fs::path& folder, const std::string& start) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().starts_with(start)) return true;
  }
  return false;
}

void ExpectEveryKillPointMended(Drive drive) {
  ASSERT_EQ(std::system("command -v strace >/dev/null"), 0) << "strace is needed";
  test::TempFolder work;
  const std::vector<std::pair<std::string, int>> points = KillPoints(work.path(), drive);
  ASSERT_GT(points.size(), 20u);
  KillAtEachPoint(work.path(), points, drive);
  int partial = 0;  // kill points that left a half-built installation
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string what = points[i].first + " #" + std::to_string(points[i].second);
    const fs::path c = work.path() / ("C" + std::to_string(i));
    partial += HasEntryStartingWith(work.path(), "C" + std::to_string(i) + ".$$$") ||
               HasEntryStartingWith(c / "ZEB", "MENU.$$$");
    // The next install, then a start of the menu from the drive it left.
    test::LaunchPc launch(test::Installed::No);
    launch.pc.drives.Map('C', c);
    EXPECT_NO_THROW(InstallMenu(launch.pc.drives)) << what;
    EXPECT_EQ(test::Bytes(c / "ZEB" / "MENU" / "ZEBMENU.BAT"), "ZEBSTART\r\n") << what;
    EXPECT_EQ(fs::file_size(c / "ZEB" / "MENU" / "ZEBMENU.DAT"), 15u * kGroupSlot) << what;
    launch.Boot("wait 1\n");
    EXPECT_EQ(launch.Count("start"), 1) << what;
    EXPECT_EQ(launch.Count("end 0"), 0) << what;  // still in the menu at power-off
  }
  // The kills did land inside the install, not only before or after it.
  EXPECT_GT(partial, 0);
}

TEST(InstallInterrupted, OnANewDriveEveryKillPointIsMendedByTheNextInstall) {
  ExpectEveryKillPointMended(Drive::New);
}

TEST(InstallInterrupted, OnAnEmptyDriveEveryKillPointIsMendedByTheNextInstall) {
  ExpectEveryKillPointMended(Drive::Empty);
}

}  // namespace
}  // namespace zeb
