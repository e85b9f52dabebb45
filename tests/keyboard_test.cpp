// SPDX-License-Identifier: GPL-2.0-or-later
// The key table shared by the window and the script, the BIOS codes of keys
// with modifiers, and the rule that keeps a quick press visible for one poll.
#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/input/key_table.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

// Builds the two-byte form of a key without a character: a zero byte, then the scan code. The
// braces list two characters; a string made from the literal "\0" would be empty.
std::string Extended(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

struct NamedKey {
  const char* name;
  // A std::string, since the extended forms begin with a zero byte that would end a C string.
  std::string dosKey;
  std::uint8_t modifiers;
};

TEST(KeyTable, NamesWithModifiersGiveTheBiosCodes) {
  // Ctrl turns a letter into its place in the alphabet: c is 3, z is 26 (0x1A), and s is 19 (0x13)
  // even with Shift held. Alt with the digit row runs from 0x78 for 1 up to 0x81 for 0, which
  // comes after 9. The modifiers column tells left from right, so rctrl must not come back as the
  // left key.
  const NamedKey cases[] = {
      {"enter", "\r", 0},
      {"kpenter", "\r", 0},
      {"f10", Extended(68), 0},
      {"f12", Extended(0x86), 0},
      {"a", "a", 0},
      {"shift+a", "A", mod::kLeftShift},
      {"ctrl+c", "\x03", mod::kLeftCtrl},
      {"rctrl+z", "\x1a", mod::kRightCtrl},
      {"alt+x", Extended(0x2D), mod::kLeftAlt},
      {"alt+1", Extended(0x78), mod::kLeftAlt},
      {"alt+0", Extended(0x81), mod::kLeftAlt},
      {"shift+f1", Extended(0x54), mod::kLeftShift},
      {"ctrl+f1", Extended(0x5E), mod::kLeftCtrl},
      {"alt+f10", Extended(0x71), mod::kLeftAlt},
      {"shift+f12", Extended(0x88), mod::kLeftShift},
      {"ctrl+left", Extended(0x73), mod::kLeftCtrl},
      {"ctrl+pgup", Extended(0x84), mod::kLeftCtrl},
      {"shift+tab", Extended(0x0F), mod::kLeftShift},
      {"gui+left", Extended(75), mod::kLeftGui},  // GUI changes no code
      {"ctrl+shift+s", "\x13", mod::kLeftCtrl | mod::kLeftShift},
      {"ctrl+pause", std::string(2, '\0'), mod::kLeftCtrl},  // Break: the empty word
      {"backslash", "\\", 0},
      {"ctrl+backslash", "\x1c", mod::kLeftCtrl},
      {"ctrl+lbracket", "\x1b", mod::kLeftCtrl},
      {"ctrl+rbracket", "\x1d", mod::kLeftCtrl},
      {"ctrl+6", "\x1e", mod::kLeftCtrl},
      {"ctrl+shift+minus", "\x1f", mod::kLeftCtrl | mod::kLeftShift},
      {"ctrl+slash", "\x1f", mod::kLeftCtrl},
      {"ctrl+period", ".", mod::kLeftCtrl},  // no control character: the key as it is
      {"alt+period", ".", mod::kLeftAlt},
  };
  for (const NamedKey& c : cases) {
    const std::optional<KeyEvent> key = KeyForName(c.name);
    // Has to stop the test, because the next lines read the event through the optional.
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(DosKey(*key), c.dosKey) << c.name;
    EXPECT_EQ(key->modifiers, c.modifiers) << c.name;
  }
}

TEST(KeyTable, UnknownNamesAndModifiersAreRefused) {
  // Names are case-sensitive, so "Enter" is unknown. A plus sign needs a known modifier before it
  // and a key name after it; the plus character itself cannot be written as a key.
  for (const char* name : {"nokey", "ctrl+", "+a", "hyper+a", "ctrl+nokey", "Enter", "ctrl++"}) {
    EXPECT_FALSE(KeyForName(name)) << name;
  }
}

TEST(KeyTable, UsagesAreThoseOfAUsbKeyboard) {
  // A few fixed points of the HID usage table (SDL's scancodes are the same).
  EXPECT_EQ(KeyRowForUsage(0x04)->name, "a");
  // The digit 0 follows 9 in the usage table, so it is the last of the ten and not the first.
  EXPECT_EQ(KeyRowForUsage(0x27)->name, "0");
  EXPECT_EQ(KeyRowForUsage(0x28)->name, "enter");
  EXPECT_EQ(KeyRowForUsage(0x3A)->name, "f1");
  EXPECT_EQ(KeyRowForUsage(0x52)->name, "up");
  EXPECT_EQ(KeyRowForUsage(0xE0), nullptr);  // a modifier key alone types nothing
}

TEST(KeyTable, KeypadDigitsAreCursorKeysWithNumLockOff) {
  struct Case {
    const char* keypad;
    const char* cursorKey;  // nullptr: no key
  };
  // With NumLock off, the first six keys turn into cursor or editing keys. The null cases cover a
  // keypad digit without such a meaning (5), keypad signs, and a key that is not on the keypad.
  for (const Case& c :
       {Case{"kp1", "end"}, Case{"kp8", "up"}, Case{"kp9", "pgup"}, Case{"kp4", "left"},
        Case{"kp0", "insert"}, Case{"kpperiod", "delete"}, Case{"kp5", nullptr},
        Case{"kpminus", nullptr}, Case{"kpdivide", nullptr}, Case{"up", nullptr}}) {
    const KeyRow& keypad = *KeyRowNamed(c.keypad);
    const KeyRow* row = KeypadCursorKey(keypad, NumLock::Off);
    if (c.cursorKey == nullptr) {
      EXPECT_EQ(row, nullptr) << c.keypad;
    } else {
      ASSERT_NE(row, nullptr) << c.keypad;
      EXPECT_EQ(row->name, c.cursorKey);
    }
    // With NumLock on the answer is null for all ten cases, also for those that had a cursor key
    // above.
    EXPECT_EQ(KeypadCursorKey(keypad, NumLock::On), nullptr) << c.keypad << " is typed as text";
  }
}

TEST(KeyTable, OnlyPlainCharacterKeysArriveAsText) {
  // The rule depends on the side of the key: right Alt leaves "a" as text, left Alt does not. Ctrl
  // on either side takes a key out of the text path, as does a key like Enter that has no
  // printable character.
  const KeyRow& a = *KeyRowNamed("a");
  EXPECT_TRUE(ArrivesAsText(a, 0));
  EXPECT_TRUE(ArrivesAsText(a, mod::kLeftShift));
  EXPECT_TRUE(ArrivesAsText(a, mod::kRightAlt));  // AltGr types layout characters
  EXPECT_FALSE(ArrivesAsText(a, mod::kRightCtrl));
  EXPECT_FALSE(ArrivesAsText(a, mod::kLeftAlt));
  EXPECT_FALSE(ArrivesAsText(*KeyRowNamed("enter"), 0));
  EXPECT_TRUE(ArrivesAsText(*KeyRowNamed("backslash"), mod::kLeftShift));
  EXPECT_FALSE(ArrivesAsText(*KeyRowNamed("backslash"), mod::kLeftCtrl));
}

TEST(Keyboard, DosFormsRoundTrip) {
  // The samples cover both forms: one byte, including one above 127, and zero plus scan code. The
  // scan code 0x86 is above 127 too, where a signed char would turn negative.
  for (const std::string& form :
       {std::string("a"), std::string("\r"), std::string("\x82"), Extended(75), Extended(0x86)}) {
    EXPECT_EQ(DosKey(KeyFromDos(form)), form);
  }
}

TEST(Keyboard, ReadKeyGivesTheInkeyFormAndTakeKeyTheWholeEvent) {
  test::TestPc pc;
  // Both keys are queued first, then one is taken by each method, which shows that TakeKey and
  // ReadKey draw on the same queue.
  pc.machine.TypeKeys({*KeyForName("ctrl+c"), *KeyForName("left")});
  const std::optional<KeyEvent> first = pc.machine.TakeKey();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->modifiers, mod::kLeftCtrl);
  EXPECT_EQ(pc.machine.ReadKey(), Extended(75));
  EXPECT_EQ(pc.machine.ReadKey(), "");
  // Three reads were made, but the one that found nothing and returned "" is not counted.
  EXPECT_EQ(pc.machine.Input().keysRead, 2u);
}

