// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line of `zebmenu import`, and what it takes from the
// environment: the locale, the XDG data folders and the current desktop.
#include <optional>
#include <string>
#include <vector>

namespace zeb {

enum class WriteMode { Write, DryRun };

struct ImportOptions {
  std::optional<int> group;                 // --group N: an existing group
  std::optional<std::string> newGroupName;  // --new-group NAME (UTF-8)
  WriteMode mode = WriteMode::Write;
  std::vector<std::string> sources;  // files and folders; none: the XDG folders
  std::optional<std::string> driveC, driveD;
  bool help = false;
};

// Throws std::invalid_argument with a message for the user.
ImportOptions ParseImportOptions(const std::vector<std::string>& args);

struct ImportEnvironment {
  std::string locale;                        // LC_ALL, else LC_MESSAGES, else LANG
  std::string dataHome;                      // $XDG_DATA_HOME, else ~/.local/share
  std::vector<std::string> dataDirs;         // $XDG_DATA_DIRS, else /usr/local/share:/usr/share
  std::vector<std::string> currentDesktops;  // $XDG_CURRENT_DESKTOP; empty when unset
  std::vector<std::string> searchPath;       // $PATH, for TryExec
};

ImportEnvironment EnvironmentFromProcess();

extern const char* const kImportUsage;

}  // namespace zeb
