// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/dos_drives.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "dos/drives/dos_error.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

using test::ErrorOf;

// Checks how DOS paths turn into host paths: tests build small folder trees on the host, map them
// as drives and compare the path or error number that comes back. The fixture maps C: in its
// constructor, so its tests start at the root of C: with no other drive mapped; further drives and
// links are added by the tests that need them. The last test leaves drives aside and steers the
// default C: folder through environment variables, which a guard puts back afterwards.
void Touch(const fs::path& path) {
  test::Put(path, "x");
}

// A drive with C:\ZEB\MENU\ZEBMENU.DAT, a folder in mixed case and a file.
class DosDrivesTest : public ::testing::Test {
 protected:
  DosDrivesTest() {
    // The folders must stand before Touch puts files in them. Mixed and its lower-case file show
    // that results carry the host's spelling, not the typed one: mixed\FILE.TXT gives
    // Mixed/file.txt.
    fs::create_directories(C() / "ZEB" / "MENU");
    Touch(C() / "ZEB" / "MENU" / "ZEBMENU.DAT");
    fs::create_directory(C() / "Mixed");
    Touch(C() / "Mixed" / "file.txt");
    drives.Map('C', C());
  }
  fs::path C() const { return c.path(); }
  // The host path of a name relative to the drive folder ("" is the folder).
  fs::path OnC(const std::string& relative) const {
    // Appending an empty path would leave a trailing separator, and fs::path holds "a/" and "a" to
    // be different, so the folder itself needs its own branch.
    return relative.empty() ? C() : C() / relative;
  }

  // Declared before drives, so the folder is built first and destroyed last, outliving the object
  // that maps it.
  test::TempFolder c;
  DosDrives drives;
};

struct Case {
  std::string dosPath;
  std::string expected;  // relative to the drive folder
};

// Paths without a leading backslash start at the root here, as no test step changes the directory.
// A ".." at the root stays there: in \ZEB\MENU\..\..\..\..\Mixed the first two climb back to the
// root and the other two change nothing.
TEST_F(DosDrivesTest, ResolvesPathsInAnyCaseInsideTheDrive) {
  const Case cases[] = {
      {"C:\\ZEB\\MENU\\ZEBMENU.DAT", "ZEB/MENU/ZEBMENU.DAT"},
      {"c:\\zeb\\menu\\zebmenu.dat", "ZEB/MENU/ZEBMENU.DAT"},
      {"\\Zeb\\Menu\\ZebMenu.Dat", "ZEB/MENU/ZEBMENU.DAT"},
      {"zeb\\menu", "ZEB/MENU"},
      {"c:/zeb/menu", "ZEB/MENU"},
      {"C:\\ZEB/MENU\\", "ZEB/MENU"},
      {"\\\\ZEB\\\\MENU", "ZEB/MENU"},
      {"\\zeb\\.\\menu\\..\\MENU", "ZEB/MENU"},
      {"ZEB\\MENU      ", "ZEB/MENU"},  // a blank-padded directory field
      {"..\\..\\..\\ZEB", "ZEB"},
      {"C:\\..\\..", ""},
      {"\\ZEB\\MENU\\..\\..\\..\\..\\Mixed\\FILE.TXT", "Mixed/file.txt"},
      {"mixed\\FILE.TXT", "Mixed/file.txt"},
      {"C:", ""},
      {"", ""},
      {"\\", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drives.Resolve(c.dosPath, PathUse::Existing), OnC(c.expected)) << c.dosPath;
  }
}

// Create lets only the last name be missing; the folders before it are still matched as the host
// spells them. So mixed\new file.txt gives Mixed/NEW FILE.TXT, with capitals for the new part
// alone.
TEST_F(DosDrivesTest, NewLastNamesAreCreatedInCapitals) {
  const Case cases[] = {
      {"c:\\zeb\\menu\\memory.zeb", "ZEB/MENU/MEMORY.ZEB"},
      {"Memory.zeb", "MEMORY.ZEB"},
      {"mixed\\new file.txt", "Mixed/NEW FILE.TXT"},
      {"c:\\zeb\\menu\\zebmenu.dat", "ZEB/MENU/ZEBMENU.DAT"},  // existing: as found
      {"ZEB\\..\\..\\x", "X"},
  };
  for (const Case& c : cases) {
    // Plain joining is enough without OnC, since no row expects the drive folder itself.
    EXPECT_EQ(drives.Resolve(c.dosPath, PathUse::Create), C() / c.expected) << c.dosPath;
  }
  EXPECT_FALSE(fs::exists(C() / "MEMORY.ZEB")) << "resolving creates nothing";
}

