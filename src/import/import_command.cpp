// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/import_command.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "dos/drives/dos_error.h"
#include "dos/drives/drive_lock.h"
#include "import/app_batch.h"
#include "import/application.h"
#include "import/desktop_sources.h"
#include "import/import_plan.h"
#include "import/import_write.h"
#include "import/menu_name.h"
#include "import/own_entry.h"
#include "menu/data/entries.h"
#include "menu/data/menu_files.h"
#include "menu/data/menu_queries.h"
#include "menu/data/record_file.h"
#include "pc/cp437.h"

namespace zeb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDefaultGroupName = "Applications";
constexpr std::size_t kNameWidth = 21;

// A reason to stop, for standard error; nothing has been written.
class ImportStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A stored name in quotes, as the terminal shows text (UTF-8).
std::string Quoted(const std::string& cp437) {
  std::string shown;
  for (const char c : Trimmed(cp437)) shown += Cp437ToUtf8(static_cast<unsigned char>(c));
  return "\"" + shown + "\"";
}

void MapDrives(const ImportOptions& options, DosDrives& drives) {
  const fs::path c = options.driveC ? fs::path(*options.driveC) : DefaultCFolder();
  std::error_code ec;
  if (fs::is_directory(c, ec)) drives.Map('C', c);
  // Only a file that is not there is no installation; any other failure to
  // look (too many open files) is reported as itself.
  const bool installed = drives.IsMapped('C') && [&] {
    try {
      drives.Resolve(kGroupFilePath, PathUse::Existing);
      return true;
    } catch (const DosError& error) {
      if (error.number() != err::kPathNotFound) throw;
      return false;
    }
  }();
  if (!installed) {
    throw ImportStop("drive C: (" + c.string() + ") holds no installation C:\\ZEB\\MENU; " +
                     "`zebmenu install --drive C=" + c.string() + "` creates one");
  }
  if (options.driveD) {
    if (!fs::is_directory(*options.driveD, ec)) {
      throw std::invalid_argument("--drive D=" + *options.driveD + " names no folder");
    }
    drives.Map('D', *options.driveD);
  }
}

// The entries, judged, in the order of their names in the list.
std::vector<std::pair<std::string, Judgement>> JudgeAll(const std::vector<DesktopFile>& files,
                                                        const ImportEnvironment& env,
                                                        const DosDrives& drives) {
  std::vector<std::pair<std::string, Judgement>> judged;
  for (const DesktopFile& file : files)
    judged.emplace_back(file.id, WithoutOwnEntry(file, JudgeDesktopFile(file, env, drives)));
  const auto sortName = [](const std::pair<std::string, Judgement>& item) {
    const Application* app = std::get_if<Application>(&item.second);
    std::string name = app ? app->name : std::string("\x7f") + item.first;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return name;
  };
  std::stable_sort(judged.begin(), judged.end(),
                   [&](const auto& a, const auto& b) { return sortName(a) < sortName(b); });
  return judged;
}

struct Chosen {
  ImportTarget target;
  bool sameNameExists = false;  // a group in use already has the new group's name
};

Chosen ChooseTarget(const ImportOptions& options, DosDrives& drives) {
  RecordFile groups;
  groups.Open(drives, kGroupFilePath, kGroupSlot);
  if (options.group) {
    const GroupEntry entry{groups.Read(*options.group)};
    if (!entry.InUse()) {
      throw ImportStop("group " + std::to_string(*options.group) +
                       " is not in use; make a new one with --new-group NAME");
    }
    return {{*options.group, entry.Name(), false}, false};
  }
  const std::string name =
      PadRight(MenuName(options.newGroupName.value_or(std::string(kDefaultGroupName))), kNameWidth);
  if (Trimmed(name).empty()) throw std::invalid_argument("--new-group needs a name");
  for (int group = 1; group <= kGroupCount; ++group) {
    const GroupEntry entry{groups.Read(group)};
    if (entry.InUse() && PadRight(entry.Name(), kNameWidth) == name) {
      return {{group, name, false}, true};
    }
  }
  const std::optional<int> free = LowestFreeGroup(groups);
  if (!free) {
    throw ImportStop("no free group for " + Quoted(name) +
                     ": every group is in use; add to one with --group N");
  }
  return {{*free, name, true}, false};
}

std::string Where(const PlannedLine& line) {
  if (line.batchName.empty()) return "command " + line.app.command;
  return std::string(kAppsDirectory) + "\\" + line.batchName + ".BAT";
}

