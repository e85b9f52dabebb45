// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The driver's arrow as the host's own pointer over the window, made at the
// window's scale when first needed and again when the scale changes.
#include <SDL.h>

#include "pc/render/window_view.h"

namespace zeb {

class SdlHostCursor {
 public:
  SdlHostCursor() = default;
  ~SdlHostCursor();
  SdlHostCursor(const SdlHostCursor&) = delete;
  SdlHostCursor& operator=(const SdlHostCursor&) = delete;

  // Makes the arrow for `view`'s scale unless made already; false when the
  // host has no colour pointers (the frame then draws the arrow).
  bool Ready(const ViewRect& view);
  // Shows the arrow made by Ready, or hides the pointer over the window.
  void Show();
  void Hide();
  // True until Show or Hide: the host's own pointer is over the window.
  bool HostsOwn() const { return shown_ == Shown::HostsOwn; }

 private:
  SDL_Cursor* cursor_ = nullptr;        // none: the host could not make it
  int viewWidth_ = 0, viewHeight_ = 0;  // the scale it was made (or tried) for
  enum class Shown { HostsOwn, Arrow, Nothing };
  Shown shown_ = Shown::HostsOwn;
};

}  // namespace zeb