TEST_F(DosDrivesTest, ExactNamePreferredAmongSeveralCaseMatches) {
  // Needs a host file system that tells capitals apart; otherwise the three names would be one
  // file. In byte order capitals come before small letters, so ABC is the first of the three and
  // the answer for aBC.
  for (const char* name : {"abc", "ABC", "Abc"}) Touch(C() / name);
  EXPECT_EQ(drives.Resolve("abc", PathUse::Existing), C() / "abc");
  EXPECT_EQ(drives.Resolve("Abc", PathUse::Existing), C() / "Abc");
  EXPECT_EQ(drives.Resolve("ABC", PathUse::Existing), C() / "ABC");
  // No exact match: the first in byte order, every time.
  EXPECT_EQ(drives.Resolve("aBC", PathUse::Existing), C() / "ABC");
}

struct ErrorCase {
  std::string dosPath;
  PathUse use;
  int number;
};

// Create does not excuse a missing folder or a file in a folder's place, hence path not found for
// NOPE\X.DAT and ZEBMENU.DAT\X. The length 8 keeps the NUL inside its string; without it the text
// would end at C:\ZEB, which exists. A letter with no drive is an unavailable device, while "1:"
// is a bad name.
TEST_F(DosDrivesTest, BadPathsFailWithTheirErrorNumbers) {
  const ErrorCase cases[] = {
      {"C:\\NOPE", PathUse::Existing, err::kPathNotFound},
      {"C:\\NOPE\\X.DAT", PathUse::Create, err::kPathNotFound},
      {"C:\\ZEB\\MENU\\ZEBMENU.DAT\\X", PathUse::Create, err::kPathNotFound},
      {std::string("C:\\ZEB\0X", 8), PathUse::Create, err::kBadFileName},
      {"C:\\ZEB\\A\x01", PathUse::Create, err::kBadFileName},
      {"C:\\ZEB\\A\tB", PathUse::Create, err::kBadFileName},
      {"C:\\ZEB\\\x7F", PathUse::Create, err::kBadFileName},
      {"C:\\*.*", PathUse::Existing, err::kBadFileName},
      {"C:\\ZEB\\A?", PathUse::Create, err::kBadFileName},
      {"C:\\A|B", PathUse::Create, err::kBadFileName},
      {"C:\\A:B", PathUse::Create, err::kBadFileName},
      {"1:\\X", PathUse::Create, err::kBadFileName},
      {std::string(300, 'N'), PathUse::Create, err::kBadFileName},
      {"D:\\X", PathUse::Create, err::kDeviceUnavailable},
      {"E:\\", PathUse::Existing, err::kDeviceUnavailable},
      {"a:", PathUse::Existing, err::kDeviceUnavailable},
  };
  for (const ErrorCase& c : cases) {
    EXPECT_EQ(ErrorOf([&] { drives.Resolve(c.dosPath, c.use); }), c.number) << c.dosPath;
  }
}

// The steps build on each other, each starting from the directory the last one left. What is
// stored is the host's spelling, so \mixed is remembered as \Mixed.
TEST_F(DosDrivesTest, ChangeDirectoryKeepsTheNamesAsFound) {
  EXPECT_EQ(drives.CurrentDirectory('C'), "\\");
  EXPECT_EQ(drives.CurrentPath(), "C:\\");
  drives.ChangeDirectory("c:\\zeb\\menu");
  EXPECT_EQ(drives.CurrentDirectory('C'), "\\ZEB\\MENU");
  EXPECT_EQ(drives.CurrentPath(), "C:\\ZEB\\MENU");
  EXPECT_EQ(drives.Resolve("zebmenu.dat", PathUse::Existing), C() / "ZEB/MENU/ZEBMENU.DAT");
  EXPECT_EQ(drives.Resolve("Memory.zeb", PathUse::Create), C() / "ZEB/MENU/MEMORY.ZEB");
  EXPECT_EQ(drives.Resolve("..", PathUse::Existing), C() / "ZEB");
  // Resolving ".." just above moved nothing, so this still starts from \ZEB\MENU and ends in \ZEB.
  drives.ChangeDirectory("..");
  EXPECT_EQ(drives.CurrentDirectory('C'), "\\ZEB");
  drives.ChangeDirectory("\\mixed");
  EXPECT_EQ(drives.CurrentDirectory('C'), "\\Mixed");
  // From \Mixed the first ".." reaches the root and the other two stay there without an error,
  // which lets the next relative path start from the root.
  drives.ChangeDirectory("..\\..\\..");
  EXPECT_EQ(drives.CurrentDirectory('C'), "\\");
  drives.ChangeDirectory("ZEB\\MENU   ");
  EXPECT_EQ(drives.CurrentPath(), "C:\\ZEB\\MENU");
  drives.ChangeDirectory("C:\\");
  EXPECT_EQ(drives.CurrentPath(), "C:\\");
}

