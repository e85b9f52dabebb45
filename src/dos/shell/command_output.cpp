// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/command_output.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "dos/drives/dos_error.h"

namespace zeb {

namespace {

constexpr int kTabStop = 8;

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowHostError(std::error_code(errno, std::generic_category()), "output");
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace

void PageOutput::Write(std::string_view text, LineEnd end) {
  for (std::size_t tab; (tab = text.find('\t')) != std::string_view::npos;) {
    pc_.PrintText(text.substr(0, tab));
    const int column = pc_.CursorColumn() - 1;  // from 0
    pc_.PrintText(std::string(static_cast<std::size_t>(kTabStop - column % kTabStop), ' '));
    text.remove_prefix(tab + 1);
  }
  pc_.PrintText(text, end);
}

void DescriptorOutput::Write(std::string_view text, LineEnd end) {
  if (end == LineEnd::Yes) {
    WriteAll(fd_, std::string(text) + "\r\n");
  } else {
    WriteAll(fd_, text);
  }
}

}  // namespace zeb
