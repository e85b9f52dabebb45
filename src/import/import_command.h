// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// `zebmenu import`: fills a group of the menu with the applications that
// desktop entries describe, and says what it did.
#include <ostream>
#include <string>
#include <vector>

#include "import/import_options.h"

namespace zeb {

// `args` are those after "import". Returns the exit status: 0 done, 1 not
// (or not all) done, 2 a bad command line.
int RunImport(const std::vector<std::string>& args, const ImportEnvironment& env, std::ostream& out,
              std::ostream& err);

}  // namespace zeb
