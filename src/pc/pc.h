// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The emulated PC as its programs see it: display pages, palette, text output,
// number pictures, drawing, mouse driver, keyboard, speaker, clock and the
// event log. The platform lies behind `Backend`; DOS (drives, files, the
// command interpreter) runs on top of it.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/backend.h"
#include "pc/event_log.h"
#include "pc/input/devices.h"
#include "pc/input/hit_areas.h"
#include "pc/keyboard.h"
#include "pc/pages.h"
#include "pc/render/damage.h"

namespace zeb {

class PowerSignals;

enum class LineEnd { No, Yes };
enum class TextCursor { Shown, Hidden };

// The PC's timer interrupt rate: the clock counts and tones last in its ticks.
inline constexpr double kTimerTicksPerSecond = 18.2;

// Registers of a mouse driver call (INT 33h).
struct MouseRegs {
  int ax = 0, bx = 0, cx = 0, dx = 0;
};

// One mouse poll: buttons (bit 0 left, bit 1 right) and the position.
struct MouseState {
  int buttons = 0, x = 0, y = 0;
};

// Whether keys with the pointer modifier move the mouse (see pointer_keys.h).
enum class PointerKeys { On, Off };

// What the input devices have fed into the PC and its programs have not
// taken yet; outside the PC it is only read.
struct InputState {
  int pointerX = 320, pointerY = 175;  // host pointer, clamped by the driver
  int heldButtons = 0;
  std::optional<int> clickButtons;    // a press held for exactly one poll
  std::uint64_t mousePolls = 0;       // function 3 calls so far
  std::uint64_t pollsAtPress = 0;     // mousePolls when a button last went down
  std::uint8_t pointerModifiers = 0;  // the keyboard's modifiers held with the mouse
  int programCell = -1;               // the cell of the last move the program got
  std::deque<KeyEvent> keys;          // the keyboard buffer (the devices fill up to 15)
  std::deque<KeyEvent> typeAhead;     // typed text waiting for room in the buffer
  std::uint64_t keysRead = 0;
  std::uint64_t keysHandedBack = 0;  // by programs that did not read them
  PointerKeys pointerKeys = PointerKeys::On;
  KeyRoute route = KeyRoute::Buffer;
  std::deque<ProgramInput> programInput;  // for the program on the terminal
  bool droppedBreak = false;              // Ctrl+C or Ctrl+Break came while dropping
};

// What parking the machine does: it stays on, showing what it shows, or it
// switches itself off.
enum class ParkedPower { Stays, Off };

class Pc;

// Keys go the guard's route for its life, then back to the buffer.
class KeysRouted {
 public:
  KeysRouted(Pc& pc, KeyRoute route);
  ~KeysRouted();
  KeysRouted(const KeysRouted&) = delete;
  KeysRouted& operator=(const KeysRouted&) = delete;

 private:
  Pc& pc_;
};

class Pc : public Clock, private MouseDevice, private KeyboardDevice {
 public:
  Pc(Backend& backend, EventLog& log, int mouseButtons = 2);

  // The input devices, for the platform's window or script.
  MouseDevice& Mouse() { return *this; }
  KeyboardDevice& Keyboard() { return *this; }

  // Display modes and palette.
  void SetGraphicsMode();
  void SetTextMode();
  void SetPalette(int attribute, int colour);
  void SetColor(int foreground);
  void SetColor(int foreground, int background);
  // Blink or bright backgrounds for bit 7 of the text attributes.
  void SetTextBit7(TextBit7 bit7);

  // Text output at the shared text cursor.
  void Locate(int row, int column);
  void PrintText(std::string_view text, LineEnd end = LineEnd::No);
  void PrintNumber(double number, LineEnd end = LineEnd::No);  // " 12 ", "-5 "
  void PrintUsing(std::string_view picture, double number);
  void ClearScreen();
  // One cell and the cursor of the text page, as a terminal puts them.
  void SetTextCell(int row, int column, TextCell cell);
  void SetTextCursor(int row, int column, TextCursor shape);

