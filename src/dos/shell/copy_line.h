// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A COPY line that joins files: "A+B C", "/B A + B", "*.TXT+*.DOC ALL.TXT",
// "FILE+,," (a file joined with nothing, onto itself: its time is now).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/shell/file_bytes.h"

namespace zeb {

struct CopyPart {
  std::string name;
  CopyMode mode = CopyMode::Text;  // joined files are text unless /B says otherwise
};

struct CopyJoin {
  std::vector<CopyPart> sources;
  std::optional<CopyPart> target;     // none: onto the first source
  std::vector<std::string> switches;  // the others (Y, -Y, V), in capitals
};

// True when a COPY line joins files (a "+" between names).
bool JoinsFiles(std::string_view rest);

// /A and /B hold for the name before them and the names after, up to the
// next of them; before every name they hold for all. Nothing when the line
// is not a join (no name, or a second target).
std::optional<CopyJoin> ParseCopyJoin(std::string_view rest);

}  // namespace zeb
