// SPDX-License-Identifier: GPL-2.0-or-later
// One PC per installation, with the built zebmenu as a user starts it: a
// second PC on a drive whose PC runs is refused and leaves the first as it
// was, the two-window "Add a Group" case loses no group, an import waits for
// the menu and writes while the PC runs a program, and a zebmenu started
// from the PC's own batch file is refused while the batch goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dos/drives/drive_lock.h"
#include "dos/drives/file_descriptor.h"
#include "menu/data/menu_files.h"
#include "menu/data/record_file.h"
#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// A point where a PC's script stops in real time: `dump-text GATE` opens the
// FIFO for writing, which waits until the test opens it to read.
class Gate {
 public:
  explicit Gate(fs::path path) : path_(std::move(path)) {
    EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  }
  const fs::path& path() const { return path_; }

  // Lets the PC through once it is there, waiting at most `seconds`; what it
  // wrote (its page as text), nothing when it did not come.
  std::optional<std::string> Pass(double seconds) const {
    const FileDescriptor fifo(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string text;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd request{fifo.get(), POLLIN, 0};
      if (left.count() <= 0 || ::poll(&request, 1, static_cast<int>(left.count())) <= 0) {
        return std::nullopt;
      }
      char buffer[4096];
      const ssize_t got = ::read(fifo.get(), buffer, sizeof buffer);
      if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
      if (got == 0 && !text.empty()) return text;
    }
  }

 private:
  fs::path path_;
};

// Every file below a folder with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    files[entry.path().lexically_relative(folder).string()] =
        entry.is_regular_file() ? test::Bytes(entry.path()) : "<folder>";
  }
  return files;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class OnePcTest : public ::testing::Test {
 protected:
  OnePcTest() {
    EXPECT_EQ(test::RunZebmenu({"install", "--drive", "C=" + c.string()}).status, 0);
    fs::create_directories(entries);
    test::Put(entries / "tool.desktop",
              "[Desktop Entry]\nType=Application\nName=Tool\nExec=true\n");
  }

  std::string Group(int group) const {
    RecordFile file;
    file.OpenHost(c / "ZEB" / "MENU" / "ZEBMENU.DAT", kGroupSlot);
    return Trimmed(file.Read(group));
  }
  std::vector<std::string> Drive() const { return {"--drive", "C=" + c.string()}; }
  std::vector<std::string> Headless(const std::string& script) const {
    test::Put(work.path() / "script", script);
    std::vector<std::string> args = {"--headless", "--script", (work.path() / "script").string()};
    for (const std::string& word : Drive()) args.push_back(word);
    return args;
  }
  std::string Refusal() const {
    return "zebmenu: the PC on C: (" + c.string() + ") is already running\n";
  }

  test::TempFolder work;
  const fs::path c = work.path() / "C";
  const fs::path entries = c / "ENTRIES";
};