// Button events between polls, then what the next two polls report.
struct ButtonCase {
  const char* what;
  // The bits add up in a poll's result: 1 and 2 held together read as 3.
  std::vector<std::pair<int, bool>> events;  // (bit, pressed) before the first poll
  int firstPoll, secondPoll;
};

TEST(PointerButtons, AQuickPressIsSeenForExactlyOnePoll) {
  // A press that is released before a poll has seen it must still be reported once. Tapping both
  // buttons gives 3 and then 0, while a button still held reads 1 in both polls. A release that
  // had no press must not produce one.
  const ButtonCase cases[] = {
      {"press and release between polls", {{1, true}, {1, false}}, 1, 0},
      {"held across the poll", {{1, true}}, 1, 1},
      {"both buttons tapped", {{1, true}, {2, true}, {2, false}, {1, false}}, 3, 0},
      {"right tapped", {{2, true}, {2, false}}, 2, 0},
      {"release without a press", {{1, false}}, 0, 0},
  };
  for (const ButtonCase& c : cases) {
    test::TestPc pc;
    // Function 0 is the reset of the DOS mouse driver, so it comes before the button events. The
    // PC is new for each case, and no button state carries over from the one before.
    pc.machine.MouseCall(0);
    MouseDevice& mouse = pc.machine.Mouse();
    for (const auto& [bit, pressed] : c.events) {
      if (pressed) {
        mouse.Press(bit);
      } else {
        mouse.Release(bit);
      }
    }
    EXPECT_EQ(pc.machine.PollMouse().buttons, c.firstPoll) << c.what;
    EXPECT_EQ(pc.machine.PollMouse().buttons, c.secondPoll) << c.what;
  }
}

// The counterpart of the quick press: the poll has already reported the button, so the release
// counts at once and the next poll reads 0.
TEST(PointerButtons, AReleaseAfterAPollIsAnOrdinaryRelease) {
  test::TestPc pc;
  pc.machine.MouseCall(0);
  pc.machine.Mouse().Press(1);
  EXPECT_EQ(pc.machine.PollMouse().buttons, 1);
  pc.machine.Mouse().Release(1);
  EXPECT_EQ(pc.machine.PollMouse().buttons, 0);  // not held back for another poll
}

}  // namespace
}  // namespace zeb
