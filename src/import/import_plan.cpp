// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/import_plan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>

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

// The group's lines: free ones, and what those in use start (with the line).
struct GroupLines {
  std::vector<int> free;
  std::map<std::string, int> ids, keys;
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
    lines.keys.emplace(LineKey(entry.Drive(), entry.Directory(), entry.Command()), line);
    if (UpperCase(TrimEnd(entry.Directory())) != kAppsDirectoryField) continue;
    const std::string command = TrimEnd(entry.Command());
    if (command.empty() || command.find_first_of(" \\/") != std::string::npos) continue;
    const std::string stem =
        UpperCase(command).ends_with(".BAT") ? command.substr(0, command.size() - 4) : command;
    const std::string batch = std::string(kAppsDirectory) + "\\" + stem + ".BAT";
    if (!drives.IsFile(batch)) continue;
    if (std::optional<std::string> id = RecordedId(DriveText(drives, batch))) {
      lines.ids.emplace(*id, line);
    }
  }
  return lines;
}

// What the menu holds already, in the groups in use only: the target group
// first (when it is in use), then every other one in the order of the group
// file, so a line found in more than one is reported in the target group.
std::vector<std::pair<int, GroupLines>> MenuLines(DosDrives& drives, const ImportTarget& target) {
  std::vector<std::pair<int, GroupLines>> menu;
  if (!target.isNew) menu.emplace_back(target.group, ReadGroupLines(drives, target.group));
  RecordFile groups;
  groups.Open(drives, kGroupFilePath, kGroupSlot);
  for (int group = 1; group <= kGroupCount; ++group) {
    if (group != target.group && GroupEntry{groups.Read(group)}.InUse()) {
      menu.emplace_back(group, ReadGroupLines(drives, group));
    }
  }
  return menu;
}

// The batch files C:\ZEB\APPS holds by the (encoded) desktop id they record:
// their names in capitals without ".BAT".
std::map<std::string, std::string> BatchFilesById(const DosDrives& drives) {
  std::map<std::string, std::string> byId;
  FolderListing listing;
  try {
    listing = drives.List(kAppsDirectory);
  } catch (const DosError&) {
    return byId;
  }
  for (const FolderEntry& entry : listing.entries) {
    const std::string name = UpperCase(entry.name);
    if (entry.folder || !name.ends_with(".BAT")) continue;
    const std::string text = DriveText(drives, std::string(kAppsDirectory) + "\\" + entry.name);
    if (std::optional<std::string> id = RecordedId(text)) {
      byId.emplace(*id, name.substr(0, name.size() - 4));
    }
  }
  return byId;
}

// Takes a line out of the left-over lines.
void ForgetLine(GroupLines& lines, int line) {
  std::erase_if(lines.ids, [line](const auto& entry) { return entry.second == line; });
  std::erase_if(lines.keys, [line](const auto& entry) { return entry.second == line; });
}

// The line of a new group's program file an application had there already.
std::optional<int> LeftoverLine(const GroupLines& leftovers, const std::string& id,
                                const std::optional<std::string>& key) {
  if (const auto found = leftovers.ids.find(id); found != leftovers.ids.end()) {
    return found->second;
  }
  if (key) {
    if (const auto found = leftovers.keys.find(*key); found != leftovers.keys.end()) {
      return found->second;
    }
  }
  return std::nullopt;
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
  std::vector<std::pair<int, GroupLines>> menu = MenuLines(drives, target);
  // A new group's lines are no group's in use: they are left over, and the
  // group holds what this import puts there.
  GroupLines leftovers = target.isNew ? ReadGroupLines(drives, target.group) : GroupLines{};
  if (target.isNew) menu.insert(menu.begin(), {target.group, GroupLines{}});
  GroupLines& lines = menu.front().second;
  const std::vector<int> free = target.isNew ? leftovers.free : lines.free;
  std::map<std::string, std::string> batchFiles = BatchFilesById(drives);
  std::set<std::string> taken = TakenBatchNames(drives);
  int retaken = 0;  // left-over lines an application takes again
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
    const std::string formerKey = LineKey("C:", app.directory, app.formerCommand);
    const bool formerDirect =
        !app.formerCommand.empty() && app.drive == 'C' && FitsField(app.formerCommand);
    const std::string encoded = EncodedId(app.id);
    const auto found = std::find_if(menu.begin(), menu.end(), [&](const auto& group) {
      const auto& keys = group.second.keys;
      return group.second.ids.contains(encoded) || (direct && keys.contains(key)) ||
             (formerDirect && keys.contains(formerKey));
    });
    const std::optional<int> again =
        target.isNew ? LeftoverLine(leftovers, encoded, direct ? std::optional(key) : std::nullopt)
                     : std::nullopt;
    if (found != menu.end()) {
      item.skipReason = "already in group " + std::to_string(found->first);
    } else if (!again && nextFree == free.size()) {
      item.skipReason = "no room";
      plan.full = true;
    } else {
      PlannedLine planned{app, again ? *again : free[nextFree++], "", "", false};
      retaken += again.has_value();
      if (direct) {
        planned.record = NewProgramText(app.name, "C:", app.directory, RecordCommand(app), "");
      } else {
        const auto made = batchFiles.find(encoded);
        planned.batchExists = made != batchFiles.end();
        planned.batchName = planned.batchExists ? made->second : BatchName(app.program, taken);
        if (planned.batchExists) batchFiles.erase(made);
        taken.insert(planned.batchName);
        planned.record = NewProgramText(app.name, "C:", kAppsDirectoryField, planned.batchName, "");
      }
      // Found in the target group from now on, so a second entry of the same
      // application is not added again; a line is never taken again twice.
      if (direct) lines.keys.emplace(key, planned.line);
      lines.ids.emplace(encoded, planned.line);
      if (again) ForgetLine(leftovers, planned.line);
      item.add = std::move(planned);
    }
    plan.items.push_back(std::move(item));
  }
  if (target.isNew) plan.leftoverLines = leftovers.inUse - retaken;
  return plan;
}

}  // namespace zeb