// The first PC has typed "One-" into the new group's name when the second
// starts (as the second window would open the same prompt), and an import
// comes too: the second PC is refused, the import waits for the menu and
// gives up, and the first then saves its group whole.
TEST_F(OnePcTest, TheTwoWindowAddAGroupCaseLosesNoGroup) {
  const Gate atPrompt(work.path() / "at-prompt"), goOn(work.path() / "go-on");
  test::ZebmenuProcess first(
      Headless("click 250 51\nwait 1\nclick 320 155\nwait 0.5\n"
               "key \"One-\"\ndump-text " +
               atPrompt.path().string() + "\ndump-text " + goOn.path().string() +
               "\nkey \"B\" enter\nwait 0.5\n"));
  const std::optional<std::string> page = atPrompt.Pass(30);
  ASSERT_TRUE(page) << first.Errors();
  ASSERT_NE(page->find("Name for this group"), std::string::npos) << *page;
  const auto before = Tree(c);

  // The window start and the headless one alike.
  for (const std::vector<std::string>& mode :
       {Headless("wait 1\n"), std::vector<std::string>{"--drive", "C=" + c.string()}}) {
    const test::ZebmenuRun second = test::RunZebmenu(mode, 30, {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(second.status, 1) << second.errors;
    EXPECT_EQ(second.errors, Refusal());
    EXPECT_EQ(second.output, "");
  }
  const test::ZebmenuRun import =
      test::RunZebmenu({"import", "--drive", "C=" + c.string(), entries.string()});
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.errors, "zebmenu import: the menu is open in the PC on C: (" + c.string() +
                               ") and may write the same records; start a program from it or "
                               "leave it for DOS, then import again; nothing written\n");
  const test::ZebmenuRun history = test::RunZebmenu({"history", "--drive", "C=" + c.string()});
  EXPECT_EQ(history.status, 0) << history.errors;
  EXPECT_EQ(Tree(c), before) << "the first PC's drive as it was";
  EXPECT_FALSE(first.Wait(0).has_value()) << "the first PC still runs";

  ASSERT_TRUE(goOn.Pass(30)) << first.Errors();
  EXPECT_EQ(first.Wait(30), std::optional<int>(0)) << first.Errors();
  EXPECT_EQ(Group(2), "One-B                1");
  // With the PC gone the same import goes in beside it.
  const test::ZebmenuRun later =
      test::RunZebmenu({"import", "--drive", "C=" + c.string(), entries.string()});
  EXPECT_EQ(later.status, 0) << later.errors;
  EXPECT_EQ(Group(2), "One-B                1");
  EXPECT_EQ(Group(3), "Applications         1");
}

// An import that writes when the PC starts: the menu comes up only once the
// import has let go of the records. Its script runs at the menu's idle
// points, so the gate is reached only once the menu runs.
TEST_F(OnePcTest, TheMenuWaitsForAnImportThatWrites) {
  DosDrives drives;
  drives.Map('C', c);
  DriveLock import(drives, kLockFilePath);
  ASSERT_TRUE(import.TryHold(LockRange::Writing));
  const Gate menu(work.path() / "menu");
  test::ZebmenuProcess pc(Headless("dump-text " + menu.path().string() + "\n"));
  // Long enough for a menu that does not wait to get there.
  EXPECT_FALSE(menu.Pass(1).has_value()) << "the menu ran while the import wrote";
  import.Release(LockRange::Writing);
  const std::optional<std::string> page = menu.Pass(30);
  ASSERT_TRUE(page) << pc.Errors();
  EXPECT_NE(page->find("ZEB Menu Version"), std::string::npos) << *page;
  EXPECT_EQ(pc.Wait(30), std::optional<int>(0)) << pc.Errors();
}

// `zebmenu import` typed at the DOS Shell of the menu (in C:\, where no
// ZEBMENU.BAT is found first): the menu lets go of the records while the
// import runs, and shows the new group once back.
TEST_F(OnePcTest, AnImportFromThePcsOwnPromptWritesAndTheMenuShowsIt) {
  const fs::path page = work.path() / "page.txt";
  test::ZebmenuProcess pc(
      Headless("click 100 67\nwait 1\nkey \"cd \\\\\" enter \"zebmenu import --drive C=. ENTRIES\" "
               "enter\n"
               "expect \"1 added\" 30\nkey \"exit\" enter\nwait 1\ndump-text " +
               page.string() + "\n"),
      {"PATH=" + test::ZebmenuBinary().parent_path().string() + ":/usr/bin:/bin"});
  EXPECT_EQ(pc.Wait(60), std::optional<int>(0)) << pc.Errors();
  EXPECT_EQ(Group(2), "Applications         1");
  EXPECT_NE(test::Bytes(page).find("Applications"), std::string::npos) << test::Bytes(page);
}

// A zebmenu started by a line of the PC's batch file (as typed at its
// prompt, or a menu entry's) on the same drive: refused with its line on the
// page, ERRORLEVEL 1, and the batch goes on.
TEST_F(OnePcTest, ANestedZebmenuIsRefusedAndTheOuterBatchGoesOn) {
  const fs::path data = work.path() / "data";
  const fs::path home = data / "zebmenu" / "C";
  ASSERT_EQ(test::RunZebmenu({"install"}, 30, {"XDG_DATA_HOME=" + data.string()}).status, 0);
  test::Put(home / "AUTOEXEC.BAT",
            "zebmenu\r\nIF ERRORLEVEL 1 ECHO refused\r\nIF NOT ERRORLEVEL 1 ECHO booted\r\n"
            "ECHO after\r\n");
  const fs::path page = work.path() / "page.txt";
  test::Put(work.path() / "script", "expect \"after\" 30\ndump-text " + page.string() + "\n");
  const test::ZebmenuRun outer = test::RunZebmenu(
      {"--headless", "--no-failure-pause", "--script", (work.path() / "script").string()}, 60,
      {"XDG_DATA_HOME=" + data.string(),
       "PATH=" + test::ZebmenuBinary().parent_path().string() + ":/usr/bin:/bin",
       "DISPLAY=", "WAYLAND_DISPLAY="});
  EXPECT_EQ(outer.status, 0) << outer.errors;
  const std::string text = test::Bytes(page);
  // The rows one after the other: the message is longer than a row.
  std::string rows;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    rows += text.substr(at, end - at);
    at = end + 1;
  }
  const std::size_t said =
      rows.find("zebmenu: the PC on C: (" + home.string() + ") is already running");
  ASSERT_NE(said, std::string::npos) << text;
  const std::size_t refused = rows.find("refused", said);
  ASSERT_NE(refused, std::string::npos) << text;
  EXPECT_NE(rows.find("after", refused), std::string::npos) << text;
  EXPECT_EQ(rows.find("booted"), std::string::npos) << text;
}

}  // namespace
}  // namespace zeb
