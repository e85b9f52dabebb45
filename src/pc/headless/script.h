// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The headless script's commands, one struct each, as the parser gives them.
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pc/backend.h"
#include "pc/input/key_table.h"
#include "pc/input/pad_pointer.h"
#include "pc/input/pointer_actions.h"

namespace zeb {

// A bad script line; `line` is 1-based.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

namespace script {

struct Mouse {  // mouse X Y: the pointer moves there
  int x = 0, y = 0;
};
struct Buttons {  // buttons B: held from now on
  int buttons = 0;
};
struct Click {  // click X Y [B]: there, seen by the next poll
  int x = 0, y = 0, buttons = 1;
};
struct Key {  // key NAME|"TEXT"...
  std::vector<HostKey> keys;
  // The keys as the PC's keyboard gets them when they are not pointer keys.
  std::vector<KeyEvent> PcKeys() const;
};
struct Wait {  // wait SECONDS
  double seconds = 0;
};
struct Expect {      // expect "TEXT" [SECONDS]
  std::string text;  // UTF-8
  double seconds = 0;
};
// screenshot FILE, dump-page FILE, dump-text FILE
struct Screenshot {
  std::string file;
};
struct DumpPage {
  std::string file;
};
struct DumpText {
  std::string file;
};
struct Wheel {  // wheel STEPS: notches, up when positive
  int steps = 0;
};
struct Hold {  // hold shift|ctrl|alt|none...: modifiers held with the mouse
  std::uint8_t modifiers = 0;
};
struct DumpSelection {  // dump-selection primary|clipboard FILE
  HostSelection which = HostSelection::Primary;
  std::string file;
};
struct Quit {};
struct Pointer {  // pointer ACTION [COUNT]
  PointerAction action = PointerAction::Click;
  int count = 1;
};
struct Pad {  // pad BUTTON: pressed and let go
  PadButton button = PadButton::A;
};
struct PadStick {  // pad-axis AXIS VALUE SECONDS: held there, then back
  PadAxis axis = PadAxis::LeftX;
  double value = 0;
  double seconds = 0;
};

using Action = std::variant<Mouse, Buttons, Click, Key, Wait, Expect, Screenshot, DumpPage,
                            DumpText, Quit, Pointer, Pad, PadStick, Wheel, Hold, DumpSelection>;

}  // namespace script

struct ScriptCommand {
  int line = 0;
  script::Action action;
};

// Parses a whole script; throws ScriptError.
std::vector<ScriptCommand> ParseScript(std::string_view text);

}  // namespace zeb
