// SPDX-License-Identifier: GPL-2.0-or-later
// The BIOS keyboard buffer of 15 keys, typed text that waits for room, and
// keys that belong to a program on the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/test_pc.h"

namespace zeb {
namespace {

// Makes one key event for each byte, not for each character, so the text passed in has to be
// single-byte characters; a UTF-8 "é" would come out as two keys.
std::vector<KeyEvent> Typed(std::string_view text) {
  std::vector<KeyEvent> keys;
  for (const char c : text) keys.push_back(TypedCharacter(c));
  return keys;
}

// Drains the machine through TakeKey until it has no key left, text still waiting for room
// included. The size check runs after every take, because that is when waiting text may move up,
// and the buffer must not pass its limit then.
std::string ReadAll(Pc& pc) {
  std::string text;
  while (const std::optional<KeyEvent> key = pc.TakeKey()) {
    EXPECT_LE(pc.Input().keys.size(), kKeyBufferSize);
    text += static_cast<char>(key->ascii);
  }
  return text;
}

// Counts log lines that end in " beep", so whatever precedes the word on the line does not matter.
int Beeps(const test::TestPc& pc) {
  const auto& lines = pc.log.Lines();
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [](const std::string& line) { return line.ends_with(" beep"); }));
}

TEST(KeyBuffer, ASixteenthKeyFromTheKeyboardBeepsAndIsDropped) {
  test::TestPc pc;
  const std::string text = "abcdefghijklmnopq";  // 17 keys
  for (const KeyEvent& key : Typed(text)) pc.machine.PressKey(key);
  EXPECT_EQ(pc.machine.Input().keys.size(), kKeyBufferSize);
  // Keys 1 to 15 fill the buffer; "p" and "q" are refused one by one, which makes two beeps.
  EXPECT_EQ(Beeps(pc), 2);
  EXPECT_EQ(ReadAll(pc.machine), text.substr(0, 15));
  pc.machine.PressKey(TypedCharacter('z'));  // room again
  EXPECT_EQ(ReadAll(pc.machine), "z");
}

TEST(KeyBuffer, TypedTextWaitsForRoomAndLosesNothing) {
  test::TestPc pc;
  pc.machine.TypeKeys(Typed("0123456789abcdefghijklmnopqrstuvwxyzABCD"));
  // Of the 40 characters typed, 15 are in the buffer and 25 wait behind it.
  EXPECT_EQ(pc.machine.Input().keys.size(), kKeyBufferSize);
  pc.machine.PressKey(TypedCharacter('!'));  // the buffer is full: dropped
  EXPECT_EQ(ReadAll(pc.machine), "0123456789abcdefghijklmnopqrstuvwxyzABCD");
  // The one beep belongs to "!". The 25 waiting characters enter the buffer without a sound.
  EXPECT_EQ(Beeps(pc), 1);
}

TEST(KeyBuffer, AScriptsLongKeyTextReachesTheReaderWhole) {
  test::TestPc pc;
  const std::string text = "a line much longer than the fifteen keys of the buffer";
  pc.Script("key \"" + text + "\"\n");
  pc.backend.KeepPowerAfterScript(true);
  std::string read;
  // The 200 rounds are far more than the 54 characters need: even one key per round would deliver
  // them all. Reading after each Idle makes room for the next part of the text.
  for (int i = 0; i < 200; ++i) {
    pc.machine.Idle();
    read += ReadAll(pc.machine);
  }
  EXPECT_EQ(read, text);
  EXPECT_EQ(Beeps(pc), 0);
}

TEST(KeyBuffer, WhileAProgramHasTheKeysTheBufferGetsNone) {
  test::TestPc pc;
  pc.machine.TypeKeys(Typed("typed ahead, more than fifteen"));
  {
    // The routing lasts as long as this object. At its start the 30 characters typed ahead, 15
    // buffered and 15 waiting, move to the program in their order, ahead of "k" and "t".
    KeysRouted keys(pc.machine, KeyRoute::Program);
    EXPECT_TRUE(pc.machine.Input().keys.empty());
    pc.machine.PressKey(TypedCharacter('k'));
    pc.machine.TypeKeys(Typed("t"));
    pc.machine.Keyboard().Paste("é\n");
    pc.machine.Keyboard().TypeText("€", 0);  // no code page 437 character, yet the program's
    std::string got, pasted, typed;
    // Sorting by kind checks the order within one kind, not the order of keys against pasted or
    // typed text.
    while (const std::optional<ProgramInput> input = pc.machine.TakeProgramInput()) {
      if (input->kind == ProgramInput::Kind::Key) got += static_cast<char>(input->key.ascii);
      if (input->kind == ProgramInput::Kind::Pasted) pasted += input->text;
      if (input->kind == ProgramInput::Kind::Typed) typed += input->text;
    }
    EXPECT_EQ(got, "typed ahead, more than fifteenkt");
    EXPECT_EQ(pasted, "é\n");  // as UTF-8, for the terminal
    EXPECT_EQ(typed, "€");
    pc.machine.PressKey(TypedCharacter('u'));  // unread when the program ends
  }
  // The inner block has ended, so the keys are back with the buffer. The unread "u" is in neither
  // queue and cannot turn up in front of "b".
  EXPECT_TRUE(pc.machine.Input().keys.empty());
  EXPECT_TRUE(pc.machine.Input().programInput.empty());
  pc.machine.PressKey(TypedCharacter('b'));
  EXPECT_EQ(ReadAll(pc.machine), "b");
}

TEST(KeyBuffer, TextTypedOutsideAProgramFillsTheBufferInCodePage437) {
  test::TestPc pc;
  // "é" becomes the code page 437 byte 0x82 and "€", which has no such byte, yields no key at all.
  // The modifier given for the text is kept on both keys.
  pc.machine.Keyboard().TypeText("aé€", mod::kLeftShift);
  EXPECT_EQ(*pc.machine.TakeKey(), TypedCharacter('a', mod::kLeftShift));
  EXPECT_EQ(*pc.machine.TakeKey(), TypedCharacter('\x82', mod::kLeftShift));
  EXPECT_FALSE(pc.machine.TakeKey());
}

TEST(KeyBuffer, APasteOutsideAProgramIsTyped) {
  test::TestPc pc;
  // The bytes C3 A9 are "é" in UTF-8. Here the paste is converted to keys: "é" arrives as 0x82 and
  // the line feed as the Enter key's carriage return.
  pc.machine.Keyboard().Paste("dir\xC3\xA9\n");
  EXPECT_EQ(DosKey(*pc.machine.TakeKey()), "d");
  EXPECT_EQ(DosKey(*pc.machine.TakeKey()), "i");
  EXPECT_EQ(DosKey(*pc.machine.TakeKey()), "r");
  EXPECT_EQ(DosKey(*pc.machine.TakeKey()), "\x82");
  EXPECT_EQ(DosKey(*pc.machine.TakeKey()), "\r");
  EXPECT_FALSE(pc.machine.TakeKey());
}

}  // namespace
}  // namespace zeb
