// SPDX-License-Identifier: GPL-2.0-or-later
// The warm-up makes every page of a fresh surface present and leaves what is
// in it as it was.
#include "pc/sdl/surface_warm_up.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace zeb {
namespace {

// How many pages of the mapping at `start` are in memory.
std::size_t PresentPages(void* start, std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> present((bytes + page - 1) / page);
  if (mincore(start, bytes, present.data()) != 0) return 0;
  std::size_t count = 0;
  for (unsigned char flags : present) count += flags & 1;
  return count;
}

TEST(SurfaceWarmUpTest, EveryPageIsPresentAfterwardsAndNoByteChanged) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t pages = 1200;  // about a 1280 x 960 surface
  const std::size_t bytes = pages * page;
  void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapping, MAP_FAILED);
  auto* pixels = static_cast<std::uint8_t*>(mapping);
  // A few pages already hold pixels; the rest were never touched.
  for (std::size_t at = 0; at < bytes; at += 97 * page) pixels[at + 5] = 0xA5;
  ASSERT_LT(PresentPages(mapping, bytes), pages / 10);

  // Not page-aligned at either end, as a surface inside a larger block.
  { SurfaceWarmUp warmUp(pixels + 3, bytes - 7); }  // finishes as it goes
  EXPECT_EQ(PresentPages(mapping, bytes), pages);
  std::size_t changed = 0;
  for (std::size_t at = 0; at < bytes; ++at) {
    const std::uint8_t expected = (at % (97 * page) == 5) ? 0xA5 : 0;
    changed += pixels[at] != expected;
  }
  EXPECT_EQ(changed, 0u);
  munmap(mapping, bytes);
}

}  // namespace
}  // namespace zeb
