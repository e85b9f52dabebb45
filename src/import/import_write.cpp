// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/import_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <system_error>

#include "dos/drives/dos_error.h"
#include "import/app_batch.h"
#include "menu/data/entries.h"
#include "menu/data/record_file.h"

namespace zeb {

namespace {

// Steps that take back what was written, run in reverse unless committed.
class UndoLog {
 public:
  UndoLog() = default;
  UndoLog(const UndoLog&) = delete;
  UndoLog& operator=(const UndoLog&) = delete;
  ~UndoLog() {
    if (committed_) return;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      try {
        (*step)();
      } catch (...) {
        // Undo what can be undone; the first failure is what the caller reports.
      }
    }
  }
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Commit() { committed_ = true; }

 private:
  std::vector<std::function<void()>> steps_;
  bool committed_ = false;
};

[[noreturn]] void ThrowErrno(const std::string& what) {
  ThrowHostError(std::error_code(errno, std::generic_category()), what);
}

// Removes an entry of the drive (a folder only while empty), whatever a link
// of that name would lead to.
void RemoveEntry(const DosDrives& drives, const std::string& dosPath, int flags) {
  const DriveEntry entry = drives.OpenEntry(dosPath, PathUse::Existing);
  ::unlinkat(entry.folder.get(), entry.name.c_str(), flags);
}

// The batch file's content is written under this name beside it and renamed
// into place, so the file is there whole or not at all.
constexpr std::string_view kScratchExtension = ".$$$";

// Writes a file beneath the drive whole: on the disk under a scratch name,
// then renamed over `dosPath` (replacing one that is there).
void WriteWhole(const DosDrives& drives, const std::string& dosPath, const std::string& content) {
  const std::string scratch =
      dosPath.substr(0, dosPath.rfind('.')) + std::string(kScratchExtension);
  {
    const FileDescriptor file = drives.Open(scratch, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::size_t done = 0;
    while (done < content.size()) {
      const ssize_t wrote = ::write(file.get(), content.data() + done, content.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) break;
      done += static_cast<std::size_t>(wrote);
    }
    if (done != content.size() || ::fsync(file.get()) != 0) {
      const int error = errno;
      RemoveEntry(drives, scratch, 0);
      errno = error;
      ThrowErrno("Cannot write " + dosPath);
    }
  }
  const DriveEntry from = drives.OpenEntry(scratch, PathUse::Existing);
  const DriveEntry to = drives.OpenEntry(dosPath, PathUse::Create);
  if (::renameat(from.folder.get(), from.name.c_str(), to.folder.get(), to.name.c_str()) != 0) {
    const int error = errno;
    RemoveEntry(drives, scratch, 0);
    errno = error;
    ThrowErrno("Cannot write " + dosPath);
  }
  ::fsync(to.folder.get());
}

// The whole content of a file of the drive.
std::string ReadWhole(const DosDrives& drives, const std::string& dosPath) {
  const FileDescriptor file = drives.Open(dosPath, O_RDONLY | O_NONBLOCK);
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(file.get(), buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  if (got < 0) ThrowErrno("Cannot read " + dosPath);
  return text;
}

void MakeAppsFolder(const DosDrives& drives, UndoLog& undo) {
  const DriveEntry entry = drives.OpenEntry(kAppsDirectory, PathUse::Create);
  if (entry.exists) return;
  if (::mkdirat(entry.folder.get(), entry.name.c_str(), 0755) != 0) {
    ThrowErrno("Cannot create " + std::string(kAppsDirectory));
  }
  undo.Add([&drives] { RemoveEntry(drives, std::string(kAppsDirectory), AT_REMOVEDIR); });
}

void WriteBatchFiles(const DosDrives& drives, const ImportPlan& plan, UndoLog& undo) {
  bool any = false;
  for (const PlanItem& item : plan.items) any = any || (item.add && !item.add->batchName.empty());
  if (!any) return;
  MakeAppsFolder(drives, undo);
  for (const PlanItem& item : plan.items) {
    if (!item.add || item.add->batchName.empty()) continue;
    const std::string dosPath = std::string(kAppsDirectory) + "\\" + item.add->batchName + ".BAT";
    // One an unfinished import made for this application is written anew.
    if (item.add->batchExists) {
      undo.Add([&drives, dosPath, old = ReadWhole(drives, dosPath)] {
        WriteWhole(drives, dosPath, old);
      });
    }
    WriteWhole(drives, dosPath, BatchContent(item.add->app));
    if (!item.add->batchExists) undo.Add([&drives, dosPath] { RemoveEntry(drives, dosPath, 0); });
  }
}

}  // namespace

void WriteImport(DosDrives& drives, const ImportPlan& plan) {
  // Declared before the log, whose steps write to them while it unwinds.
  RecordFile programs, groups;
  UndoLog undo;
  WriteBatchFiles(drives, plan, undo);

  const std::string programPath = ProgramFileName(plan.target.group, WithPath::Yes);
  const bool hadProgramFile = drives.IsFile(programPath);
  programs.Open(drives, programPath, kProgramSlot);
  if (!hadProgramFile) undo.Add([&drives, programPath] { RemoveEntry(drives, programPath, 0); });
  for (const PlanItem& item : plan.items) {
    if (!item.add) continue;
    const int line = item.add->line;
    undo.Add([&programs, line, old = programs.Read(line)] { programs.Write(line, old); });
    programs.Write(line, item.add->record);
  }

  groups.Open(drives, kGroupFilePath, kGroupSlot);
  if (plan.target.isNew) {
    const int group = plan.target.group;
    undo.Add([&groups, group, old = groups.Read(group)] { groups.Write(group, old); });
    groups.Write(group, NewGroupText(plan.target.name));
  }
  // Every record is in the file once written; closing adds nothing to undo.
  undo.Commit();
  programs.Close();
  groups.Close();
}

}  // namespace zeb
