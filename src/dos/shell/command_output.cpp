// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/command_output.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "dos/drives/dos_error.h"

namespace zeb {

namespace {

// Sends command output to the page with its tabs expanded, or to a file descriptor through a
// buffer. The buffer is written once it holds kPiece bytes, on Flush, and at destruction.
constexpr int kTabStop = 8;
// What a file output holds before it writes.
constexpr std::size_t kPiece = 65536;

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    // A signal cut in before anything was written, so the same bytes are tried again.
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowHostError(std::error_code(errno, std::generic_category()), "output");
    // write may take only part of the bytes; the loop sends the rest.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace

void PageOutput::Write(std::string_view text, LineEnd end) {
  for (std::size_t tab; (tab = text.find('\t')) != std::string_view::npos;) {
    pc_.PrintText(text.substr(0, tab));
    const int column = pc_.CursorColumn() - 1;  // from 0
    // From column 3 this prints 5 blanks, from column 8 a full 8.
    pc_.PrintText(std::string(static_cast<std::size_t>(kTabStop - column % kTabStop), ' '));
    text.remove_prefix(tab + 1);
  }
  pc_.PrintText(text, end);
}

DescriptorOutput::~DescriptorOutput() {
  try {
    Flush();
  } catch (const DosError&) {
    // Reported where the command's output was flushed; nothing to add here.
  }
}

void DescriptorOutput::Write(std::string_view text, LineEnd end) {
  held_ += text;
  if (end == LineEnd::Yes) held_ += "\r\n";
  if (held_.size() >= kPiece) Flush();
}

void DescriptorOutput::Flush() {
  // Emptied before writing, so that after a failed write the destructor does not send the same
  // bytes again.
  const std::string held = std::move(held_);
  held_.clear();
  WriteAll(fd_, held);
}

}  // namespace zeb
