// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/wayland_canvas.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace zeb {
namespace {

// Buffers the compositor still reads are not written; more than this many
// never are: a compositor holding them all is waited for.
constexpr std::size_t kMostBuffers = 4;
// A buffer behind by more rectangles than these is copied whole.
constexpr std::size_t kMostStaleRects = 32;
constexpr int kBytesPerPixel = 4;  // XRGB8888, which every compositor takes

// One shared-memory buffer and what it lacks of the picture.
struct Buffer {
  wl_buffer* buffer = nullptr;
  void* pixels = MAP_FAILED;
  std::size_t bytes = 0;
  // Set by Show once the buffer is committed and cleared by Released. While it is set, FreeBuffer
  // passes the buffer over.
  bool busy = false;     // attached, not yet released by the compositor
  bool allStale = true;  // never written, or behind by too much
  // Rectangles shown through other buffers since this one was last written. Show copies them from
  // the surface before this buffer goes out again.
  std::vector<SDL_Rect> stale;

  // The null and MAP_FAILED defaults let a buffer that MakeBuffer gave up on halfway be cleaned up
  // here too.
  ~Buffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (pixels != MAP_FAILED) munmap(pixels, bytes);
  }
};

// Runs while the canvas's own queue is dispatched, as FreeBuffer does, so a release is noticed
// there and not at the moment it arrives.
void Released(void* data, wl_buffer*) {
  static_cast<Buffer*>(data)->busy = false;
}
constexpr wl_buffer_listener kBufferListener{Released};

}  // namespace

struct WaylandCanvas::State {
  SDL_Window* window = nullptr;
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;  // SDL's
  wl_event_queue* queue = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  // Held by pointer because each listener keeps its Buffer's address, which must not move when the
  // vector grows.
  std::vector<std::unique_ptr<Buffer>> buffers;
  SDL_Surface* pixels = nullptr;  // what the window draws into

  // The objects attached to the queue go before the queue itself. The window, display and surface
  // belong to SDL and are left alone.
  ~State() {
    buffers.clear();
    if (pixels) SDL_FreeSurface(pixels);
    if (shm) wl_shm_destroy(shm);
    if (registry) wl_registry_destroy(registry);
    if (queue) wl_event_queue_destroy(queue);
  }

  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t) {
    auto* state = static_cast<State*>(data);
    if (std::string_view(interface) == wl_shm_interface.name && !state->shm) {
      state->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
  }
  static void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

  std::unique_ptr<Buffer> MakeBuffer() const {
    auto made = std::make_unique<Buffer>();
    // Rows are packed without padding: a 640x480 window gives a pitch of 2560 and 1,228,800 bytes.
    const int pitch = pixels->w * kBytesPerPixel;
    made->bytes = static_cast<std::size_t>(pitch) * pixels->h;
    const int fd = memfd_create("zebmenu-window", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, static_cast<off_t>(made->bytes)) == 0) {
      made->pixels = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    // A failed ftruncate leaves MAP_FAILED as well, so no pool is made over a file that is too
    // short.
    if (made->pixels != MAP_FAILED) {
      wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(made->bytes));
      made->buffer =
          wl_shm_pool_create_buffer(pool, 0, pixels->w, pixels->h, pitch, WL_SHM_FORMAT_XRGB8888);
      wl_shm_pool_destroy(pool);  // the buffer keeps it
    }
    // The mapping stays valid without the descriptor, and libwayland duplicates it when queueing
    // the pool request, so it can be closed at once.
    close(fd);
    if (!made->buffer) return nullptr;
    wl_buffer_add_listener(made->buffer, &kBufferListener, made.get());
    return made;
  }

  // A buffer the compositor has let go of, made when there is none.
  Buffer* FreeBuffer() {
    // When every buffer is busy and no more may be made, or making one fails, the round trip gives
    // the compositor time to send releases, and the second pass looks again.
    for (int attempt = 0; attempt < 2; ++attempt) {
      wl_display_dispatch_queue_pending(display, queue);  // releases read already
      for (auto& buffer : buffers) {
        if (!buffer->busy) return buffer.get();
      }
      if (buffers.size() < kMostBuffers) {
        if (auto made = MakeBuffer()) return buffers.emplace_back(std::move(made)).get();
      }
      wl_display_roundtrip_queue(display, queue);
    }
    return nullptr;
  }

  // The two pitches may differ, so rows are copied one by one. Nothing is clipped: `rect` must lie
  // inside the surface.
  void Copy(Buffer& buffer, const SDL_Rect& rect) const {
    const int pitch = pixels->w * kBytesPerPixel;
    const auto* from = static_cast<const std::uint8_t*>(pixels->pixels);
    auto* to = static_cast<std::uint8_t*>(buffer.pixels);
    const std::size_t width = static_cast<std::size_t>(rect.w) * kBytesPerPixel;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      std::memcpy(to + y * pitch + rect.x * kBytesPerPixel,
                  from + y * pixels->pitch + rect.x * kBytesPerPixel, width);
    }
  }
};

