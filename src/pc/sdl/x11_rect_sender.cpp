// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/x11_rect_sender.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace zeb {

namespace {
// More pixels than this at once go through SDL's shared memory: copied into
// requests they would cost more than the round trip saved.
constexpr long kMostPixels = 64 * 1024;
}  // namespace

struct X11RectSender::State {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XImage* image = nullptr;  // over the surface's pixels, not owning them

  ~State() {
    DropImage();
    if (gc) XFreeGC(display, gc);
  }

  void DropImage() {
    if (!image) return;
    image->data = nullptr;  // SDL's
    XDestroyImage(image);
    image = nullptr;
  }

  // An image over `surface`'s pixels, made again when the surface changes.
  XImage* ImageOf(SDL_Surface* surface) {
    auto* pixels = static_cast<char*>(surface->pixels);
    if (image && image->data == pixels && image->width == surface->w &&
        image->height == surface->h && image->bytes_per_line == surface->pitch)
      return image;
    DropImage();
    image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, pixels,
                         static_cast<unsigned>(surface->w), static_cast<unsigned>(surface->h), 32,
                         surface->pitch);
    if (image && image->bits_per_pixel != 32) DropImage();
    return image;
  }
};

std::unique_ptr<X11RectSender> X11RectSender::For(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto state = std::make_unique<State>();
  state->display = info.info.x11.display;
  state->window = info.info.x11.window;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(state->display, state->window, &attributes)) return nullptr;
  // SDL's framebuffer is in the window's visual; only 24-bit colour in
  // 32-bit pixels is taken here (see ImageOf).
  if (attributes.depth != 24) return nullptr;
  state->visual = attributes.visual;
  state->depth = attributes.depth;
  state->gc = XCreateGC(state->display, state->window, 0, nullptr);
  if (!state->gc) return nullptr;
  return std::unique_ptr<X11RectSender>(new X11RectSender(std::move(state)));
#else
  (void)window;
  return nullptr;
#endif
}

X11RectSender::X11RectSender(std::unique_ptr<State> state) : state_(std::move(state)) {}
X11RectSender::~X11RectSender() = default;

bool X11RectSender::Send(SDL_Surface* surface, std::span<const SDL_Rect> rects) {
  if (rects.empty() || surface->format->BytesPerPixel != 4) return false;
  long pixels = 0;
  for (const SDL_Rect& rect : rects) pixels += static_cast<long>(rect.w) * rect.h;
  if (pixels > kMostPixels) return false;
  XImage* image = state_->ImageOf(surface);
  if (!image) return false;
  for (const SDL_Rect& rect : rects) {
    XPutImage(state_->display, state_->window, state_->gc, image, rect.x, rect.y, rect.x, rect.y,
              static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
  }
  XFlush(state_->display);
  return true;
}

}  // namespace zeb
