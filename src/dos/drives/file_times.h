// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The date and time DOS writes on the files and folders it makes: the PC's
// clock, not the host's, so that DIR lists them with the date DOS was set to.
#include <ctime>
#include <string>

namespace zeb {

// Sets the written and read time of the open file `fd`; a failure leaves the
// host's own stamp, which is no reason to fail the command that wrote it.
void StampWritten(int fd, std::time_t when);
// The same for the entry `name` of the open folder `folderFd`, not following
// a link at that name.
void StampWrittenAt(int folderFd, const std::string& name, std::time_t when);

}  // namespace zeb