std::unique_ptr<WaylandCanvas> WaylandCanvas::For(SDL_Window* window) {
#if !defined(SDL_VIDEO_DRIVER_WAYLAND)
  (void)window;
  return nullptr;
#else
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
  auto state = std::make_unique<State>();
  state->window = window;
  state->display = info.info.wl.display;
  state->surface = info.info.wl.surface;
  // A queue of its own: SDL dispatches the display's default queue.
  state->queue = wl_display_create_queue(state->display);
  // Creating the registry through a wrapper puts it on the private queue from the start, so SDL
  // cannot dispatch its events first. Objects made from it, down to the buffers, inherit that
  // queue, which is how releases reach FreeBuffer.
  wl_display* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(state->display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), state->queue);
  state->registry = wl_display_get_registry(wrapped);
  wl_proxy_wrapper_destroy(wrapped);
  static constexpr wl_registry_listener kRegistryListener{State::Global, State::GlobalRemoved};
  wl_registry_add_listener(state->registry, &kRegistryListener, state.get());
  // Global runs inside this call, so shm is either bound or not on offer once it returns.
  wl_display_roundtrip_queue(state->display, state->queue);
  if (!state->shm) return nullptr;
  return std::unique_ptr<WaylandCanvas>(new WaylandCanvas(std::move(state)));
#endif
}

WaylandCanvas::WaylandCanvas(std::unique_ptr<State> state) : state_(std::move(state)) {}
WaylandCanvas::~WaylandCanvas() = default;

SDL_Surface* WaylandCanvas::Surface() {
  State& state = *state_;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(state.window, &width, &height);
  if (width <= 0 || height <= 0) return nullptr;
  // The same surface is returned until the size changes; then it is freed, so a caller must not
  // keep the pointer across calls.
  if (state.pixels && state.pixels->w == width && state.pixels->h == height) return state.pixels;
  state.buffers.clear();  // of the old size
  if (state.pixels) SDL_FreeSurface(state.pixels);
  // SDL's RGB888 is 32 bits a pixel with the top byte unused, the same layout as XRGB8888, so Copy
  // needs no conversion.
  state.pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  return state.pixels;
}

void WaylandCanvas::Show(std::span<const SDL_Rect> rects) {
  State& state = *state_;
  if (!state.pixels) return;
  Buffer* buffer = state.FreeBuffer();
  if (!buffer) return;
  const SDL_Rect all{0, 0, state.pixels->w, state.pixels->h};
  const bool whole = rects.empty() || buffer->allStale;
  if (whole) {
    state.Copy(*buffer, all);
  } else {
    // Both loops read the current surface, so overlapping rectangles do no harm and old ones
    // receive today's pixels.
    for (const SDL_Rect& rect : buffer->stale) state.Copy(*buffer, rect);
    for (const SDL_Rect& rect : rects) state.Copy(*buffer, rect);
  }
  buffer->allStale = false;
  buffer->stale.clear();
  // The other buffers now lack these rectangles. With 30 already noted, 3 more would make 33, over
  // the limit of 32, so that buffer is marked for a whole copy instead.
  for (auto& other : state.buffers) {
    if (other.get() == buffer || other->allStale) continue;
    if (rects.empty() || other->stale.size() + rects.size() > kMostStaleRects) {
      other->allStale = true;
      other->stale.clear();
    } else {
      other->stale.insert(other->stale.end(), rects.begin(), rects.end());
    }
  }
  wl_surface_attach(state.surface, buffer->buffer, 0, 0);
  // Damage is relative to what the window last showed, not to this buffer's old contents, so the
  // stale rectangles copied above need no marking.
  if (rects.empty()) {
    wl_surface_damage(state.surface, 0, 0, all.w, all.h);
  } else {
    for (const SDL_Rect& rect : rects)
      wl_surface_damage(state.surface, rect.x, rect.y, rect.w, rect.h);
  }
  wl_surface_commit(state.surface);
  buffer->busy = true;
  wl_display_flush(state.display);
}

}  // namespace zeb
