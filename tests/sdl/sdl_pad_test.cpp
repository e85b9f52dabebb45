// SPDX-License-Identifier: GPL-2.0-or-later
// Game controllers through SDL: one plugged in after the pad started is
// opened at once, its stick and buttons reach the PC's mouse, and pulling it
// out lets go of the stick. SDL's virtual controller stands in for a real one.
#include "pc/sdl/sdl_pad.h"

#include <gtest/gtest.h>

#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/pc.h"

namespace zeb {
namespace {

class VirtualController {
 public:
  VirtualController() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_LEFTX) | (1u << SDL_CONTROLLER_AXIS_LEFTY);
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_A) | (1u << SDL_CONTROLLER_BUTTON_B);
    desc.name = "test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
  }
  ~VirtualController() { Unplug(); }
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  bool Plugged() const { return joystick_ != nullptr; }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    SDL_JoystickUpdate();
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    SDL_JoystickUpdate();
  }
  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST(SdlPadTest, AControllerPluggedInLaterMovesAndClicksAtOnce) {
  HeadlessBackend backend;
  EventLog log;
  Pc pc(backend, log);
  pc.SetGraphicsMode();
  SdlPad pad;  // no controller yet
  const auto pump = [&] {
    pad.Update();  // as the window does at each idle pass
    SDL_Event event;
    while (SDL_PollEvent(&event)) pad.Handle(event, pc);
  };
  pump();

  VirtualController controller;
  ASSERT_TRUE(controller.Plugged()) << SDL_GetError();
  pump();  // SDL reports it added: the pad opens it

  controller.Button(SDL_CONTROLLER_BUTTON_A, true);
  pump();
  EXPECT_EQ(pc.PollMouse().buttons, 1);
  controller.Button(SDL_CONTROLLER_BUTTON_A, false);
  controller.Button(SDL_CONTROLLER_BUTTON_B, true);
  pump();
  EXPECT_EQ(pc.PollMouse().buttons, 2);

  const int startX = pc.MousePosition().x;
  controller.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pump();
  EXPECT_TRUE(pad.Moving());
  for (int i = 0; i < 20 && pc.MousePosition().x == startX; ++i) {
    SDL_Delay(10);
    pad.Tick(pc);
  }
  EXPECT_GT(pc.MousePosition().x, startX) << "the deflected stick moves the pointer right";

  controller.Unplug();
  pump();
  EXPECT_FALSE(pad.Moving()) << "a pad pulled out lets go of its stick";
  const int stopped = pc.MousePosition().x;
  SDL_Delay(20);
  pad.Tick(pc);
  EXPECT_EQ(pc.MousePosition().x, stopped);
}

}  // namespace
}  // namespace zeb
