// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the file commands say when a drive refuses them.
#include <string>
#include <string_view>

#include "dos/drives/dos_error.h"

namespace zeb {

// What a file command says when a file cannot be read, written or made;
// `otherwise` for a file or path that is not there.
std::string_view FileMessage(const DosError& error, std::string_view otherwise = "File not found");

// What COPY says when it cannot create its target.
std::string_view TargetMessage(const DosError& error);

// "        2 file(s) copied"
std::string CopiedSummary(int copied);

}  // namespace zeb
