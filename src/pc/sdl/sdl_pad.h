// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Game controllers through SDL's game-controller interface, as the PC's
// pointing device (see pad_pointer.h). Controllers present at the start and
// plugged in later are opened as SDL reports them, so a new one works at once.
#include <SDL.h>

#include <memory>
#include <vector>

#include "pc/input/pad_pointer.h"

namespace zeb {

// SDL would read the controllers at every event pump and, with one open,
// wait for events by polling a thousand times a second. The pad reads them
// itself instead, once per idle pass: the window sleeps on the display alone
// and, while a controller is open, wakes only as often as kPadPollSeconds.
inline constexpr double kPadPollSeconds = 0.02;
// How often an idle pass looks for a controller while none is open.
inline constexpr double kPlugLookSeconds = 0.25;

class SdlPad {
 public:
  SdlPad();  // starts SDL's game-controller subsystem, if it can
  ~SdlPad();
  SdlPad(const SdlPad&) = delete;
  SdlPad& operator=(const SdlPad&) = delete;

  // Reads the controllers (and looks for ones plugged in or pulled out): their
  // events join SDL's queue.
  void Update();
  // True while a controller is open: its input wakes no sleeper, so the
  // window sleeps no longer than kPadPollSeconds.
  bool Connected() const { return !controllers_.empty(); }
  // Takes the controller events; others are left alone.
  void Handle(const SDL_Event& event, Pc& pc);
  // At every idle point: the stick and a held d-pad move on.
  void Tick(Pc& pc) { pointer_.Tick(pc, Now()); }
  // True while the pointer moves by itself, so the window must not sleep long.
  bool Moving() const { return pointer_.Moving(); }

 private:
  struct CloseController {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
  };
  using Controller = std::unique_ptr<SDL_GameController, CloseController>;

  static double Now() { return static_cast<double>(SDL_GetTicks64()) / 1000; }
  void Added(int deviceIndex);
  void Removed(SDL_JoystickID instance, Pc& pc);

  bool started_ = false;
  double lastLook_ = -kPlugLookSeconds;  // when Update last read the controllers
  std::vector<Controller> controllers_;
  PadPointer pointer_;
};

}  // namespace zeb
