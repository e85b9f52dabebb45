// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_screen.h"

#include <vterm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "dos/console/terminal_cells.h"
#include "dos/console/terminal_filter.h"
#include "dos/console/terminal_keys.h"
#include "dos/console/terminal_sequences.h"
#include "dos/console/terminal_tracker.h"
#include "dos/console/terminal_view.h"
#include "pc/cp437.h"

namespace zeb {
namespace {

TerminalColour ColourOf(const VTermColor& colour, bool foreground) {
  TerminalColour out;
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return out;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    out.kind = TerminalColour::Kind::Indexed;
    out.index = colour.indexed.idx;
  } else {
    out.kind = TerminalColour::Kind::Rgb;
    out.red = colour.rgb.red;
    out.green = colour.rgb.green;
    out.blue = colour.rgb.blue;
  }
  return out;
}

TerminalRendition RenditionOf(const VTermScreenCell& cell) {
  TerminalRendition rendition;
  rendition.foreground = ColourOf(cell.fg, true);
  rendition.background = ColourOf(cell.bg, false);
  rendition.bold = cell.attrs.bold;
  rendition.blink = cell.attrs.blink;
  rendition.reverse = cell.attrs.reverse;
  rendition.underline = cell.attrs.underline != 0;
  rendition.italic = cell.attrs.italic;
  rendition.strike = cell.attrs.strike;
  rendition.dim = (cell.attrs.font & kDimFont) != 0;
  rendition.conceal = (cell.attrs.font & kConcealFont) != 0;
  return rendition;
}

// The page attribute of a cell's colours and renditions. Neighbouring cells
// mostly share them, and a program that scrolls fast has every line it
// pushes into the scrollback taken cell by cell: the last one is kept.
// Bytes that compare equal are equal fields, so a match is never wrong.
std::uint8_t PageAttributeOf(const VTermScreenCell& cell) {
  struct Last {
    VTermColor fg, bg;
    VTermScreenCellAttrs attrs;
    std::uint8_t attribute;
  };
  thread_local std::optional<Last> last;
  if (last && std::memcmp(&last->fg, &cell.fg, sizeof cell.fg) == 0 &&
      std::memcmp(&last->bg, &cell.bg, sizeof cell.bg) == 0 &&
      std::memcmp(&last->attrs, &cell.attrs, sizeof cell.attrs) == 0) {
    return last->attribute;
  }
  last = Last{cell.fg, cell.bg, cell.attrs, TextAttributeFor(RenditionOf(cell))};
  return last->attribute;
}

TextCell PageCell(const VTermScreenCell& cell) {
  // The second half of a wide character holds no character of its own.
  const char32_t c = cell.chars[0] == static_cast<std::uint32_t>(-1) ? 0 : cell.chars[0];
  return TextCell{Cp437ForTerminal(c), PageAttributeOf(cell)};
}

ViewCell ViewCellOf(const VTermScreenCell& cell) {
  const bool secondHalf = cell.chars[0] == static_cast<std::uint32_t>(-1);
  return ViewCell{PageCell(cell), secondHalf ? 0 : cell.chars[0] == 0 ? U' ' : cell.chars[0]};
}

// The escape sequence that selects a page attribute: its colours by ANSI
// index, so they come back as the same attribute.
std::string SelectAttribute(std::uint8_t attribute) {
  char text[40];
  std::snprintf(text, sizeof text, "\x1b[0;38;5;%d;48;5;%d%sm", AnsiIndexOfPcColour(attribute & 15),
                AnsiIndexOfPcColour((attribute >> 4) & 7), (attribute & 0x80) ? ";5" : "");
  return text;
}

}  // namespace

struct TerminalScreen::Impl {
  std::function<void(std::string_view)> toProgram;
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  TerminalFilter filter;  // libvterm never sees what would crash it
  TerminalTracker tracker{[this](std::string_view bytes) { sequences.Pass(bytes, hooks); },
                          [this](std::string_view bytes) { toProgram(bytes); }};
  VTermRect damage{0, 0, 0, 0};  // rows and columns, ends exclusive; empty when none
  VTermPos cursor{0, 0};
  bool cursorVisible = true;
  bool alternate = false;
  bool bell = false;            // rung since the last Show
  TerminalSequences sequences;  // what libvterm does not do as xterm does
  const TerminalSequences::Hooks hooks{
      [this](std::string_view safe) { vterm_input_write(vt, safe.data(), safe.size()); },
      [this] {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        return TerminalSequences::Cursor{pos.row, pos.col};
      },
      [this](std::string_view reply) { Output(reply.data(), reply.size(), this); }};
  TerminalView view;    // scrolled back, and the selection
  bool redraw = false;  // the view changed: the whole page is drawn anew
  int mouse = VTERM_PROP_MOUSE_NONE;
  std::vector<std::pair<HostSelection, std::string>> toHost;  // copied text

