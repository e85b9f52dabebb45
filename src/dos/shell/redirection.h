// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files and devices a command's input and output are redirected to,
// opened through the drives (confined, any case, DOS's messages) before the
// command runs, so a command whose redirection fails never runs.
#include <optional>
#include <string>
#include <string_view>

#include "dos/drives/dos_device.h"
#include "dos/drives/dos_drives.h"
#include "dos/drives/file_descriptor.h"
#include "dos/shell/pipeline.h"

namespace zeb {

// What a stream goes to: a file (a drive's, a temporary one, or /dev/null for
// NUL), the console (CON: the text page and the keyboard), or the printer
// (collected in a temporary file and handed to the host's print queue).
enum class StreamKind { File, Console, Printer };

struct Stream {
  StreamKind kind = StreamKind::Console;
  FileDescriptor fd;  // for File and Printer
};

// A stream, or the message DOS gave when it could not be opened.
struct OpenedStream {
  std::optional<Stream> stream;
  std::string message;
};

enum class Printer { Available, Missing };

OpenedStream OpenOutput(const DosDrives& drives, const OutputRedirection& target, Printer printer);
OpenedStream OpenInput(const DosDrives& drives, std::string_view name);

// True when `dosPath` names a device in a folder that exists (IF EXIST
// C:\BACKUP\NUL: the folder is there).
bool DeviceExists(const DosDrives& drives, std::string_view dosPath);

// A file of the host's own that has no name (gone when closed), for what one
// command of a pipeline hands the next. Throws DosError when none can be made.
FileDescriptor TemporaryFile();

// The folder of `dosPath` holds no device; "" for a device in an existing
// folder, else the message for the folder.
std::string DeviceFolderProblem(const DosDrives& drives, std::string_view dosPath);

}  // namespace zeb
