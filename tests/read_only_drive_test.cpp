// SPDX-License-Identifier: GPL-2.0-or-later
// A C: folder zebmenu cannot write is refused at boot, in one line naming it
// and with status 2, before the PC starts: the menu could save nothing there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "menu/data/install.h"
#include "support/test_pc.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

TEST(ReadOnlyDrive, IsNamedAtBootWithStatusTwo) {
  test::TempFolder work;
  const fs::path c = work.path() / "C";
  fs::create_directory(c);
  DosDrives drives;
  drives.Map('C', c);
  InstallMenu(drives);
  test::Put(work.path() / "script", "wait 1\n");
  // Readable and searchable by all, written by none; root writes anyway, so
  // zebmenu then runs as nobody.
  const auto all = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                   fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(work.path(), all);
  const auto readOnly = all & ~fs::perms::owner_write;
  for (const fs::path& folder : {c / "ZEB" / "MENU", c / "ZEB", c})
    fs::permissions(folder, readOnly);

  const std::string as =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const fs::path errors = work.path() / "errors";
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + as + "'" +
                              test::ZebmenuBinary().string() + "' --headless --script '" +
                              (work.path() / "script").string() + "' --drive 'C=" + c.string() +
                              "' >/dev/null 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  for (const fs::path& folder : {c, c / "ZEB", c / "ZEB" / "MENU"}) fs::permissions(folder, all);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(test::Bytes(errors),
            "zebmenu: drive C: (" + c.string() + ") cannot be written: Permission denied\n");
}

}  // namespace
}  // namespace zeb
