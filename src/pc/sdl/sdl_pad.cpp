// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/sdl_pad.h"

#include <algorithm>
#include <optional>

namespace zeb {
namespace {

std::optional<PadButton> PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    default:
      return std::nullopt;
  }
}

// SDL's axis range, -32768 .. 32767, as -1 .. 1.
double AxisValue(Sint16 value) {
  return std::clamp(value / 32767.0, -1.0, 1.0);
}

// The controllers are read by Update, not at every event pump.
bool StartControllers() {
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

}  // namespace

SdlPad::SdlPad() : started_(StartControllers()) {}

void SdlPad::Update() {
  if (!started_) return;
  // With none open, reading is only looking for one plugged in: a few times a
  // second is soon enough, where a moving mouse makes a hundred passes.
  const double now = Now();
  if (controllers_.empty() && now < lastLook_ + kPlugLookSeconds) return;
  lastLook_ = now;
  SDL_GameControllerUpdate();
}

SdlPad::~SdlPad() {
  controllers_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPad::Added(int deviceIndex) {
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
    controllers_.emplace_back(controller);
  }
}

// A controller pulled out while in use lets go of what it held.
void SdlPad::Removed(SDL_JoystickID instance, Pc& pc) {
  pointer_.LetGo(pc, Now());
  std::erase_if(controllers_, [instance](const Controller& controller) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get())) == instance;
  });
}

void SdlPad::Handle(const SDL_Event& event, Pc& pc) {
  const double now = Now();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Added(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Removed(event.cdevice.which, pc);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const std::optional<PadButton> button = PadButtonOf(event.cbutton.button)) {
        pointer_.Button(pc, *button,
                        event.cbutton.state == SDL_PRESSED ? ButtonPhase::Down : ButtonPhase::Up,
                        now);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pointer_.Axis(pc, PadAxis::LeftX, AxisValue(event.caxis.value), now);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        pointer_.Axis(pc, PadAxis::LeftY, AxisValue(event.caxis.value), now);
      }
      break;
    default:
      break;
  }
}

}  // namespace zeb