TEST_F(DosDrivesTest, ChangeDirectoryToNoFolderFailsAndKeepsTheDirectory) {
  // Starting below the root makes a failed change visible if it reset the directory.
  // MENU\ZEBMENU.DAT also passes through a real folder first, so a change applied name by name
  // would show too.
  drives.ChangeDirectory("\\ZEB");
  for (const char* path : {"NOPE", "\\MIXED\\FILE.TXT", "MENU\\ZEBMENU.DAT", "D:\\"}) {
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    const int expected = std::string(path) == "D:\\" ? err::kDeviceUnavailable : err::kPathNotFound;
    EXPECT_EQ(ErrorOf([&] { drives.ChangeDirectory(path); }), expected) << path;
    EXPECT_EQ(drives.CurrentDirectory('C'), "\\ZEB") << path;
  }
}

TEST_F(DosDrivesTest, EachDriveKeepsItsOwnCurrentDirectory) {
  test::TempFolder d;
  fs::create_directory(d.path() / "Games");
  Touch(d.path() / "Games" / "doom.exe");
  EXPECT_FALSE(drives.IsMapped('D'));
  EXPECT_EQ(ErrorOf([&] { drives.SetCurrentDrive('D'); }), err::kDeviceUnavailable);
  drives.Map('d', d.path());
  EXPECT_TRUE(drives.IsMapped('D'));
  EXPECT_EQ(drives.HostFolder('d'), d.path());
  drives.ChangeDirectory("C:\\ZEB");
  // With no backslash after the colon, the path starts from D:'s own current directory. Changing
  // that directory does not make D: the current drive.
  drives.ChangeDirectory("D:games");
  EXPECT_EQ(drives.CurrentDrive(), 'C');
  EXPECT_EQ(drives.CurrentDirectory('D'), "\\Games");
  EXPECT_EQ(drives.Resolve("D:DOOM.EXE", PathUse::Existing), d.path() / "Games/doom.exe");
  drives.SetCurrentDrive('d');
  EXPECT_EQ(drives.CurrentDrive(), 'D');
  EXPECT_EQ(drives.CurrentPath(), "D:\\Games");
  EXPECT_EQ(drives.Resolve("doom.exe", PathUse::Existing), d.path() / "Games/doom.exe");
  // C: still stands in \ZEB although D: is now current, so C:MENU means C:\ZEB\MENU.
  EXPECT_EQ(drives.Resolve("C:MENU", PathUse::Existing), C() / "ZEB/MENU");
  EXPECT_EQ(ErrorOf([&] { drives.SetCurrentDrive('E'); }), err::kDeviceUnavailable);
  EXPECT_EQ(drives.CurrentDrive(), 'D');
}

