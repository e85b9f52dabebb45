#pragma once
// A fresh window surface is some 5 MB of memory no page of which exists yet:
// the first frame written into it would take a page fault for every 4 KB. A
// short-lived thread makes the pages present while the PC boots; the first
// present shares what is left of that work and writes pixels only after.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace zeb {

class SurfaceWarmUp {
 public:
  SurfaceWarmUp(void* pixels, std::size_t bytes);  // starts
  ~SurfaceWarmUp() { Finish(); }
  SurfaceWarmUp(const SurfaceWarmUp&) = delete;
  SurfaceWarmUp& operator=(const SurfaceWarmUp&) = delete;

  // Takes on chunks still to do, then waits for the thread: every page is
  // present when it returns.
  void Finish();

 private:
  void TakeChunks();

  static constexpr std::size_t kChunkBytes = 256 * 1024;
  std::uint8_t* pixels_;
  std::size_t bytes_;
  std::atomic<std::size_t> nextChunk_{0};
  std::thread thread_;  // last: it starts on the members above
};

// Makes the pages of [pixels, pixels + bytes) present, their contents
// unchanged: in one call where the kernel can, else one write a page.
void MakePagesPresent(void* pixels, std::size_t bytes);

}  // namespace zeb
