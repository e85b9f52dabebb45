// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/desktop_sources.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace zeb {

namespace fs = std::filesystem;

namespace {

// Collects desktop entry files from folders or from names given one by one, and settles which file
// owns an id. FolderEntries lists and sorts one folder, Append joins the lists in order of
// precedence, and MarkHidden runs last over the joined list. Hidden files stay in the result,
// marked with the file that took their id.
constexpr std::string_view kExtension = ".desktop";

bool IsDesktopFile(const fs::directory_entry& entry) {
  std::error_code ec;
  const std::string name = entry.path().filename().string();
  // A file named just ".desktop" does not count, and one that cannot be looked at is passed over.
  return entry.is_regular_file(ec) && name.size() > kExtension.size() && name.ends_with(kExtension);
}

// The entries below a folder, by id in byte order (the order of the folder is
// the file system's).
std::vector<DesktopFile> FolderEntries(const fs::path& folder) {
  std::vector<DesktopFile> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  // A missing folder sets ec at construction, so the loop never runs and the list is empty.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!IsDesktopFile(*it)) continue;
    std::string id = it->path().lexically_relative(folder).generic_string();
    std::replace(id.begin(), id.end(), '/', '-');
    files.push_back({std::move(id), it->path(), {}});
  }
  std::sort(files.begin(), files.end(),
            [](const DesktopFile& a, const DesktopFile& b) { return a.id < b.id; });
  return files;
}

// Marks each file whose id an earlier one already has.
std::vector<DesktopFile> MarkHidden(std::vector<DesktopFile> files) {
  std::map<std::string, fs::path> first;
  for (DesktopFile& file : files) {
    // emplace leaves an existing id alone, so a third file with the same id also points to the
    // first, not to the second.
    const auto [seen, fresh] = first.emplace(file.id, file.path);
    if (!fresh) file.hiddenBy = seen->second;
  }
  return files;
}

void Append(std::vector<DesktopFile>& to, std::vector<DesktopFile> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<DesktopFile> NamedDesktopFiles(const std::vector<std::string>& sources) {
  std::vector<DesktopFile> files;
  for (const std::string& source : sources) {
    std::error_code ec;
    const fs::file_status status = fs::status(source, ec);
    if (fs::is_directory(status)) {
      Append(files, FolderEntries(source));
    } else if (fs::is_regular_file(status)) {
      // The extension is not asked for here. Since the id is the bare file name, a/x.desktop hides
      // a later b/x.desktop.
      files.push_back({fs::path(source).filename().string(), source, {}});
    } else {
      throw std::invalid_argument(source + " is neither a desktop entry nor a folder");
    }
  }
  return MarkHidden(std::move(files));
}

std::vector<DesktopFile> InstalledDesktopFiles(const std::string& dataHome,
                                               const std::vector<std::string>& dataDirs) {
  // The user's folder must come first, since the earlier file keeps the id.
  std::vector<DesktopFile> files = FolderEntries(fs::path(dataHome) / "applications");
  for (const std::string& dir : dataDirs)
    Append(files, FolderEntries(fs::path(dir) / "applications"));
  return MarkHidden(std::move(files));
}

}  // namespace zeb
