// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/surface_warm_up.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

// Linux 5.14 and later; older kernels refuse it with EINVAL.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace zeb {

void MakePagesPresent(void* pixels, std::size_t bytes) {
  if (pixels == nullptr || bytes == 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(pixels);
  // madvise takes whole pages: the pages the range begins and ends in count.
  const std::uintptr_t first = start / page * page;
  const std::uintptr_t end = (start + bytes + page - 1) / page * page;
  if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return;
  // Rewriting a byte with its own value faults its page in and changes nothing.
  volatile auto* bytesOf = static_cast<volatile std::uint8_t*>(pixels);
  for (std::size_t at = 0; at < bytes; at += page) bytesOf[at] = bytesOf[at];
  bytesOf[bytes - 1] = bytesOf[bytes - 1];
}

SurfaceWarmUp::SurfaceWarmUp(void* pixels, std::size_t bytes)
    : pixels_(static_cast<std::uint8_t*>(pixels)), bytes_(bytes) {
  // One core stays for the PC's boot.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const unsigned helpers = std::min(kMostHelpers, cores - 1);
  try {
    for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { TakeChunks(); });
  } catch (const std::system_error&) {
    // No thread to be had: Finish does the rest of the work itself.
  }
}

// Each chunk is taken by one of the threads, whichever asks first.
void SurfaceWarmUp::TakeChunks() {
  for (;;) {
    const std::size_t offset = nextChunk_.fetch_add(1) * kChunkBytes;
    if (offset >= bytes_) return;
    MakePagesPresent(pixels_ + offset, std::min(kChunkBytes, bytes_ - offset));
  }
}

void SurfaceWarmUp::Finish() {
  TakeChunks();
  for (std::thread& helper : helpers_) {
    if (helper.joinable()) helper.join();
  }
}

}  // namespace zeb