  // Graphics page drawing; both corners inclusive.
  void DrawLine(int x1, int y1, int x2, int y2, int attribute);
  void DrawBox(int x1, int y1, int x2, int y2, int attribute);
  void FillBox(int x1, int y1, int x2, int y2, int attribute);

  // Mouse driver functions 0, 1, 2, 3 and 8.
  MouseRegs MouseCall(int function, int cx = 0, int dx = 0);
  MouseState PollMouse();  // function 3 as a MouseState

  // Keyboard, waits and sound. ReadKey gives the INKEY$ form ("" for none).
  std::string ReadKey();
  std::optional<KeyEvent> TakeKey();
  // A PC key from the keyboard: to the program when keys go there, else into
  // the buffer; a full buffer beeps and drops it, as the BIOS did.
  void PressKey(const KeyEvent& key);
  // Typed keys (a script's, a paste): wait for room in the buffer, nothing lost.
  void TypeKeys(const std::vector<KeyEvent>& keys);
  // Keys typed for a program that it did not read: typed ahead for what
  // reads the keyboard next.
  void HandBackKeys(const std::vector<KeyEvent>& keys);
  // Switching to the program moves what the buffer holds to it; switching
  // back drops what the program has not read. Dropping leaves the buffer as
  // it is and drops what the devices bring.
  void RouteKeys(KeyRoute route);
  // Taking the mouse's input counts as a poll of the mouse.
  std::optional<ProgramInput> TakeProgramInput();
  // True once for a Ctrl+C or Ctrl+Break that came while keys were dropped:
  // a program that reads no key of the PC's is still interrupted by it.
  bool TakeDroppedBreak();
  void SleepSeconds(double seconds);
  // Time spent working, through idle points that neither sleep past it nor
  // take a key: a busy loop stays responsive and its time passes.
  void Work(double seconds);
  void Beep();
  // The beep of a terminal's bell: the program writing it does not wait.
  void Ring();
  void Sound(double hertz, double ticks);

  // Clock: the platform's, moved by whole seconds when DOS sets the date or
  // the time (the host's clock is never changed). Whatever stamps a time
  // reads this one.
  LocalTime Now() override;
  double Uptime() override;
  void ShiftClock(std::int64_t seconds) { clockShift_ += seconds; }
  std::string TimeOfDay();
  std::string Today();
  double SecondsSinceMidnight();

  // Conventional memory left free for programs.
  std::uint32_t FreeMemory() const { return freeMemory_; }

  // The program parks the machine, ready to be switched off. With
  // ParkedPower::Off (a login session that is the PC) the machine switches
  // itself off there, as one with soft power did: PowerOff is raised.
  void SetParkedPower(ParkedPower power) { parkedPower_ = power; }
  void Park();

  // The idle point: every waiting loop calls it once per pass.
  void Idle();
  // Idle points reached so far (waits and sleeps included), so that a busy
  // loop can tell whether anything it ran has waited.
  std::uint64_t IdlePoints() const { return idlePoints_; }
  // A time (on Uptime) by which the wait for a host program wakes, for
  // something of the PC's own that is due then; none when nothing is.
  void WakeAt(std::optional<double> uptime) { wakeAt_ = uptime; }
  std::optional<double> WakeTime() const { return wakeAt_; }
  // The idle point of the wait for a host program (see Backend).
  void IdleWhileProgramRuns(int outputFd, int endFd = -1);
  // The host's requests to power off, looked at in every idle point (none: only
  // the backend powers off).
  void SetPowerSignals(PowerSignals* signals) { powerSignals_ = signals; }
  // The descriptor a sleeping backend waits on for them; -1 for none.
  int PowerSignalDescriptor() const;

  // Text copied on the terminal, for the host's selection or clipboard.
  void SetHostSelection(HostSelection which, std::string_view text) {
    backend_.SetHostSelection(which, text);
  }