// Symbolic links may lead anywhere inside the drive folder, never outside it.
TEST_F(DosDrivesTest, LinksStayInsideTheDriveWithEitherResolver) {
  test::TempFolder outside;
  Touch(outside.path() / "secret");
  fs::create_directory_symlink(outside.path(), C() / "OUT");
  fs::create_symlink(outside.path() / "secret", C() / "SECRET");
  // The target is both missing and outside, so creating a file through this link would write
  // outside the drive.
  fs::create_symlink(outside.path() / "missing", C() / "DANGLING");
  // A relative target counts from the folder that holds the link. ".." at the root leaves the
  // drive, and so does "../.." from ZEB, but "../.." from ZEB/MENU lands exactly on the drive
  // folder and is allowed.
  fs::create_directory_symlink("..", C() / "UP");
  fs::create_directory_symlink("../..", C() / "ZEB" / "ESC");
  fs::create_directory_symlink("ZEB", C() / "INNER");
  fs::create_directory_symlink(C() / "ZEB" / "MENU", C() / "ABSINNER");
  fs::create_directory_symlink("../..", C() / "ZEB" / "MENU" / "BACK");
  // The target is inside the drive but does not exist, so the same link passes for Create and
  // fails for Existing.
  fs::create_symlink("NEWFILE", C() / "TONEW");
  // The first hop stays inside the drive and only the second leaves it, so checking one link's
  // target alone would not be enough.
  fs::create_symlink("../DANGLING", C() / "ZEB" / "CHAIN2");  // on through another link
  // Points at itself; following it must end in an error instead of going on for ever.
  fs::create_symlink("LOOP", C() / "LOOP");

  const struct {
    const char* dosPath;
    PathUse use;
    const char* expected;  // nullptr: refused with 76
  } cases[] = {
      {"C:\\OUT", PathUse::Existing, nullptr},
      {"C:\\out\\secret", PathUse::Existing, nullptr},
      {"C:\\OUT\\NEW.DAT", PathUse::Create, nullptr},
      {"C:\\SECRET", PathUse::Create, nullptr},
      {"C:\\DANGLING", PathUse::Create, nullptr},
      {"C:\\UP", PathUse::Existing, nullptr},
      {"C:\\UP\\X", PathUse::Create, nullptr},
      {"C:\\ZEB\\ESC", PathUse::Existing, nullptr},
      {"C:\\ZEB\\esc\\anything", PathUse::Create, nullptr},
      {"C:\\INNER\\MENU\\ZEBMENU.DAT", PathUse::Existing, "INNER/MENU/ZEBMENU.DAT"},
      {"C:\\absinner\\zebmenu.dat", PathUse::Existing, "ABSINNER/ZEBMENU.DAT"},
      {"C:\\ZEB\\MENU\\BACK\\MIXED", PathUse::Existing, "ZEB/MENU/BACK/Mixed"},
      // ".." is taken by name, before any link is followed, as DOS knows no links.
      {"C:\\ZEB\\MENU\\BACK\\..\\..", PathUse::Existing, "ZEB"},
      {"C:\\TONEW", PathUse::Create, "TONEW"},
      {"C:\\TONEW", PathUse::Existing, nullptr},  // its target does not exist
      {"C:\\ZEB\\CHAIN2", PathUse::Create, nullptr},
      {"C:\\LOOP", PathUse::Create, nullptr},
  };
  // Both resolvers must give the same answers for the same tree. Resolving creates nothing, so the
  // second round finds the links as the first did.
  for (const Resolver resolver : {Resolver::Kernel, Resolver::Walk}) {
    drives.SetResolver(resolver);
    const char* by = resolver == Resolver::Kernel ? " (kernel)" : " (walk)";
    for (const auto& c : cases) {
      if (c.expected == nullptr) {
        EXPECT_EQ(ErrorOf([&] { drives.Resolve(c.dosPath, c.use); }), err::kPathNotFound)
            << c.dosPath << by;
      } else {
        EXPECT_EQ(drives.Resolve(c.dosPath, c.use), OnC(c.expected)) << c.dosPath << by;
      }
    }
    // These paths are relative, so the second round relies on the refused changes having left C:
    // at its root.
    EXPECT_EQ(ErrorOf([&] { drives.ChangeDirectory("OUT"); }), err::kPathNotFound);
    EXPECT_EQ(ErrorOf([&] { drives.ChangeDirectory("ZEB\\ESC"); }), err::kPathNotFound);
    EXPECT_EQ(drives.CurrentDirectory('C'), "\\");
  }
}

TEST_F(DosDrivesTest, ADriveFolderReachedThroughALinkWorks) {
  test::TempFolder other;
  fs::create_directory_symlink(C(), other.path() / "link");
  // A drive folder may itself be a link, and results keep the path as mapped, with "link" in it,
  // not the link's target.
  DosDrives linked;
  linked.Map('C', other.path() / "link");
  EXPECT_EQ(linked.Resolve("zeb\\menu", PathUse::Existing), other.path() / "link/ZEB/MENU");
  // Removes the link alone, not the folder behind it. The drive stays mapped, so the next lookup
  // reports a path not found and not an unavailable device.
  fs::remove(other.path() / "link");
  EXPECT_EQ(ErrorOf([&] { linked.Resolve("zeb", PathUse::Existing); }), err::kPathNotFound);
}

// Saves an environment variable and restores it on destruction, so that tests run later in the
// same process do not see the changes. The optional tells an unset variable from an empty one, and
// an unset one is removed again.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(const char* name) : name_(name) {
    // Copied at once, as a later setenv may change the text getenv points to.
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvironmentGuard() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; a string literal does.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DefaultCFolder, FollowsXdgDataHomeElseTheHomeFolder) {
  // The guards must come before the first setenv, or they would save the test's values. The folder
  // is worked out anew on each call, which is why changing a variable between calls shows.
  EnvironmentGuard data("XDG_DATA_HOME");
  EnvironmentGuard home("HOME");
  setenv("HOME", "/home/zeb", 1);
  setenv("XDG_DATA_HOME", "/data/share", 1);
  EXPECT_EQ(DefaultCFolder(), fs::path("/data/share/zebmenu/C"));
  setenv("XDG_DATA_HOME", "relative/share", 1);  // relative values are ignored
  EXPECT_EQ(DefaultCFolder(), fs::path("/home/zeb/.local/share/zebmenu/C"));
  setenv("XDG_DATA_HOME", "", 1);  // empty is unset
  EXPECT_EQ(DefaultCFolder(), fs::path("/home/zeb/.local/share/zebmenu/C"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultCFolder(), fs::path("/home/zeb/.local/share/zebmenu/C"));
}

}  // namespace
}  // namespace zeb
