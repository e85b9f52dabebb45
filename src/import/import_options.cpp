// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/import_options.h"

#include <cstdlib>
#include <stdexcept>

#include "dos/drives/dos_drives.h"
#include "menu/data/menu_files.h"
#include "pc/host/machine_settings.h"

namespace zeb {

// Turns the import command's arguments and the process environment into two plain structs, without
// opening a file or folder named there itself. The two halves are independent: one walks the
// argument list once and throws std::invalid_argument on bad input, the other replaces missing
// variables with defaults or empty values and has no error of its own. Neither keeps state between
// calls. The usage text repeats limits and defaults that the code sets, so the two must change
// together.
const char* const kImportUsage =
    "Usage: zebmenu import [--group N | --new-group NAME] [--dry-run] [--drive C=DIR]\n"
    "                      [--drive D=DIR] [FILE_OR_DIR ...]\n"
    "Adds the installed applications (their desktop entries) to ZEB Menu.\n"
    "\n"
    "  FILE_OR_DIR       desktop entries, or folders holding them (default: the\n"
    "                    applications folders of $XDG_DATA_HOME and $XDG_DATA_DIRS)\n"
    "  --group N         add to group N (1-15), which must be in use\n"
    "  --new-group NAME  add to a new group NAME (default: a new group Applications)\n"
    "  --dry-run         say what would be done, write nothing\n"
    "  --drive C=DIR     the C: drive holding C:\\ZEB\\MENU (default $XDG_DATA_HOME/zebmenu/C)\n"
    "  --drive D=DIR     drive D:, for entries whose Path lies there\n"
    "\n"
    "Each application becomes a program line; a command longer than the menu's\n"
    "21-character field goes into a batch file in C:\\ZEB\\APPS. Lines in use are\n"
    "never changed, and an application already in any group in use is skipped,\n"
    "so an import into a new group goes on with those a full group left out.\n";

namespace {

int GroupNumber(const std::string& text) {
  // At most two digits keep std::stoi from throwing or overflowing. "07" gives 7; "100", "-1" and
  // "" become 0, which the range check below refuses with the same message as "16".
  const bool digits = !text.empty() && text.size() <= 2 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  const int group = digits ? std::stoi(text) : 0;
  if (group < 1 || group > kGroupCount) {
    throw std::invalid_argument("--group wants a group number from 1 to 15, not " + text);
  }
  return group;
}

std::vector<std::string> SplitColons(const char* value) {
  std::vector<std::string> items;
  if (value == nullptr) return items;
  std::string item;
  // The terminating zero is handled like a colon, so the last item is stored too. Empty items are
  // dropped: "a::b:" gives a and b.
  for (const char* c = value;; ++c) {
    if (*c == ':' || *c == '\0') {
      if (!item.empty()) items.push_back(item);
      item.clear();
      if (*c == '\0') break;
    } else {
      item += *c;
    }
  }
  return items;
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

ImportOptions ParseImportOptions(const std::vector<std::string>& args) {
  ImportOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Steps `i` onto the value, so the loop does not read it again as an argument. `arg` stays
    // bound to the option, which the error message names.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--group") {
      options.group = GroupNumber(value());
    } else if (arg == "--new-group") {
      options.newGroupName = value();
    } else if (arg == "--dry-run") {
      options.mode = WriteMode::DryRun;
    } else if (arg == "--drive") {
      const std::string& spec = value();
      // Three characters are the least that leave a folder after "C=", and the size test must come
      // first to make the indexing valid.
      if (spec.size() < 3 || spec[1] != '=' ||
          (spec[0] != 'C' && spec[0] != 'c' && spec[0] != 'D' && spec[0] != 'd')) {
        throw std::invalid_argument("--drive wants C=DIR or D=DIR, not " + spec);
      }
      const char letter = spec[0] == 'C' || spec[0] == 'c' ? 'C' : 'D';
      SetDriveFolder(letter == 'C' ? options.driveC : options.driveD,
                     DriveMapping{letter, spec.substr(2)});
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad argument after --help still throws.
      options.help = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to count as an option and becomes a source.
      throw std::invalid_argument("unknown option " + arg + " (zebmenu import --help lists them)");
    } else {
      options.sources.push_back(arg);
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (options.group && options.newGroupName) {
    throw std::invalid_argument("--group and --new-group exclude each other");
  }
  return options;
}

ImportEnvironment EnvironmentFromProcess() {
  ImportEnvironment env;
  // Highest precedence first; a variable set to nothing counts as unset, and the next is tried.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    env.locale = Variable(name);
    if (!env.locale.empty()) break;
  }
  // $XDG_DATA_HOME/zebmenu/C: the folder found by the same rules.
  env.dataHome = DefaultCFolder().parent_path().parent_path().string();
  for (std::string& dir : SplitColons(std::getenv("XDG_DATA_DIRS"))) {
    if (!dir.empty() && dir.front() == '/')
      env.dataDirs.push_back(std::move(dir));  // relative: ignored
  }
  // Also reached when the variable is set but holds only relative folders.
  if (env.dataDirs.empty()) env.dataDirs = {"/usr/local/share", "/usr/share"};
  env.currentDesktops = SplitColons(std::getenv("XDG_CURRENT_DESKTOP"));
  env.searchPath = SplitColons(std::getenv("PATH"));
  return env;
}

}  // namespace zeb
