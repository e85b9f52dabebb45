// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// DELTREE's removal of a folder and all it holds.
#include <string>

namespace zeb {

// Removes the entry `name` of the open folder `parent` and, when it is a
// folder, all it holds first. Below `parent` every name is taken one at a
// time relative to the folder that holds it and links are removed, never
// followed: nothing outside the entry is touched, whatever the folders hold.
// Throws DosError (what could not be removed stays).
void RemoveTree(int parent, const std::string& name);

}  // namespace zeb
