// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/beneath.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <deque>
#include <optional>

namespace zeb {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;  // the kernel's own limit on nested links

std::string Joined(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) {
    if (!path.empty()) path += '/';
    path += name;
  }
  return path.empty() ? "." : path;
}

Opened Failure(int error) {
  return Opened{FileDescriptor(), error};
}

constexpr int kBeneathRetries = 8;

Opened ByKernel(const DriveRoot& root, const std::vector<std::string>& names, int flags,
                mode_t mode) {
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
  how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const std::string path = Joined(names);
  // EAGAIN: a rename somewhere on the system raced the check that ".." stays
  // beneath; the kernel asks for a retry.
  long fd = -1;
  for (int attempt = 0; attempt < kBeneathRetries; ++attempt) {
    fd = ::syscall(SYS_openat2, root.fd.get(), path.c_str(), &how, sizeof how);
    if (fd >= 0 || errno != EAGAIN) break;
  }
  if (fd < 0) return Failure(errno);
  return Opened{FileDescriptor(static_cast<int>(fd)), 0};
}

std::deque<std::string> Split(const std::string& text) {
  std::deque<std::string> names;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// The names of an absolute link target below the drive root; nothing when the
// target lies elsewhere.
std::optional<std::deque<std::string>> BelowRoot(const DriveRoot& root, const fs::path& target) {
  const fs::path normal = target.lexically_normal();
  for (const fs::path& base : root.names) {
    const fs::path relative = normal.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") continue;
    return Split(relative == "." ? std::string() : relative.string());
  }
  return std::nullopt;
}

std::optional<std::string> LinkText(int folder, const std::string& name) {
  std::string text(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(folder, name.c_str(), text.data(), text.size());
  if (length < 0 || static_cast<std::size_t>(length) >= text.size()) return std::nullopt;
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// One name at a time from the root, each opened with O_NOFOLLOW; a link is read
// and its target walked in its place, ".." going back up the folders held open.
class Walk {
 public:
  explicit Walk(const DriveRoot& root) : root_(root) {}

  Opened Open(const std::vector<std::string>& names, int flags, mode_t mode) {
    std::deque<std::string> pending(names.begin(), names.end());
    while (!pending.empty()) {
      std::string name = std::move(pending.front());
      pending.pop_front();
      if (name == ".") continue;
      if (name == "..") {
        if (folders_.empty()) return Failure(EXDEV);
        folders_.pop_back();
        continue;
      }
      const bool last = pending.empty();
      FileDescriptor probe(::openat(Current(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      if (!probe.valid()) {
        if (errno != ENOENT || !last || (flags & O_CREAT) == 0) return Failure(errno);
        Opened made = OpenLast(name, flags, mode);
        if (made.error != ELOOP) return made;
        if (!Retry(name, pending)) return Failure(ELOOP);  // a link appeared meanwhile
        continue;
      }
      struct stat info {};
      if (::fstat(probe.get(), &info) != 0) return Failure(errno);
      if (S_ISLNK(info.st_mode)) {
        if (const int error = FollowLink(name, pending); error != 0) return Failure(error);
        continue;
      }
      if (!last) {
        if (!S_ISDIR(info.st_mode)) return Failure(ENOTDIR);
        folders_.push_back(std::move(probe));
        continue;
      }
      Opened opened = OpenLast(name, flags, mode);
      if (opened.error != ELOOP) return opened;
      if (!Retry(name, pending)) return Failure(ELOOP);
    }
    return OpenLast(".", flags, mode);
  }

 private:
  int Current() const { return folders_.empty() ? root_.fd.get() : folders_.back().get(); }

  Opened OpenLast(const std::string& name, int flags, mode_t mode) {
    const int fd = ::openat(Current(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return Failure(errno);
    return Opened{FileDescriptor(fd), 0};
  }

  // Puts a name back to look at again (its entry changed under the walk).
  bool Retry(std::string name, std::deque<std::string>& pending) {
    if (++hops_ > kMaxLinkHops) return false;
    pending.push_front(std::move(name));
    return true;
  }

  // Replaces the link `name` by the names of its target; 0 or an errno.
  int FollowLink(const std::string& name, std::deque<std::string>& pending) {
    if (++hops_ > kMaxLinkHops) return ELOOP;
    const std::optional<std::string> target = LinkText(Current(), name);
    if (!target) {
      // No longer a link (swapped meanwhile): look at the entry again.
      if (errno == EINVAL) pending.push_front(name);
      return errno == EINVAL ? 0 : ELOOP;
    }
    std::deque<std::string> names;
    if (!target->empty() && target->front() == '/') {
      std::optional<std::deque<std::string>> below = BelowRoot(root_, *target);
      if (!below) return EXDEV;
      folders_.clear();
      names = std::move(*below);
    } else {
      names = Split(*target);
    }
    pending.insert(pending.begin(), names.begin(), names.end());
    return 0;
  }

  const DriveRoot& root_;
  std::vector<FileDescriptor> folders_;  // below the root, innermost last
  int hops_ = 0;
};

}  // namespace

DriveRoot OpenDriveRoot(const fs::path& folder) {
  DriveRoot root;
  root.fd = FileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!root.fd.valid()) return root;
  const int error = errno;
  root.names.push_back(fs::absolute(folder).lexically_normal());
  std::error_code ec;
  if (fs::path canonical = fs::canonical(folder, ec); !ec) root.names.push_back(canonical);
  errno = error;
  return root;
}

Opened OpenBeneath(const DriveRoot& root, const std::vector<std::string>& names, int flags,
                   mode_t mode, Resolver resolver) {
  if (!root.fd.valid()) return Failure(ENOENT);
  if (resolver == Resolver::Kernel) {
    Opened opened = ByKernel(root, names, flags, mode);
    // EXDEV also stands for an absolute link, which may lead back inside.
    // EAGAIN left after the retries: the walk resolves without that race.
    const bool walk = opened.error == ENOSYS || opened.error == EXDEV || opened.error == E2BIG ||
                      opened.error == EPERM || opened.error == EAGAIN;
    if (!walk) return opened;
  }
  return Walk(root).Open(names, flags, mode);
}

}  // namespace zeb

namespace zeb {

std::optional<std::vector<std::string>> FolderNames(int folder) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return std::nullopt;
  }
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int error = errno;
  ::closedir(listing);
  errno = error;
  if (error != 0) return std::nullopt;
  return names;
}

}  // namespace zeb