  static int Damage(VTermRect rect, void* user) {
    Impl& self = *static_cast<Impl*>(user);
    VTermRect& d = self.damage;
    if (d.start_row >= d.end_row) {
      d = rect;
    } else {
      d.start_row = std::min(d.start_row, rect.start_row);
      d.end_row = std::max(d.end_row, rect.end_row);
      d.start_col = std::min(d.start_col, rect.start_col);
      d.end_col = std::max(d.end_col, rect.end_col);
    }
    return 1;
  }
  static int MoveCursor(VTermPos pos, VTermPos, int visible, void* user) {
    Impl& self = *static_cast<Impl*>(user);
    self.cursor = pos;
    self.cursorVisible = visible != 0;
    return 1;
  }
  static int Property(VTermProp prop, VTermValue* value, void* user) {
    Impl& self = *static_cast<Impl*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self.cursorVisible = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) self.alternate = value->boolean != 0;
    if (prop == VTERM_PROP_MOUSE) self.mouse = value->number;
    return 1;
  }
  static int Bell(void* user) {
    static_cast<Impl*>(user)->bell = true;
    return 1;
  }
  static void Output(const char* bytes, std::size_t length, void* user) {
    static_cast<Impl*>(user)->toProgram(std::string_view(bytes, length));
  }

  static int PushLine(int columns, const VTermScreenCell* cells, void* user) {
    ViewRow row;
    for (int column = 0; column < std::min(columns, kTerminalColumns); ++column) {
      row[column] = ViewCellOf(cells[column]);
    }
    static_cast<Impl*>(user)->view.Push(row);
    return 1;
  }

  static constexpr VTermScreenCallbacks kCallbacks = {
      Damage, nullptr, MoveCursor, Property, Bell, nullptr, PushLine, nullptr,
  };

  void Write(std::string_view bytes) {
    // The filter first, so that no pass sees what would crash libvterm; the
    // tracker's output is what the sequences pass hands on to libvterm.
    filter.Pass(bytes, [this](std::string_view safe) { tracker.Pass(safe); });
  }

  ViewRow LiveRow(int row) const {
    ViewRow cells;
    for (int column = 0; column < kTerminalColumns; ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
      cells[column] = ViewCellOf(cell);
    }
    return cells;
  }
  TerminalView::LiveRows Live() const {
    return [this](int row) { return LiveRow(row); };
  }

  void Draw(Pc& pc) const {
    for (int row = 0; row < kTerminalRows; ++row) {
      const ViewRow cells = view.Shown(row, Live());
      for (int column = 0; column < kTerminalColumns; ++column) {
        pc.SetTextCell(row + 1, column + 1, cells[column].cell);
      }
    }
  }

  void Report(const PointerEvent& event);
  void Select(const PointerEvent& event);
  bool ViewKey(const KeyEvent& key);
};

TerminalScreen::TerminalScreen(std::function<void(std::string_view)> toProgram)
    : impl_(std::make_unique<Impl>()) {
  impl_->toProgram = std::move(toProgram);
  impl_->vt = vterm_new(kTerminalRows, kTerminalColumns);
  if (impl_->vt == nullptr) throw std::bad_alloc();
  vterm_set_utf8(impl_->vt, 1);
  vterm_output_set_callback(impl_->vt, Impl::Output, impl_.get());
  impl_->screen = vterm_obtain_screen(impl_->vt);
  vterm_screen_set_callbacks(impl_->screen, &Impl::kCallbacks, impl_.get());
  vterm_screen_enable_altscreen(impl_->screen, 1);
  // Damage of a whole scroll is merged into one rectangle up to the flush,
  // so a program writing fast costs one copy per Show, not one per line.
  vterm_screen_set_damage_merge(impl_->screen, VTERM_DAMAGE_SCROLL);
  vterm_screen_reset(impl_->screen, 1);
}

