// SPDX-License-Identifier: GPL-2.0-or-later
// The window module's one export: opens the SDL window backend.
#include <string_view>

#include "pc/host/window_module.h"
#include "pc/sdl/sdl_backend.h"

extern "C" __attribute__((visibility("default"))) zeb::Backend* zeb_open_window_v2(
    const zeb::WindowOptions& options, std::string& error) {
  return zeb::SdlBackend::Create(options, error).release();
}

// The loader names the entry by this constant; the two must agree.
static_assert(std::string_view(zeb::kOpenWindowSymbol) == "zeb_open_window_v2");
