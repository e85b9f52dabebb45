// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_screen.h"

#include <vterm.h>

#include <algorithm>
#include <cstdio>

#include "dos/console/terminal_cells.h"
#include "dos/console/terminal_filter.h"
#include "dos/console/terminal_keys.h"
#include "dos/console/terminal_tracker.h"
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

TextCell PageCell(const VTermScreenCell& cell) {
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
  // The second half of a wide character holds no character of its own.
  const char32_t c = cell.chars[0] == static_cast<std::uint32_t>(-1) ? 0 : cell.chars[0];
  return TextCell{Cp437ForTerminal(c), TextAttributeFor(rendition)};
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
  TerminalTracker tracker{
      [this](std::string_view bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); },
      [this](std::string_view bytes) { toProgram(bytes); }};
  VTermRect damage{0, 0, 0, 0};  // rows and columns, ends exclusive; empty when none
  VTermPos cursor{0, 0};
  bool cursorVisible = true;
  bool alternate = false;
  bool bell = false;  // rung since the last Show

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
    return 1;
  }
  static int Bell(void* user) {
    static_cast<Impl*>(user)->bell = true;
    return 1;
  }
  static void Output(const char* bytes, std::size_t length, void* user) {
    static_cast<Impl*>(user)->toProgram(std::string_view(bytes, length));
  }

  static constexpr VTermScreenCallbacks kCallbacks = {
      Damage, nullptr, MoveCursor, Property, Bell, nullptr, nullptr, nullptr,
  };

  void Write(std::string_view bytes) {
    filter.Pass(bytes, [this](std::string_view safe) { tracker.Pass(safe); });
  }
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
  // Bells rung together, as a program ringing in a loop does, are one beep.
  if (impl_->bell) pc.Ring();
  impl_->bell = false;
  pc.SetTextCursor(std::clamp(impl_->cursor.row + 1, 1, kTerminalRows),
                   std::clamp(impl_->cursor.col + 1, 1, kTerminalColumns),
                   impl_->cursorVisible ? TextCursor::Shown : TextCursor::Hidden);
}

void TerminalScreen::LeaveAlternateScreen() {
  if (impl_->alternate) impl_->Write("\x1b[?1049l");
}

void TerminalScreen::Key(const KeyEvent& key) {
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

}  // namespace zeb
