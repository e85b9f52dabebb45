// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/sdl_host_cursor.h"

#include "pc/render/mouse_cursor.h"

namespace zeb {

SdlHostCursor::~SdlHostCursor() {
  if (cursor_) SDL_FreeCursor(cursor_);
}

bool SdlHostCursor::Ready(const ViewRect& view) {
  if (view.width == viewWidth_ && view.height == viewHeight_) return cursor_ != nullptr;
  CursorImage image = ArrowImage(view);
  SDL_Surface* surface = image.argb.empty() ? nullptr
                                            : SDL_CreateRGBSurfaceWithFormatFrom(
                                                  image.argb.data(), image.width, image.height, 32,
                                                  image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Cursor* made = surface ? SDL_CreateColorCursor(surface, 0, 0) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  // The new arrow is set before the old one goes: SDL falls back to its
  // default pointer when the current one is freed.
  if (made && shown_ == Shown::Arrow) SDL_SetCursor(made);
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = made;
  viewWidth_ = view.width;
  viewHeight_ = view.height;
  if (!made) Hide();
  return made != nullptr;
}

void SdlHostCursor::Show() {
  if (shown_ == Shown::Arrow || !cursor_) return;
  SDL_SetCursor(cursor_);
  SDL_ShowCursor(SDL_ENABLE);
  shown_ = Shown::Arrow;
}

void SdlHostCursor::Hide() {
  if (shown_ == Shown::Nothing) return;
  SDL_ShowCursor(SDL_DISABLE);
  shown_ = Shown::Nothing;
}

}  // namespace zeb
