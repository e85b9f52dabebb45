#include "import/import_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <system_error>

#include "dos/dos_error.h"
#include "import/app_batch.h"
#include "menu/data/entries.h"
#include "menu/data/record_file.h"

namespace zeb {

namespace fs = std::filesystem;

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

// A new file, never one that exists nor through a symbolic link, on the disk
// before the call returns.
void CreateFile(const fs::path& path, const std::string& content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno("Cannot create " + path.string());
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t wrote = ::write(fd, content.data() + done, content.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  const int error = errno;
  const bool synced = done == content.size() && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !synced) {
    errno = synced ? errno : error;
    std::error_code ignored;
    fs::remove(path, ignored);
    ThrowErrno("Cannot write " + path.string());
  }
}

void MakeAppsFolder(const DosDrives& drives, UndoLog& undo) {
  const fs::path folder = drives.Resolve(kAppsDirectory, PathUse::Create);
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(folder, ec))) return;
  if (!fs::create_directory(folder, ec) || ec) {
    ThrowHostError(ec ? ec : std::make_error_code(std::errc::file_exists),
                   "Cannot create " + folder.string());
  }
  undo.Add([folder] {
    std::error_code ignored;
    fs::remove(folder, ignored);  // only while empty
  });
}

void WriteBatchFiles(const DosDrives& drives, const ImportPlan& plan, UndoLog& undo) {
  bool any = false;
  for (const PlanItem& item : plan.items) any = any || (item.add && !item.add->batchName.empty());
  if (!any) return;
  MakeAppsFolder(drives, undo);
  for (const PlanItem& item : plan.items) {
    if (!item.add || item.add->batchName.empty()) continue;
    const fs::path path = drives.Resolve(
        std::string(kAppsDirectory) + "\\" + item.add->batchName + ".BAT", PathUse::Create);
    CreateFile(path, BatchContent(item.add->app));
    undo.Add([path] {
      std::error_code ignored;
      fs::remove(path, ignored);
    });
  }
}

bool Exists(const DosDrives& drives, const std::string& dosPath) {
  try {
    drives.Resolve(dosPath, PathUse::Existing);
    return true;
  } catch (const DosError&) {
    return false;
  }
}

}  // namespace

void WriteImport(DosDrives& drives, const ImportPlan& plan) {
  // Declared before the log, whose steps write to them while it unwinds.
  RecordFile programs, groups;
  UndoLog undo;
  WriteBatchFiles(drives, plan, undo);

  const std::string programPath = ProgramFileName(plan.target.group, WithPath::Yes);
  const bool hadProgramFile = Exists(drives, programPath);
  programs.Open(drives, programPath, kProgramSlot);
  if (!hadProgramFile) {
    undo.Add([path = drives.Resolve(programPath, PathUse::Existing)] {
      std::error_code ignored;
      fs::remove(path, ignored);
    });
  }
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
