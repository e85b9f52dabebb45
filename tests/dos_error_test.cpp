// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ios>

namespace zeb {
namespace {

// Checks how host error codes become DOS error numbers: a table of errno values, a code with no
// errno behind it, and the exception that carries number and message to the caller.
struct Mapping {
  int host;
  int number;
};

TEST(ErrorNumberFor, MapsHostErrnoValuesOntoErrorNumbers) {
  const Mapping cases[] = {
      {ENOENT, 76},
      {ENOTDIR, 76},
      {ELOOP, 76},
      {EACCES, 70},
      {EPERM, 70},
      {EROFS, 70},
      {ENOSPC, 61},
      {EDQUOT, 61},
      {EFBIG, 61},
      {EMFILE, 67},
      {ENFILE, 67},
      {EIO, 57},
      {EINVAL, 64},
      {ENAMETOOLONG, 64},
      {EILSEQ, 64},
      {ENXIO, 68},
      {ENODEV, 68},
      {ENOMEDIUM, 71},
      {EBUSY, 75},
      {EISDIR, 75},
      {EEXIST, 75},
      {EBADF, 52},
      {ENOMEM, 7},
      // Anything else is a path or file access error.
      {EPIPE, 75},
      {EXDEV, 75},
  };
  for (const Mapping& c : cases) {
    EXPECT_EQ(ErrorNumberFor(std::error_code(c.host, std::generic_category())), c.number)
        << "errno " << c.host;
    // On a POSIX host the system category holds errno values too, so both categories must map
    // alike.
    EXPECT_EQ(ErrorNumberFor(std::error_code(c.host, std::system_category())), c.number)
        << "errno " << c.host << " (system category)";
  }
}

TEST(ErrorNumberFor, FailuresWithoutAnErrnoAreDeviceErrors) {
  // This code belongs to the iostream category, so its value must not be looked up as an errno.
  EXPECT_EQ(ErrorNumberFor(std::make_error_code(std::io_errc::stream)), 57);
}

TEST(ThrowHostError, ThrowsTheMappedNumberWithTheHostMessage) {
  try {
    ThrowHostError(std::error_code(ENOSPC, std::generic_category()), "Cannot write X");
    // Reached only when nothing was thrown; without it the test would pass silently.
    FAIL() << "no exception";
  } catch (const DosError& error) {
    EXPECT_EQ(error.number(), err::kDiskFull);
    EXPECT_NE(std::string(error.what()).find("Cannot write X"), std::string::npos);
  }
}

}  // namespace
}  // namespace zeb
