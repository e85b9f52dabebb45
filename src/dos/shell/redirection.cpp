// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/redirection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "dos/drives/dos_error.h"

namespace zeb {

namespace {

std::string_view OpenMessage(const DosError& error) {
  switch (error.number()) {
    case err::kPermissionDenied:
    case err::kPathFileAccessError:
      return "Access denied";
    case err::kDeviceUnavailable:
      return "Invalid drive specification";
    default:
      return "File not found";
  }
}

// O_DIRECTORY makes the open fail on anything but a folder. Any failure counts as "no folder",
// also a folder that exists but cannot be opened.
bool IsFolder(const DosDrives& drives, std::string_view dosPath) {
  try {
    drives.Open(dosPath, O_RDONLY | O_DIRECTORY);
    return true;
  } catch (const DosError&) {
    return false;
  }
}

// "C:\BACKUP\" -> "C:\BACKUP"; the root ("\", "C:\") and "C:" stay.
std::string_view FolderPath(std::string_view folder) {
  if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') &&
      folder[folder.size() - 2] != ':') {
    folder.remove_suffix(1);
  }
  return folder;
}

// Opened for both directions, as NUL may be an input or an output: reads meet the end of the file
// at once and writes vanish.
FileDescriptor NullFile() {
  FileDescriptor fd(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (!fd.valid()) ThrowHostError(std::error_code(errno, std::generic_category()), "/dev/null");
  return fd;
}

OpenedStream Failed(std::string message) {
  return OpenedStream{std::nullopt, std::move(message)};
}

OpenedStream OpenFile(FileDescriptor fd) {
  return OpenedStream{Stream{StreamKind::File, std::move(fd)}, {}};
}

// A device as a stream, or DOS's device error for one the host has not got.
OpenedStream DeviceStream(DosDevice device, std::string_view direction, Printer printer) {
  switch (device) {
    case DosDevice::Nul:
    case DosDevice::Clock:
      return OpenFile(NullFile());
    case DosDevice::Con:
      return OpenedStream{Stream{StreamKind::Console, {}}, {}};
    case DosDevice::Prn:
    case DosDevice::Lpt1:
    case DosDevice::Lpt2:
    case DosDevice::Lpt3:
      // `direction` is compared here and printed in the message below, so it has to be exactly
      // "writing" or "reading". A printer that is read from, or that the host lacks, falls through
      // to the device error.
      if (direction == "writing" && printer == Printer::Available) {
        return OpenedStream{Stream{StreamKind::Printer, TemporaryFile()}, {}};
      }
      break;
    default:
      break;
  }
  const std::string kind = direction == "writing" ? "Write" : "Read";
  return Failed(kind + " fault error " + std::string(direction) + " device " +
                std::string(DeviceName(device)));
}

}  // namespace

std::string DeviceFolderProblem(const DosDrives& drives, std::string_view dosPath) {
  const std::string_view folder = DeviceFolder(dosPath);
  if (folder.empty() || IsFolder(drives, FolderPath(folder))) return "";
  // Reached only when the folder could not be opened; this just picks the message. A drive letter
  // that is not mapped blames the drive, anything else the folder.
  if (folder.size() >= 2 && folder[1] == ':' &&
      !drives.IsMapped(static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0]))))) {
    return "Invalid drive specification";
  }
  return "File not found";
}

bool DeviceExists(const DosDrives& drives, std::string_view dosPath) {
  return DeviceNamed(dosPath) && DeviceFolderProblem(drives, dosPath).empty();
}

OpenedStream OpenOutput(const DosDrives& drives, const OutputRedirection& target, Printer printer) {
  try {
    // Devices are tested before files, so a name such as C:\BACKUP\NUL never creates a file of
    // that name.
    if (const std::optional<DosDevice> device = DeviceNamed(target.name)) {
      if (std::string problem = DeviceFolderProblem(drives, target.name); !problem.empty()) {
        return Failed(std::move(problem));
      }
      return DeviceStream(*device, "writing", printer);
    }
    // A folder is never written, not even emptied.
    if (IsFolder(drives, target.name)) return Failed("Access denied");
    // O_TRUNC empties the file at the open, before the command has run; O_APPEND puts each write
    // at the end. Either way a missing file is created.
    const int mode = target.mode == OutputMode::Append ? O_APPEND : O_TRUNC;
    return OpenFile(drives.Open(target.name, O_WRONLY | O_CREAT | mode, 0644));
  } catch (const DosError& error) {
    return Failed(std::string(OpenMessage(error)));
  }
}

OpenedStream OpenInput(const DosDrives& drives, std::string_view name) {
  try {
    if (const std::optional<DosDevice> device = DeviceNamed(name)) {
      if (std::string problem = DeviceFolderProblem(drives, name); !problem.empty()) {
        return Failed(std::move(problem));
      }
      // The printer argument makes no difference when reading: PRN as an input gives the read
      // fault in any case.
      return DeviceStream(*device, "reading", Printer::Missing);
    }
    // Needed because a folder can be opened read-only too; without this check it would pass for an
    // input.
    if (!drives.IsFile(name)) return Failed("File not found");
    // Opened without blocking, so a pipe swapped in for the file cannot hang
    // the PC; the program then reads it as usual.
    FileDescriptor fd = drives.Open(name, O_RDONLY | O_NONBLOCK);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return OpenFile(std::move(fd));
  } catch (const DosError& error) {
    return Failed(std::string(OpenMessage(error)));
  }
}

// Open for reading and writing, since one command fills the file and the next reads it through the
// same descriptor.
FileDescriptor TemporaryFile() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  // O_TMPFILE takes the folder, not a file name, and the file has no directory entry. Not every
  // file system supports it, hence the second way below.
  FileDescriptor fd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd.valid()) return fd;
  // Where the file system has no unnamed files: a named one, removed at once.
  std::string pattern = (folder / "zebpipe.XXXXXX").string();
  // mkostemp writes the name it chose over the X's in `pattern`, which is the name then unlinked.
  // The open descriptor keeps the file alive until it is closed.
  FileDescriptor named(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!named.valid()) ThrowHostError(std::error_code(errno, std::generic_category()), pattern);
  ::unlink(pattern.c_str());
  return named;
}

}  // namespace zeb