TerminalScreen::~TerminalScreen() {
  vterm_free(impl_->vt);
}

void TerminalScreen::Load(const Pc& pc) {
  impl_->tracker.SetPalette(pc.CurrentPalette());
  std::string bytes;
  for (int row = 1; row <= kTerminalRows; ++row) {
    bytes += "\x1b[" + std::to_string(row) + "H";
    int attribute = -1;
    for (int column = 1; column <= kTerminalColumns; ++column) {
      const TextCell& cell = pc.Text().At(row, column);
      if (cell.attribute != attribute) {
        attribute = cell.attribute;
        bytes += SelectAttribute(cell.attribute);
      }
      bytes += cell.character == 0 ? std::string(" ") : Cp437ToUtf8(cell.character);
    }
  }
  bytes += "\x1b[0m\x1b[" + std::to_string(pc.CursorRow()) + ";" +
           std::to_string(pc.CursorColumn()) + "H";
  impl_->Write(bytes);
  vterm_screen_flush_damage(impl_->screen);
  impl_->damage = VTermRect{0, 0, 0, 0};  // the page shows all this already
}

void TerminalScreen::Write(std::string_view bytes) {
  impl_->Write(bytes);
}

void TerminalScreen::Show(Pc& pc) {
  vterm_screen_flush_damage(impl_->screen);
  // Only what lies on the page is shown, whatever libvterm reports: a
  // position off it would stop the PC.
  const VTermRect d = impl_->damage;
  TerminalView& view = impl_->view;
  // Output brings the live screen back and ends the highlight, as on the
  // Linux console; the selected text stays.
  if (d.start_row < d.end_row && view.Altered()) {
    view.Live();
    view.Unmark();
    impl_->redraw = true;
  }
  const int endRow = std::min(d.end_row, kTerminalRows);
  // A glyph of no width (a combining character with nothing to combine with)
  // is damage of no width, yet it changed its cell: the column after the
  // rectangle, where such a glyph may stand, is copied too.
  const int endColumn = std::min(d.end_col + 1, kTerminalColumns);
  for (int row = std::max(d.start_row, 0); row < endRow; ++row) {
    for (int column = std::max(d.start_col, 0); column < endColumn; ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(impl_->screen, VTermPos{row, column}, &cell);
      pc.SetTextCell(row + 1, column + 1, PageCell(cell));
    }
  }
  impl_->damage = VTermRect{0, 0, 0, 0};
  if (std::exchange(impl_->redraw, false)) impl_->Draw(pc);
  for (const auto& [which, text] : impl_->toHost) pc.SetHostSelection(which, text);
  impl_->toHost.clear();
  // Bells rung together, as a program ringing in a loop does, are one beep.
  if (impl_->bell) pc.Ring();
  impl_->bell = false;
  // Scrolled back, the cursor moves down with its row, off the page at last.
  const int row = impl_->cursor.row + 1 + view.Offset();
  const bool shown = impl_->cursorVisible && row <= kTerminalRows;
  pc.SetTextCursor(std::clamp(row, 1, kTerminalRows),
                   std::clamp(impl_->cursor.col + 1, 1, kTerminalColumns),
                   shown ? TextCursor::Shown : TextCursor::Hidden);
}

// A soft reset, and the modes it leaves as they are: the reverse screen,
// the mouse, bracketed paste and the line feed mode. The cursor stays.
constexpr std::string_view kModesReset =
    "\x1b[!p\x1b[?5;1000;1002;1003;1005;1006;1015;2004l\x1b[20l";

void TerminalScreen::ResetModes() {
  if (impl_->alternate) impl_->Write("\x1b[?1049l");
  impl_->Write(kModesReset);
  impl_->view.Live();
  impl_->view.Unmark();
  impl_->redraw = true;
}