  // Services beside the display.
  EventLog& Log() { return log_; }
  // What a program started beside the PC is told of it (DOSBox: its screen
  // and keyboard), as the platform has them now.
  ScreenUse Screen() const { return backend_.Screen(); }
  KeyboardLayout KeyboardLayoutInUse() const { return backend_.KeyboardLayoutInUse(); }
  void SetFreeMemory(std::uint32_t bytes) { freeMemory_ = bytes; }

  // For backends and tests: what the PC shows and what feeds it.
  DisplayMode Mode() const { return mode_; }
  const GraphicsPage& Graphics() const { return graphics_; }
  const TextPage& Text() const { return text_; }
  const Palette& CurrentPalette() const { return palette_; }
  TextBit7 TextBit7Mode() const { return bit7_; }
  // The driver draws its arrow on the graphics page only.
  bool MouseCursorVisible() const {
    return mouseButtons_ > 0 && hideCount_ == 0 && mode_ == DisplayMode::Graphics;
  }
  MouseState MousePosition() const;
  bool HasMouse() const { return mouseButtons_ > 0; }
  const InputState& Input() const { return input_; }
  void SetPointerKeys(PointerKeys keys) { input_.pointerKeys = keys; }
  // The clickable places the program on screen has published.
  HitAreaStack& HitAreas() { return hitAreas_; }
  std::uint64_t Changes() const { return changes_; }  // grows whenever the display changes
  // What was drawn on the pages since a window last took it (the mouse
  // cursor and the text page's blinking are the window's own to track).
  const Damage& Drawn() const { return drawn_; }
  void ClearDrawn() { drawn_.Clear(); }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  TextCursor CursorShape() const { return cursor_; }
  int CurrentForeground() const { return foreground_; }

 private:
  // MouseDevice
  void MoveTo(int x, int y) override;
  void Press(int buttons) override;
  void Release(int buttons) override;
  void Hold(int buttons) override;
  void Click(int buttons) override;
  void DropClick() override;
  void Wheel(int steps) override;
  void HoldModifiers(std::uint8_t modifiers) override;
  // The mouse's event for the program on the terminal, when keys go there.
  void ToProgram(PointerEvent::Action action, int button, int steps = 0);
  // KeyboardDevice
  void Press(const HostKey& key, KeyPhase phase) override;
  void Type(const std::vector<HostKey>& keys) override;
  void TypeText(std::string_view text, std::uint8_t modifiers) override;
  void Paste(std::string_view text) override;
  bool IsPointerKey(const HostKey& key) const override;
  void DropKeys() override;

  void PutGlyph(std::uint8_t character);
  void NewLine();
  void ScrollUp();
  void SetPixel(int x, int y, int attribute);
  void TouchCells(int x1, int y1, int x2, int y2);
  void WaitFor(double seconds, bool endOnKey);
  // Throws PowerOff once the host asked for it.
  void CheckPower();
  int Rows() const { return mode_ == DisplayMode::Text ? kTextRows : kGraphicsRows; }

  Backend& backend_;
  EventLog& log_;
  PowerSignals* powerSignals_ = nullptr;
  ParkedPower parkedPower_ = ParkedPower::Stays;

  DisplayMode mode_ = DisplayMode::Text;
  GraphicsPage graphics_;
  TextPage text_;
  Palette palette_;
  TextBit7 bit7_ = TextBit7::Blink;
  std::optional<double> wakeAt_;
  int foreground_ = 7, background_ = 0;
  int row_ = 1, column_ = 1;
  TextCursor cursor_ = TextCursor::Shown;

  int mouseButtons_;
  int hideCount_ = 1;  // hidden until the first show
  int minY_ = 0, maxY_ = kPageHeight - 1;
  InputState input_;
  HitAreaStack hitAreas_;

  std::uint32_t freeMemory_ = 512 * 1024;
  std::uint64_t changes_ = 0;
  Damage drawn_;
  std::uint64_t idlePoints_ = 0;
  std::int64_t clockShift_ = 0;
};

}  // namespace zeb
