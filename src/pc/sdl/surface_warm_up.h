// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A fresh window surface is some 5 MB of memory no page of which exists yet:
// the first frame written into it would take a page fault for every 4 KB.
// Short-lived threads make the pages present while the PC boots (the kernel
// does it faster on a few at once); the first present shares what is left of
// that work and writes pixels only after.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace zeb {

class SurfaceWarmUp {
 public:
  SurfaceWarmUp(void* pixels, std::size_t bytes);  // starts
  ~SurfaceWarmUp() { Finish(); }
  SurfaceWarmUp(const SurfaceWarmUp&) = delete;
  SurfaceWarmUp& operator=(const SurfaceWarmUp&) = delete;

  // Takes on chunks still to do, then waits for the threads: every page is
  // present when it returns.
  void Finish();

 private:
  void TakeChunks();

  static constexpr std::size_t kChunkBytes = 256 * 1024;
  static constexpr unsigned kMostHelpers = 3;  // more gain nothing: they wait on each other
  std::uint8_t* pixels_;
  std::size_t bytes_;
  std::atomic<std::size_t> nextChunk_{0};
  std::vector<std::thread> helpers_;  // last: they start on the members above
};

// Makes the pages of [pixels, pixels + bytes) present, their contents
// unchanged: in one call where the kernel can, else one write a page.
void MakePagesPresent(void* pixels, std::size_t bytes);

}  // namespace zeb
