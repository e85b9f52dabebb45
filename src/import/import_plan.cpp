#include "import/import_plan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "dos/drives/dos_error.h"
#include "import/app_batch.h"
#include "menu/data/entries.h"
#include "menu/data/record_file.h"

namespace zeb {

namespace {

constexpr std::size_t kFieldWidth = 21;

std::string TrimEnd(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool PrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool FitsField(std::string_view text) {
  return text.size() <= kFieldWidth && PrintableAscii(text) && TrimEnd(std::string(text)) == text;
}

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// What identifies a line that starts its program directly.
std::string LineKey(std::string_view drive, std::string_view directory, std::string_view command) {
  return UpperCase(TrimEnd(std::string(drive))) + "\\" + TrimEnd(std::string(directory)) + "|" +
         TrimEnd(std::string(command));
}

// A file of the drive read whole; "" when it cannot be.
std::string DriveText(const DosDrives& drives, const std::string& dosPath) {
  std::string text;
  try {
    const FileDescriptor file = drives.Open(dosPath, O_RDONLY | O_NONBLOCK);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(file.get(), buffer, sizeof buffer)) > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
  } catch (const DosError&) {
  }
  return text;
}

// The group's lines: free ones, and what those in use start.
struct GroupLines {
  std::vector<int> free;
  std::set<std::string> ids, keys;
  int inUse = 0;
};

GroupLines ReadGroupLines(DosDrives& drives, int group) {
  GroupLines lines;
  // Read only: a missing program file is fifteen free lines, and stays missing.
  const std::string path = ProgramFileName(group, WithPath::Yes);
  const bool exists = drives.IsFile(path);
  RecordFile records;
  if (exists) records.Open(drives, path, kProgramSlot);
  for (int line = 1; line <= kLinesPerGroup; ++line) {
    const ProgramEntry entry{exists ? records.Read(line) : std::string()};
    if (!entry.InUse()) {
      lines.free.push_back(line);
      continue;
    }
    ++lines.inUse;
    lines.keys.insert(LineKey(entry.Drive(), entry.Directory(), entry.Command()));
    if (UpperCase(TrimEnd(entry.Directory())) != kAppsDirectoryField) continue;
    const std::string command = TrimEnd(entry.Command());
    if (command.empty() || command.find_first_of(" \\/") != std::string::npos) continue;
    const std::string stem =
        UpperCase(command).ends_with(".BAT") ? command.substr(0, command.size() - 4) : command;
    const std::string batch = std::string(kAppsDirectory) + "\\" + stem + ".BAT";
    if (!drives.IsFile(batch)) continue;
    if (std::optional<std::string> id = RecordedId(DriveText(drives, batch))) lines.ids.insert(*id);
  }
  return lines;
}

// What the menu holds already: the target group first, then every other group
// in use in the order of the group file, so a line found in more than one is
// reported in the target group.
std::vector<std::pair<int, GroupLines>> MenuLines(DosDrives& drives, int target) {
  std::vector<std::pair<int, GroupLines>> menu;
  menu.emplace_back(target, ReadGroupLines(drives, target));
  RecordFile groups;
  groups.Open(drives, kGroupFilePath, kGroupSlot);
  for (int group = 1; group <= kGroupCount; ++group) {
    if (group != target && GroupEntry{groups.Read(group)}.InUse()) {
      menu.emplace_back(group, ReadGroupLines(drives, group));
    }
  }
  return menu;
}

// The names of the batch files C:\ZEB\APPS holds, in capitals, without ".BAT".
std::set<std::string> TakenBatchNames(const DosDrives& drives) {
  std::set<std::string> taken;
  FolderListing listing;
  try {
    listing = drives.List(kAppsDirectory);
  } catch (const DosError&) {
    return taken;
  }
  for (const FolderEntry& entry : listing.entries) {
    std::string name = UpperCase(entry.name);
    taken.insert(name.ends_with(".BAT") ? name.substr(0, name.size() - 4) : name);
  }
  return taken;
}

}  // namespace

std::string RecordCommand(const Application& app) {
  // The command line has its percent signs doubled already (ProgramLine),
  // for the menu's batch file as for the import's own.
  return app.command;
}

int ImportPlan::Added() const {
  return static_cast<int>(std::count_if(items.begin(), items.end(),
                                        [](const PlanItem& item) { return item.add.has_value(); }));
}

int ImportPlan::Skipped() const {
  return static_cast<int>(items.size()) - Added();
}

bool CommandFitsRecord(const Application& app) {
  return app.drive == 'C' && FitsField(RecordCommand(app)) && FitsField(app.directory);
}

ImportPlan PlanImport(DosDrives& drives, const ImportTarget& target,
                      const std::vector<std::pair<std::string, Judgement>>& judged) {
  ImportPlan plan;
  plan.target = target;
  std::vector<std::pair<int, GroupLines>> menu = MenuLines(drives, target.group);
  GroupLines& lines = menu.front().second;
  if (target.isNew) plan.leftoverLines = lines.inUse;
  std::set<std::string> taken = TakenBatchNames(drives);
  std::size_t nextFree = 0;
  for (const auto& [id, judgement] : judged) {
    PlanItem item{id, std::nullopt, ""};
    if (const Skipped* skipped = std::get_if<Skipped>(&judgement)) {
      item.skipReason = skipped->reason;
      plan.items.push_back(std::move(item));
      continue;
    }
    const Application& app = std::get<Application>(judgement);
    const bool direct = CommandFitsRecord(app);
    const std::string key = LineKey("C:", app.directory, RecordCommand(app));
    const auto found = std::find_if(menu.begin(), menu.end(), [&](const auto& group) {
      return group.second.ids.contains(EncodedId(app.id)) ||
             (direct && group.second.keys.contains(key));
    });
    if (found != menu.end()) {
      item.skipReason = "already in group " + std::to_string(found->first);
    } else if (nextFree == lines.free.size()) {
      item.skipReason = "no room";
      plan.full = true;
    } else {
      PlannedLine planned{app, lines.free[nextFree++], "", ""};
      if (direct) {
        lines.keys.insert(key);
        planned.record = NewProgramText(app.name, "C:", app.directory, RecordCommand(app), "");
      } else {
        planned.batchName = BatchName(app.program, taken);
        taken.insert(planned.batchName);
        planned.record = NewProgramText(app.name, "C:", kAppsDirectoryField, planned.batchName, "");
      }
      lines.ids.insert(EncodedId(app.id));
      item.add = std::move(planned);
    }
    plan.items.push_back(std::move(item));
  }
  return plan;
}

}  // namespace zeb
