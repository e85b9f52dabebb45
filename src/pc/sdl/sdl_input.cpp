// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/sdl_input.h"

#include "pc/input/key_table.h"
#include "pc/pages.h"
#include "pc/power_off.h"

namespace zeb {
namespace {

// Turns SDL events into calls on the emulated PC's mouse and keyboard. Handle picks the method by
// event type, and mouse events bring the modifiers and, except for the wheel, the position up to
// date before they act. One keystroke can arrive twice, as a key event and as text, so Key and
// Text divide the keys between them and each drops what the other delivers. No state is kept here
// between events.
int ButtonBit(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

// Types the text of the clipboard or, on X11, of the primary selection.
enum class Selection { Clipboard, Primary };
void PasteFrom(Selection selection, KeyboardDevice& keyboard) {
  char* text =
      selection == Selection::Clipboard ? SDL_GetClipboardText() : SDL_GetPrimarySelectionText();
  if (text == nullptr) return;
  keyboard.Paste(text);
  SDL_free(text);
}

// Shift+Insert and Ctrl+Shift+V paste, as in terminal windows.
bool IsPasteKey(SDL_Scancode key, std::uint8_t modifiers) {
  const bool shift = modifiers & mod::kShift, ctrl = modifiers & mod::kCtrl;
  return (key == SDL_SCANCODE_INSERT && shift && !ctrl) || (key == SDL_SCANCODE_V && shift && ctrl);
}

}  // namespace

// Left and right stay apart because Text treats the two Alt keys differently. Lock states are
// dropped, which is why Key reads KMOD_NUM from the event itself.
std::uint8_t PcModifiers(Uint16 sdl) {
  std::uint8_t bits = 0;
  if (sdl & KMOD_LCTRL) bits |= mod::kLeftCtrl;
  if (sdl & KMOD_LSHIFT) bits |= mod::kLeftShift;
  if (sdl & KMOD_LALT) bits |= mod::kLeftAlt;
  if (sdl & KMOD_LGUI) bits |= mod::kLeftGui;
  if (sdl & KMOD_RCTRL) bits |= mod::kRightCtrl;
  if (sdl & KMOD_RSHIFT) bits |= mod::kRightShift;
  if (sdl & KMOD_RALT) bits |= mod::kRightAlt;
  if (sdl & KMOD_RGUI) bits |= mod::kRightGui;
  return bits;
}

// The keyboard's modifiers go with every mouse event: Shift held with the
// mouse selects text on the terminal.
void SdlInput::Pointer(const ViewRect& view, int windowX, int windowY, MouseDevice& mouse) {
  const PagePoint point = PagePointAt(view, windowX, windowY);
  mouse.HoldModifiers(PcModifiers(static_cast<Uint16>(SDL_GetModState())));
  mouse.MoveTo(point.x, point.y);
}

void SdlInput::Wheel(const SDL_MouseWheelEvent& event, MouseDevice& mouse) {
  // A flipped wheel reports its steps with the sign reversed, so -1 becomes 1 and both directions
  // settings scroll the PC alike.
  const int steps = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  mouse.HoldModifiers(PcModifiers(static_cast<Uint16>(SDL_GetModState())));
  mouse.Wheel(steps);
}

void SdlInput::Button(const SDL_MouseButtonEvent& event, const ViewRect& view, Pc& pc) {
  if (event.button == SDL_BUTTON_MIDDLE && event.state == SDL_PRESSED) {
    PasteFrom(Selection::Primary, pc.Keyboard());
    return;
  }
  const int bit = ButtonBit(event.button);
  if (bit == 0) return;
  MouseDevice& mouse = pc.Mouse();
  // Moves the mouse first, so the press or release lands where this event happened even if no
  // motion event came before it.
  Pointer(view, event.x, event.y, mouse);
  if (event.state == SDL_PRESSED) {
    mouse.Press(bit);
  } else {
    mouse.Release(bit);
  }
}

// SDL's scancodes are USB HID usages, the key table's host codes.
void SdlInput::Key(const SDL_KeyboardEvent& event, Pc& pc) {
  const std::uint8_t modifiers = PcModifiers(event.keysym.mod);
  // Tested before the key table, so a paste key does not also reach the PC as a keystroke. A held
  // one pastes again at each repeat.
  if (IsPasteKey(event.keysym.scancode, modifiers)) {
    PasteFrom(Selection::Clipboard, pc.Keyboard());
    return;
  }
  const KeyRow* row = KeyRowForUsage(event.keysym.scancode);
  if (row == nullptr) return;
  HostKey key{row, modifiers, {}};
  KeyboardDevice& keyboard = pc.Keyboard();
  // A pointer key goes to the keyboard as it is. For the others the keypad is looked at before
  // text: a key that Num Lock turns into a cursor key has its row replaced and is pressed here,
  // while one that types a character is left to the text event, or it would be entered twice.
  if (!keyboard.IsPointerKey(key)) {
    const NumLock numLock = (event.keysym.mod & KMOD_NUM) ? NumLock::On : NumLock::Off;
    if (const KeyRow* cursorKey = KeypadCursorKey(*row, numLock)) {
      key.row = cursorKey;
    } else if (ArrivesAsText(*row, modifiers)) {
      return;
    }
  }
  keyboard.Press(key, event.repeat ? KeyPhase::Repeat : KeyPhase::Press);
}

// Typed text, with the host's keyboard layout applied. With Ctrl or the left
// Alt held the key event has delivered the key already.
void SdlInput::Text(const SDL_TextInputEvent& event, Pc& pc) {
  const std::uint8_t modifiers = PcModifiers(static_cast<Uint16>(SDL_GetModState()));
  // The right Alt is not in this test, so characters a layout puts on it are still typed.
  if (modifiers & (mod::kCtrl | mod::kLeftAlt)) return;
  pc.Keyboard().TypeText(event.text, modifiers);
}

void SdlInput::Handle(const SDL_Event& event, const ViewRect& view, Pc& pc) {
  switch (event.type) {
    case SDL_QUIT:
      throw PowerOff{};
    case SDL_MOUSEMOTION:
      Pointer(view, event.motion.x, event.motion.y, pc.Mouse());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Button(event.button, view, pc);
      break;
    case SDL_MOUSEWHEEL:
      Wheel(event.wheel, pc.Mouse());
      break;
    case SDL_KEYDOWN:
      Key(event.key, pc);
      break;
    case SDL_TEXTINPUT:
      Text(event.text, pc);
      break;
    default:
      break;
  }
}

}  // namespace zeb
