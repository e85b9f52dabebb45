// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard buffer of the emulated PC and the route of keys to a program
// running on the terminal.
#include <utility>

#include "pc/cp437.h"
#include "pc/input/pointer_keys.h"
#include "pc/pc.h"

namespace zeb {
namespace {
// The BIOS's beep for a key that finds the buffer full.
constexpr double kFullHertz = 800;
constexpr double kFullSeconds = 0.1;
}  // namespace

KeysRouted::KeysRouted(Pc& pc, KeyRoute route) : pc_(pc) {
  pc_.RouteKeys(route);
}

// The route always goes back to Buffer, not to the one in force before, and RouteKeys then
// discards program input still unread.
KeysRouted::~KeysRouted() {
  pc_.RouteKeys(KeyRoute::Buffer);
}

std::optional<KeyEvent> Pc::TakeKey() {
  if (input_.keys.empty()) return std::nullopt;
  const KeyEvent key = input_.keys.front();
  input_.keys.pop_front();
  ++input_.keysRead;
  // Each key taken makes room for one waiting key, which joins at the back, so typed order is
  // kept.
  if (!input_.typeAhead.empty()) {
    input_.keys.push_back(input_.typeAhead.front());
    input_.typeAhead.pop_front();
  }
  return key;
}

void Pc::PressKey(const KeyEvent& key) {
  if (input_.route == KeyRoute::Program) {
    input_.programInput.push_back(ProgramInput{ProgramInput::Kind::Key, key, {}, {}});
  } else if (input_.route == KeyRoute::Dropped) {
    // Keys on this route are lost, but a break key leaves a mark that stays until TakeDroppedBreak
    // or RouteKeys clears it.
    input_.droppedBreak = input_.droppedBreak || IsBreakKey(key);
  } else if (input_.keys.size() < kKeyBufferSize) {
    input_.keys.push_back(key);
  } else {
    // No wait for the tone: this runs inside the platform's event handling.
    log_.Write("beep");
    backend_.StartTone(kFullHertz, kFullSeconds);
  }
}

// Unlike PressKey, this loses no key when the buffer is full: the rest wait in the type-ahead. The
// Dropped route is not treated apart, so keys typed under it are still stored.
void Pc::TypeKeys(const std::vector<KeyEvent>& keys) {
  for (const KeyEvent& key : keys) {
    if (input_.route == KeyRoute::Program) {
      input_.programInput.push_back(ProgramInput{ProgramInput::Kind::Key, key, {}, {}});
    } else if (input_.keys.size() < kKeyBufferSize && input_.typeAhead.empty()) {
      // The buffer takes a key directly only while the type-ahead is empty; otherwise the new key
      // would overtake those already waiting.
      input_.keys.push_back(key);
    } else {
      input_.typeAhead.push_back(key);
    }
  }
}

void Pc::HandBackKeys(const std::vector<KeyEvent>& keys) {
  TypeKeys(keys);
  input_.keysHandedBack += keys.size();
}

void Pc::Press(const HostKey& key, KeyPhase phase) {
  FeedKey(*this, key, phase, KeySource::Keyboard);
}

void Pc::Type(const std::vector<HostKey>& keys) {
  for (const HostKey& key : keys) FeedKey(*this, key, KeyPhase::Press, KeySource::Script);
}

bool Pc::IsPointerKey(const HostKey& key) const {
  return PointerKeyFor(*this, key) != nullptr;
}

// The type-ahead goes too: left behind, it would hold every later typed key
// back behind an empty buffer that nothing refills.
void Pc::DropKeys() {
  input_.keys.clear();
  input_.typeAhead.clear();
}

void Pc::TypeText(std::string_view text, std::uint8_t modifiers) {
  if (input_.route == KeyRoute::Program) {
    // The program gets the text as it came, not converted to CP437, and without the modifiers.
    input_.programInput.push_back(
        ProgramInput{ProgramInput::Kind::Typed, {}, std::string(text), {}});
    return;
  }
  if (input_.route == KeyRoute::Dropped) return;
  // Going through PressKey means that characters beyond the buffer's room beep and are lost,
  // whereas Paste queues them.
  for (const char c : Utf8ToCp437(text)) PressKey(TypedCharacter(c, modifiers));
}

void Pc::Paste(std::string_view text) {
  if (text.empty()) return;
  if (input_.route == KeyRoute::Program) {
    input_.programInput.push_back(
        ProgramInput{ProgramInput::Kind::Pasted, {}, std::string(text), {}});
    return;
  }
  if (input_.route == KeyRoute::Dropped) return;
  std::vector<KeyEvent> keys;
  for (const char c : Utf8ToCp437(text)) {
    keys.push_back(c == '\n' ? KeyFromDos(dos_key::kEnter) : TypedCharacter(c));
  }
  TypeKeys(keys);
}

void Pc::RouteKeys(KeyRoute route) {
  input_.route = route;
  // Cells count from 0, so -1 matches none and the first MoveTo on the Program route is reported
  // even if the pointer stays in its cell.
  input_.programCell = -1;
  input_.droppedBreak = false;
  if (route == KeyRoute::Buffer) {
    input_.programInput.clear();
    return;
  }
  if (route == KeyRoute::Dropped) return;
  // Keys not yet read move to the program, buffer first and type-ahead second, the order in which
  // TakeKey would have given them.
  for (const auto* keys : {&input_.keys, &input_.typeAhead}) {
    for (const KeyEvent& key : *keys) {
      input_.programInput.push_back(ProgramInput{ProgramInput::Kind::Key, key, {}, {}});
    }
  }
  // This must come before the clear. Only keys from the buffer count as read here, not those from
  // the type-ahead.
  input_.keysRead += input_.keys.size();
  input_.keys.clear();
  input_.typeAhead.clear();
}

bool Pc::TakeDroppedBreak() {
  // Reading also clears the mark, so a break is reported once.
  return std::exchange(input_.droppedBreak, false);
}

std::optional<ProgramInput> Pc::TakeProgramInput() {
  if (input_.programInput.empty()) return std::nullopt;
  ProgramInput next = std::move(input_.programInput.front());
  input_.programInput.pop_front();
  // A pointer event taken by the program counts as a mouse poll, the figure that Press stores and
  // Release compares.
  if (next.kind == ProgramInput::Kind::Pointer) ++input_.mousePolls;
  return next;
}

}  // namespace zeb
