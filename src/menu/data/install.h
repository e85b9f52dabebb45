// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Creates a ready installation C:\ZEB\MENU on the C: drive, and completes one
// that lost files.
#include <string>
#include <vector>

namespace zeb {

class DosDrives;

enum class InstallResult { Installed, AlreadyThere };

// Never overwrites an existing installation. The installation appears whole
// or not at all: an interrupted install leaves none, and the next one starts
// afresh. A C: folder that does not exist yet is created with it.
InstallResult InstallMenu(DosDrives& drives);

// True when an install was interrupted on this C: drive and none is there.
bool InstallInterrupted(const DosDrives& drives);

// Why the repair wrote a file of the installation again.
enum class FileDamage { Missing, Empty, TooShort };
struct RepairedFile {
  std::string dosPath;
  FileDamage damage;
};

// Completes an existing installation: each file a fresh one has that is
// missing, empty or too short to hold its first record is written whole and
// put in place atomically; a file that holds data is never written over.
// Returns what it wrote, in order.
std::vector<RepairedFile> RepairMenu(DosDrives& drives);

// True when the installation folder is there but its batch file is missing or
// empty, so that a start would have nothing to run.
bool BatchFileLost(const DosDrives& drives);

// "Wrote C:\ZEB\MENU\ZEBMENU.BAT (it was missing)"
std::string RepairLine(const RepairedFile& file);

}  // namespace zeb
