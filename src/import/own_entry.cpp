// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/own_entry.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zeb {
namespace {

// The desktop ids under which the package installs its entries, and the
// programs they start: the PC and the session that runs it full screen.
constexpr std::array<std::string_view, 2> kOwnEntryIds = {"zebmenu.desktop",
                                                          "zebmenu-session.desktop"};
constexpr std::array<std::string_view, 2> kOwnPrograms = {"zebmenu", "zebmenu-session"};

bool IsOwnProgram(const std::string& program) {
  const std::string name = std::filesystem::path(program).filename().string();
  return std::find(kOwnPrograms.begin(), kOwnPrograms.end(), name) != kOwnPrograms.end();
}

}  // namespace

Judgement WithoutOwnEntry(const DesktopFile& file, Judgement judged) {
  if (std::find(kOwnEntryIds.begin(), kOwnEntryIds.end(), file.id) != kOwnEntryIds.end()) {
    return Skipped{"the menu's own entry"};
  }
  const Application* app = std::get_if<Application>(&judged);
  if (app && IsOwnProgram(app->program)) return Skipped{"its program is " + app->program};
  return judged;
}

}  // namespace zeb