// Shift+PgUp and Shift+PgDn scroll back and forth by half a page, as in
// xterm; Ctrl+Shift+C copies the selection to the clipboard. Any other key
// brings the live screen back and goes on to the program. True when the key
// was the view's.
bool TerminalScreen::Impl::ViewKey(const KeyEvent& key) {
  constexpr std::uint8_t kCScan = 0x2E;
  const bool shift = key.modifiers & mod::kShift;
  const bool ctrl = key.modifiers & mod::kCtrl, alt = key.modifiers & mod::kAlt;
  if (shift && ctrl && !alt && key.scan == kCScan) {
    if (!view.SelectedText().empty())
      toHost.emplace_back(HostSelection::Clipboard, view.SelectedText());
    return true;
  }
  const bool page = key.ascii == 0 && (key.scan == scan::kPageUp || key.scan == scan::kPageDown);
  if (page && shift && !ctrl && !alt) {
    const int half = kTerminalRows / 2;
    if (!alternate) view.Scroll(key.scan == scan::kPageUp ? half : -half);
    redraw = true;
    return true;
  }
  if (view.Offset() > 0) {
    view.Live();
    redraw = true;
  }
  return false;
}

void TerminalScreen::Key(const KeyEvent& key) {
  if (impl_->ViewKey(key)) return;
  const TerminalKeystroke stroke = KeystrokeFor(key);
  if (stroke.key != VTERM_KEY_NONE) {
    vterm_keyboard_key(impl_->vt, stroke.key, stroke.modifiers);
  } else if (!stroke.bytes.empty()) {
    impl_->toProgram(stroke.bytes);
  }
}

void TerminalScreen::Type(std::string_view text) {
  impl_->toProgram(text);
}

void TerminalScreen::Paste(std::string_view text) {
  // Line ends go as Enter, as a terminal's paste sends them.
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    bytes += text[i] == '\n' ? '\r' : text[i];
  }
  vterm_keyboard_start_paste(impl_->vt);
  impl_->toProgram(bytes);
  vterm_keyboard_end_paste(impl_->vt);
}

namespace {

// Shift is not among them: with Shift the mouse is not reported.
VTermModifier PointerModifiers(std::uint8_t modifiers) {
  int bits = VTERM_MOD_NONE;
  if (modifiers & mod::kCtrl) bits |= VTERM_MOD_CTRL;
  if (modifiers & mod::kLeftAlt) bits |= VTERM_MOD_ALT;
  return static_cast<VTermModifier>(bits);
}

}  // namespace

// libvterm numbers the buttons as xterm reports them: 1 left, 3 right, 4 and
// 5 the wheel up and down; it reports only what the program's mode asks for.
void TerminalScreen::Impl::Report(const PointerEvent& event) {
  const VTermModifier modifiers = PointerModifiers(event.modifiers);
  vterm_mouse_move(vt, event.row - 1, event.column - 1, modifiers);
  switch (event.action) {
    case PointerEvent::Action::Move:
      break;
    case PointerEvent::Action::Press:
    case PointerEvent::Action::Release:
      vterm_mouse_button(vt, event.button == 2 ? 3 : 1, event.action == PointerEvent::Action::Press,
                         modifiers);
      break;
    case PointerEvent::Action::Wheel:
      for (int i = 0; i < std::abs(event.steps); ++i) {
        vterm_mouse_button(vt, event.steps > 0 ? 4 : 5, true, modifiers);
      }
      break;
  }
}

// The left button selects; a selection made sets the primary selection.
// The wheel scrolls back by three lines a notch.
void TerminalScreen::Impl::Select(const PointerEvent& event) {
  constexpr int kLeft = 1, kWheelLines = 3;
  const int row = event.row - 1, column = event.column - 1;
  switch (event.action) {
    case PointerEvent::Action::Move:
      if (!(event.buttons & kLeft)) return;
      view.Drag(row, column);
      break;
    case PointerEvent::Action::Press:
      if (event.button != kLeft) return;
      view.Press(row, column);
      break;
    case PointerEvent::Action::Release:
      if (event.button != kLeft) return;
      if (view.Release(row, column, Live())) {
        toHost.emplace_back(HostSelection::Primary, view.SelectedText());
      }
      break;
    case PointerEvent::Action::Wheel:
      if (alternate) return;
      view.Scroll(event.steps * kWheelLines);
      break;
  }
  redraw = true;
}

void TerminalScreen::Pointer(const PointerEvent& event) {
  if (impl_->mouse != VTERM_PROP_MOUSE_NONE && !(event.modifiers & mod::kShift)) {
    impl_->Report(event);
  } else {
    impl_->Select(event);
  }
}

}  // namespace zeb
