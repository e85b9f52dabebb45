// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A desktop entry judged for the menu: an application to add, with its name
// for the list and the command line that starts it, or the reason it is not.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "dos/drives/dos_drives.h"
#include "import/desktop_sources.h"
#include "import/import_options.h"

namespace zeb {

struct Application {
  std::string id;
  std::filesystem::path file;
  std::string name;     // code page 437, cut to the name field
  std::string program;  // the program's own first word, for naming its batch file
  std::string command;  // the program line for the interpreter: no control characters
  // The line imports before START wrote for a windowed application (its
  // program line plain), so that such a line in the menu is found again and
  // the application not added twice; "" for a terminal one, whose former line
  // (in x-terminal-emulator) never fitted a record: its batch file names it.
  std::string formerCommand;
  char drive = 'C';       // where it runs: the drive and directory of its Path
  std::string directory;  // below the root, "" for the root
};

struct Skipped {
  std::string reason;
};

using Judgement = std::variant<Application, Skipped>;

Judgement JudgeDesktopFile(const DesktopFile& file, const ImportEnvironment& env,
                           const DosDrives& drives);

}  // namespace zeb