void Report(const ImportPlan& plan, WriteMode mode, std::ostream& out) {
  const bool dry = mode == WriteMode::DryRun;
  const std::string group =
      "group " + std::to_string(plan.target.group) + " " + Quoted(plan.target.name);
  if (!plan.target.isNew) {
    out << "into " << group << "\n";
  } else if (plan.Added() == 0) {
    out << "nothing to add: no new " << group << "\n";
  } else {
    out << (dry ? "would make new " : "new ") << group << "\n";
  }
  if (plan.leftoverLines > 0) {
    out << "  (its program file still holds " << plan.leftoverLines
        << " programs of a deleted group; they stay)\n";
  }
  for (const PlanItem& item : plan.items) {
    if (item.add) {
      out << (dry ? "would add " : "added ") << item.id << ": line " << item.add->line << " "
          << Quoted(item.add->app.name) << ", " << Where(*item.add) << "\n";
    } else {
      out << (dry ? "would skip " : "skipped ") << item.id << ": " << item.skipReason << "\n";
    }
  }
  out << plan.Added() << (dry ? " would be added, " : " added, ") << plan.Skipped()
      << (dry ? " skipped; dry run, nothing written\n" : " skipped\n");
}

// How long an import waits for a PC that writes the records.
constexpr std::chrono::seconds kLockWait{5};
constexpr std::chrono::milliseconds kLockPoll{50};

// The installation's writing lock, held from the first record read to the
// last one written, so that no PC picks the same free group or line
// meanwhile. A PC holds it while its menu is open (the menu picks a free
// record before the user types what goes in it); one that runs a program,
// or shows the prompt, does not. A PC makes the lock file when it starts:
// without one, none runs, and the import writes nothing that is not asked
// for. Without locks on this file system the import goes on unguarded,
// which is said.
std::optional<DriveLock> LockForWriting(const DosDrives& drives, std::ostream& err) {
  std::optional<DriveLock> lock;
  if (!drives.IsFile(kLockFilePath)) return lock;
  try {
    lock.emplace(drives, kLockFilePath);
    const auto end = std::chrono::steady_clock::now() + kLockWait;
    if (lock->Hold(LockRange::Writing, [end] {
          std::this_thread::sleep_for(kLockPoll);
          return std::chrono::steady_clock::now() < end;
        })) {
      return lock;
    }
  } catch (const std::system_error& error) {
    err << "zebmenu import: " << kLockFilePath << " cannot be locked (" << error.what()
        << "); a PC on this drive is not waited for\n";
    return std::nullopt;
  }
  const std::string c = drives.HostFolder('C')->string();
  if (lock->HeldElsewhere(LockRange::Running)) {
    throw ImportStop("the menu is open in the PC on C: (" + c +
                     ") and may write the same records; start a program from it or leave it "
                     "for DOS, then import again");
  }
  throw ImportStop("another import into C: (" + c + ") is still writing");
}

int Import(const ImportOptions& options, const ImportEnvironment& env, std::ostream& out,
           std::ostream& err) {
  DosDrives drives;
  MapDrives(options, drives);
  std::optional<DriveLock> lock;
  if (options.mode == WriteMode::Write) lock = LockForWriting(drives, err);
  const std::vector<DesktopFile> files = options.sources.empty()
                                             ? InstalledDesktopFiles(env.dataHome, env.dataDirs)
                                             : NamedDesktopFiles(options.sources);
  const Chosen chosen = ChooseTarget(options, drives);
  ImportPlan plan = PlanImport(drives, chosen.target, JudgeAll(files, env, drives));
  if (chosen.sameNameExists && plan.Added() > 0) {
    throw ImportStop("group " + std::to_string(chosen.target.group) + " is already named " +
                     Quoted(chosen.target.name) + "; add to it with --group " +
                     std::to_string(chosen.target.group));
  }
  // A new group with nothing to put in it is not made.
  if (options.mode == WriteMode::Write && plan.Added() > 0) WriteImport(drives, plan);
  Report(plan, options.mode, out);
  if (plan.full) {
    err << "zebmenu import: no free line in group " << plan.target.group << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunImport(const std::vector<std::string>& args, const ImportEnvironment& env, std::ostream& out,
              std::ostream& err) {
  try {
    const ImportOptions options = ParseImportOptions(args);
    if (options.help) {
      out << kImportUsage;
      return 0;
    }
    return Import(options, env, out, err);
  } catch (const std::invalid_argument& error) {
    err << "zebmenu import: " << error.what() << "\n";
    return 2;
  } catch (const ImportStop& error) {
    err << "zebmenu import: " << error.what() << "; nothing written\n";
    return 1;
  } catch (const std::exception& error) {
    err << "zebmenu import: " << error.what() << "; nothing written\n";
    return 1;
  }
}

}  // namespace zeb
