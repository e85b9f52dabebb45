// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary file bytes read by DescriptorLines, as FIND, SORT and MORE read a
// file, give the lines a batch file's reader gives: the same text, line ends
// and end-of-file mark, whatever the bytes (short inputs have no line longer
// than a piece).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/shell/line_source.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= zeb::DescriptorLines::kLongestPiece) return 0;
  const int fd = ::memfd_create("lines", MFD_CLOEXEC);
  CHECK(fd >= 0);
  CHECK(::write(fd, data, size) == static_cast<ssize_t>(size));
  CHECK(::lseek(fd, 0, SEEK_SET) == 0);
  zeb::DescriptorLines read{zeb::FileDescriptor(fd)};
  zeb::TextLines expected{std::string(reinterpret_cast<const char*>(data), size)};
  for (;;) {
    const std::optional<std::string> line = read.NextLine();
    CHECK(line == expected.NextLine());
    if (!line) break;
  }
  CHECK(!read.NextLine());  // an end is for good
  return 0;
}
