#include "pc/sdl/sdl_input.h"

#include <algorithm>
#include <optional>
#include <string>

#include "pc/dumps.h"
#include "pc/pages.h"
#include "pc/power_off.h"

namespace zeb {
namespace {

std::string Extended(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

// A key that types no text, as ReadKey returns it.
std::optional<std::string> KeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return "\t";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_LEFT:
      return Extended(75);
    case SDLK_RIGHT:
      return Extended(77);
    case SDLK_UP:
      return Extended(72);
    case SDLK_DOWN:
      return Extended(80);
    case SDLK_HOME:
      return Extended(71);
    case SDLK_END:
      return Extended(79);
    case SDLK_PAGEUP:
      return Extended(73);
    case SDLK_PAGEDOWN:
      return Extended(81);
    case SDLK_DELETE:
      return Extended(83);
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return Extended(59 + (key - SDLK_F1));
  return std::nullopt;
}

int ButtonBit(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

}  // namespace

void SdlInput::Pointer(const ViewRect& view, int windowX, int windowY, InputState& input) {
  const PagePoint point = PagePointAt(view, windowX, windowY);
  input.pointerX = point.x;
  input.pointerY = point.y;
}

// A press and its release between two polls would be missed by the held
// state alone; the press is then kept for exactly one poll.
void SdlInput::Button(const SDL_MouseButtonEvent& event, const ViewRect& view, InputState& input) {
  const int bit = ButtonBit(event.button);
  if (bit == 0) return;
  Pointer(view, event.x, event.y, input);
  if (event.state == SDL_PRESSED) {
    input.heldButtons |= bit;
    pollsAtPress_ = input.mousePolls;
    return;
  }
  if (input.mousePolls == pollsAtPress_ && !input.clickButtons)
    input.clickButtons = input.heldButtons;
  input.heldButtons &= ~bit;
}

void SdlInput::Handle(const SDL_Event& event, const ViewRect& view, InputState& input) {
  switch (event.type) {
    case SDL_QUIT:
      throw PowerOff{};
    case SDL_MOUSEMOTION:
      Pointer(view, event.motion.x, event.motion.y, input);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Button(event.button, view, input);
      break;
    case SDL_KEYDOWN:
      if (auto key = KeyFor(event.key.keysym.sym)) input.keys.push_back(*key);
      break;
    case SDL_TEXTINPUT:
      for (char character : Utf8ToCp437(event.text.text)) input.keys.emplace_back(1, character);
      break;
    default:
      break;
  }
}

}  // namespace zeb
