// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/application.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "dos/drives/dos_error.h"
#include "import/desktop_entry.h"
#include "import/desktop_exec.h"
#include "import/menu_name.h"
#include "import/program_line.h"
#include "pc/cp437.h"

namespace zeb {

namespace fs = std::filesystem;

namespace {

// Characters DOS does not allow in a directory name.
constexpr std::string_view kNotInDosName = "*?\"<>|:\\";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Executable(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

bool FoundProgram(const std::string& name, const std::vector<std::string>& searchPath) {
  if (name.find('/') != std::string::npos) return Executable(name);
  return std::any_of(searchPath.begin(), searchPath.end(),
                     [&](const std::string& dir) { return Executable(fs::path(dir) / name); });
}

bool Shares(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return std::any_of(a.begin(), a.end(), [&](const std::string& x) {
    return std::find(b.begin(), b.end(), x) != b.end();
  });
}

// Why an entry is not offered, or "" when it is.
std::string HiddenReason(const DesktopEntry& entry, const ImportEnvironment& env) {
  if (entry.hidden) return "hidden (Hidden=true)";
  if (entry.type != "Application") return "not an application (Type=" + entry.type + ")";
  if (entry.noDisplay) return "hidden (NoDisplay=true)";
  if (!env.currentDesktops.empty()) {
    if (!entry.onlyShowIn.empty() && !Shares(entry.onlyShowIn, env.currentDesktops)) {
      return "hidden (OnlyShowIn other desktops)";
    }
    if (Shares(entry.notShowIn, env.currentDesktops)) return "hidden (NotShowIn this desktop)";
  }
  if (!entry.tryExec.empty() && !FoundProgram(entry.tryExec, env.searchPath)) {
    return "not installed (TryExec " + entry.tryExec + " not found)";
  }
  if (entry.exec.empty()) return "started over D-Bus only (no Exec)";
  return "";
}

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

bool IsDosName(const std::string& name) {
  return !name.empty() && name.front() != ' ' && name.back() != ' ' && name != "." &&
         name != ".." && !HasControl(name) &&
         name.find_first_of(kNotInDosName) == std::string::npos;
}

// Where an application starts: the user's home folder, as a desktop launcher
// starts it, or its Path on a drive.
enum class StartsIn { Home, Path };

struct Place {
  char drive;
  std::string directory;
  StartsIn startsIn = StartsIn::Path;
};

// The drive and directory where a host folder lies, when on C: or D:.
std::optional<Place> PlaceOnDrive(const fs::path& folder, const DosDrives& drives) {
  for (const char drive : {'C', 'D'}) {
    const std::optional<fs::path> root = drives.HostFolder(drive);
    std::error_code ec;
    const fs::path base = root ? fs::canonical(*root, ec) : fs::path();
    if (!root || ec) continue;
    const fs::path relative = folder.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") continue;
    std::string directory;
    for (const fs::path& part : relative) {
      if (part == ".") continue;
      if (!IsDosName(part.string())) return std::nullopt;
      directory += (directory.empty() ? "" : "\\") + part.string();
    }
    // The interpreter must reach the same folder by that name.
    try {
      const fs::path reached =
          drives.Resolve(std::string(1, drive) + ":\\" + directory, PathUse::Existing);
      if (fs::equivalent(reached, folder, ec)) return Place{drive, directory};
    } catch (const DosError&) {
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// The entry's Path as a place on a drive, or the reason it is none.
std::variant<Place, Skipped> WorkingPlace(const std::string& path, const DosDrives& drives) {
  if (path.empty()) return Place{'C', "", StartsIn::Home};
  std::error_code ec;
  const fs::path folder = fs::canonical(path, ec);
  if (ec || !fs::is_directory(folder, ec)) return Skipped{"its Path " + path + " is no folder"};
  if (std::optional<Place> place = PlaceOnDrive(folder, drives)) return *place;
  return Skipped{"its Path " + path +
                 " is no folder of drive C: or D: (map it with --drive D=DIR)"};
}

// Where the application shows itself: on the PC's text page (a terminal
// application, which the page is the terminal of), or in a window of its own.
enum class Window { Page, Own };

// The interpreter's line for the program: one with a window of its own is
// STARTed, so that the menu comes back at once; one on the page is waited for.
// In the home folder (START /D~) unless its Path is the current directory.
std::string LaunchLine(const std::string& program, Window window, StartsIn startsIn) {
  const bool home = startsIn == StartsIn::Home;
  if (window == Window::Own) return std::string(home ? "START /D~ " : "START ") + program;
  return home ? "START /WAIT /D~ " + program : program;
}

// A fault of the entry, with its file and line for the user to mend it.
Skipped Malformed(const DesktopFile& file, int line, const std::string& message) {
  return Skipped{"malformed: " + file.path.string() +
                 (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + message};
}

Judgement JudgeEntry(const DesktopFile& file, const DesktopEntry& entry,
                     const ImportEnvironment& env, const DosDrives& drives) {
  if (std::string reason = HiddenReason(entry, env); !reason.empty()) return Skipped{reason};
  std::vector<std::string> arguments;
  try {
    arguments = ExecArguments(entry.exec, {entry.name, entry.icon, file.path.string()});
  } catch (const ExecError& error) {
    return Malformed(file, entry.execLine, error.what());
  }
  const std::string name = MenuName(entry.name, entry.untranslatedName);
  Application app{file.id, file.path, name, arguments.front(), "", "", 'C', ""};
  // A blank name would leave a line that looks free: the id stands in.
  if (app.name.find_first_not_of(' ') == std::string::npos) app.name = MenuName(file.id);
  const std::variant<Place, Skipped> place = WorkingPlace(entry.path, drives);
  if (const Skipped* skipped = std::get_if<Skipped>(&place)) return *skipped;
  app.drive = std::get<Place>(place).drive;
  app.directory = std::get<Place>(place).directory;
  app.command = LaunchLine(ProgramLine(arguments), entry.terminal ? Window::Page : Window::Own,
                           std::get<Place>(place).startsIn);
  if (!entry.terminal) app.formerCommand = ProgramLine(arguments);
  // A line end or an end-of-file mark would end the batch line early.
  if (HasControl(app.command)) return Skipped{"its command holds a control character"};
  return app;
}

}  // namespace

Judgement JudgeDesktopFile(const DesktopFile& file, const ImportEnvironment& env,
                           const DosDrives& drives) {
  if (!file.hiddenBy.empty()) return Skipped{"hidden by " + file.hiddenBy.string()};
  try {
    const DesktopEntry entry = ReadDesktopEntry(ReadFile(file.path), ParseLocale(env.locale));
    return JudgeEntry(file, entry, env, drives);
  } catch (const DesktopEntryError& error) {
    return Malformed(file, error.line(), error.what());
  } catch (const std::runtime_error& error) {
    return Skipped{error.what()};
  }
}

}  // namespace zeb
