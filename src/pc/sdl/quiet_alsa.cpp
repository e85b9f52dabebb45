// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/quiet_alsa.h"

#include <dlfcn.h>

namespace zeb {
namespace {

// ALSA's snd_lib_error_handler_t.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetHandler = int (*)(ErrorHandler);

void Silent(const char*, int, const char*, int, const char*, ...) {}

void Install(void* library, ErrorHandler handler) {
  // A library without this symbol keeps its handler unchanged.
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
    set(handler);
  }
}

}  // namespace

// The handle is held for the guard's life, which keeps the library loaded and the installed
// handler in force until the destructor.
QuietAlsa::QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
  if (library_) Install(library_, Silent);
}

QuietAlsa::~QuietAlsa() {
  if (!library_) return;
  // This must precede dlclose, since the setter is looked up through the handle.
  Install(library_, nullptr);  // ALSA's own handler again
  dlclose(library_);
}

}  // namespace zeb
