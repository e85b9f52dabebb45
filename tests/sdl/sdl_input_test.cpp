// SPDX-License-Identifier: GPL-2.0-or-later
// The window's events as the PC gets them, fed as made-up SDL events on SDL's
// dummy video driver (its clipboard and primary selection are SDL's own):
// the paste keys, the middle button's paste, one key for a key event and its
// text event, and the keypad with Num Lock off.
#include "pc/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/input/key_table.h"
#include "pc/pc.h"

namespace zeb {
namespace {

SDL_Event KeyDown(SDL_Scancode scancode, Uint16 modifiers, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event TextInput(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

SDL_Event MouseButton(Uint8 button, Uint8 state, int x, int y) {
  SDL_Event event{};
  event.type = state == SDL_PRESSED ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = state;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// What typing `text` as characters puts in the buffer (Enter for a new line).
std::vector<KeyEvent> Typed(std::string_view text) {
  std::vector<KeyEvent> keys;
  for (const char c : text) keys.push_back(c == '\n' ? KeyFromDos("\r") : TypedCharacter(c));
  return keys;
}

// A fresh PC and the window's input in front of it.
struct Window {
  // Text input reads the modifiers held from SDL's keyboard state, which
  // SDL has set by the key event before it.
  void Handle(const SDL_Event& event, Uint16 held = KMOD_NONE) {
    SDL_SetModState(static_cast<SDL_Keymod>(held));
    input.Handle(event, view, pc);
    SDL_SetModState(KMOD_NONE);
  }
  std::vector<KeyEvent> Keys() const { return {pc.Input().keys.begin(), pc.Input().keys.end()}; }

  HeadlessBackend backend;
  EventLog log;
  Pc pc{backend, log};
  SdlInput input;
  const ViewRect view = FitDisplay(1280, 960);  // two window pixels across per page pixel
};

class SdlInputTest : public ::testing::Test {
 protected:
  // Video stays up to the end of the run: SDL 2.26 keeps the primary
  // selection's text past SDL_VideoQuit, and quitting would leak it.
  void SetUp() override {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
};

TEST_F(SdlInputTest, ThePasteKeysTypeTheClipboardAndTheirNeighboursAreKeys) {
  struct Case {
    const char* what;
    SDL_Scancode key;
    Uint16 modifiers;
    bool pastes;
  };
  const Case cases[] = {
      {"shift+insert", SDL_SCANCODE_INSERT, KMOD_LSHIFT, true},
      {"rshift+insert", SDL_SCANCODE_INSERT, KMOD_RSHIFT, true},
      {"ctrl+shift+v", SDL_SCANCODE_V, KMOD_LCTRL | KMOD_LSHIFT, true},
      {"rctrl+rshift+v", SDL_SCANCODE_V, KMOD_RCTRL | KMOD_RSHIFT, true},
      {"ctrl+shift+insert", SDL_SCANCODE_INSERT, KMOD_LCTRL | KMOD_LSHIFT, false},
      {"insert", SDL_SCANCODE_INSERT, KMOD_NONE, false},
      {"ctrl+v", SDL_SCANCODE_V, KMOD_LCTRL, false},
  };
  ASSERT_EQ(SDL_SetClipboardText("dir\n"), 0) << SDL_GetError();
  for (const Case& c : cases) {
    Window window;
    window.Handle(KeyDown(c.key, c.modifiers));
    const std::vector<KeyEvent> itself{*KeyForName(c.what)};
    EXPECT_EQ(window.Keys(), c.pastes ? Typed("dir\n") : itself) << c.what;
  }
}

TEST_F(SdlInputTest, TheMiddleButtonPastesThePrimarySelectionAndLeavesTheMouseAlone) {
  ASSERT_EQ(SDL_SetPrimarySelectionText("cd \\games"), 0) << SDL_GetError();
  ASSERT_EQ(SDL_SetClipboardText("not this"), 0) << SDL_GetError();
  Window window;
  const MouseState before = window.pc.MousePosition();
  window.Handle(MouseButton(SDL_BUTTON_MIDDLE, SDL_PRESSED, 40, 40));
  window.Handle(MouseButton(SDL_BUTTON_MIDDLE, SDL_RELEASED, 40, 40));
  EXPECT_EQ(window.Keys(), Typed("cd \\games")) << "pasted once, on the press";
  const MouseState polled = window.pc.PollMouse();
  EXPECT_EQ(polled.buttons, 0);
  EXPECT_EQ(PagePoint(polled.x, polled.y), PagePoint(before.x, before.y));

  // The left button moves the pointer, and its click between two polls is
  // seen by the next one.
  window.Handle(MouseButton(SDL_BUTTON_LEFT, SDL_PRESSED, 200, 480));
  window.Handle(MouseButton(SDL_BUTTON_LEFT, SDL_RELEASED, 200, 480));
  const MouseState clicked = window.pc.PollMouse();
  EXPECT_EQ(clicked.buttons, 1);
  EXPECT_EQ(PagePoint(clicked.x, clicked.y), PagePointAt(window.view, 200, 480));
  EXPECT_EQ(window.pc.PollMouse().buttons, 0);
  EXPECT_EQ(window.Keys().size(), Typed("cd \\games").size());
}

TEST_F(SdlInputTest, AKeyAndItsTextEventGiveOneKey) {
  struct Case {
    const char* what;
    SDL_Scancode key;
    Uint16 modifiers;
    const char* text;  // the text event SDL sends after the key; null for none
    KeyEvent expected;
  };
  const Case cases[] = {
      {"a letter comes as its text", SDL_SCANCODE_A, KMOD_NONE, "a", TypedCharacter('a')},
      {"shifted, in the layout's case", SDL_SCANCODE_A, KMOD_LSHIFT, "A",
       TypedCharacter('A', mod::kLeftShift)},
      {"AltGr types the layout's character", SDL_SCANCODE_Q, KMOD_RALT, "@",
       TypedCharacter('@', mod::kRightAlt)},
      {"the layout's letter in code page 437", SDL_SCANCODE_SEMICOLON, KMOD_NONE, "\xc3\xa9",
       TypedCharacter('\x82')},
      {"ctrl+c is the key's control character", SDL_SCANCODE_C, KMOD_LCTRL, "c",
       *KeyForName("ctrl+c")},
      {"left alt gives the key's extended code", SDL_SCANCODE_X, KMOD_LALT, "x",
       *KeyForName("alt+x")},
      {"a key without text", SDL_SCANCODE_F1, KMOD_NONE, nullptr, *KeyForName("f1")},
      {"enter is a key, not text", SDL_SCANCODE_RETURN, KMOD_NONE, nullptr, *KeyForName("enter")},
  };
  for (const Case& c : cases) {
    Window window;
    window.Handle(KeyDown(c.key, c.modifiers));
    if (c.text != nullptr) window.Handle(TextInput(c.text), c.modifiers);
    EXPECT_EQ(window.Keys(), std::vector<KeyEvent>{c.expected}) << c.what;
  }
}

TEST_F(SdlInputTest, TheKeypadWithNumLockOffGivesTheCursorKeys) {
  struct Case {
    SDL_Scancode key;
    const char* cursorKey;  // null: the key gives nothing
  };
  const Case cases[] = {
      {SDL_SCANCODE_KP_8, "up"},          {SDL_SCANCODE_KP_2, "down"},
      {SDL_SCANCODE_KP_4, "left"},        {SDL_SCANCODE_KP_6, "right"},
      {SDL_SCANCODE_KP_7, "home"},        {SDL_SCANCODE_KP_1, "end"},
      {SDL_SCANCODE_KP_9, "pgup"},        {SDL_SCANCODE_KP_3, "pgdn"},
      {SDL_SCANCODE_KP_0, "insert"},      {SDL_SCANCODE_KP_5, nullptr},
      {SDL_SCANCODE_KP_PERIOD, "delete"},
  };
  for (const Case& c : cases) {
    Window off;
    off.Handle(KeyDown(c.key, KMOD_NONE));
    const std::vector<KeyEvent> expected =
        c.cursorKey ? std::vector<KeyEvent>{*KeyForName(c.cursorKey)} : std::vector<KeyEvent>{};
    EXPECT_EQ(off.Keys(), expected) << SDL_GetScancodeName(c.key);
    // With Num Lock on the key brings nothing: its character follows as text.
    Window on;
    on.Handle(KeyDown(c.key, KMOD_NUM));
    EXPECT_TRUE(on.Keys().empty()) << SDL_GetScancodeName(c.key);
    on.Handle(TextInput("7"), KMOD_NUM);
    EXPECT_EQ(on.Keys(), std::vector<KeyEvent>{TypedCharacter('7')});
  }
  Window shifted;
  shifted.Handle(KeyDown(SDL_SCANCODE_KP_8, KMOD_LSHIFT));
  EXPECT_EQ(shifted.Keys(), std::vector<KeyEvent>{*KeyForName("shift+up")});
}

TEST_F(SdlInputTest, WithThePointerModifierTheKeypadMovesTheMouseWhateverNumLock) {
  Window window;
  Pc& pc = window.pc;
  pc.SetGraphicsMode();
  const MouseState start = pc.MousePosition();
  window.Handle(KeyDown(SDL_SCANCODE_KP_8, KMOD_RCTRL));             // Num Lock off
  window.Handle(KeyDown(SDL_SCANCODE_KP_8, KMOD_RCTRL | KMOD_NUM));  // and on
  EXPECT_EQ(PagePoint(pc.MousePosition().x, pc.MousePosition().y),
            PagePoint(start.x, start.y - 2 * kGraphicsCell));
  // Keypad 5, no cursor key, clicks once; the host's repeat of the held key
  // does not click again.
  window.Handle(KeyDown(SDL_SCANCODE_KP_5, KMOD_RCTRL));
  EXPECT_EQ(pc.PollMouse().buttons, 1);
  window.Handle(KeyDown(SDL_SCANCODE_KP_5, KMOD_RCTRL, true));
  EXPECT_EQ(pc.PollMouse().buttons, 0);
  EXPECT_TRUE(window.Keys().empty());
}

}  // namespace
}  // namespace zeb
